#pragma once
#include "app/layers/popupBase.h"

#include <memory>

struct popupRequest;

/// The offer of the big pack 20013: up to eight of its items with their counts, bought through
/// the buy dialog (visible form) laid on the offer. The buy dialog's first report (a purchase,
/// its close, its video prompt) runs the refresh and ends the offer, the dialog with it; the
/// offer's own close button reports nothing.
///
/// Added by its opener (the hub), which owns it and calls setUpdateCallBack right after.
class endGiftLayer : public popupBase {
public:
    static constexpr long long PACK = 20013;
    static constexpr int SLOTS = 8;

    explicit endGiftLayer(MyApp& app);
    static std::shared_ptr<endGiftLayer> create(MyApp& app) { return std::make_shared<endGiftLayer>(app); }
    /// The factory's builder: the `update` slot.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    void setUpdateCallBack(slot f) { updateCallBackSlot = std::move(f); }
    /// The buy button: the buy dialog for 20013 on the offer.
    void buy();
    /// The buy dialog's report: the refresh, then the offer goes (once).
    void buyEnd();
    /// The close button: the offer goes, nothing is reported.
    void cancel();

    /// How many slots show an item.
    int shownSlots() const { return m_shown; }

    slot updateCallBackSlot;

private:
    int m_shown = 0;
};
