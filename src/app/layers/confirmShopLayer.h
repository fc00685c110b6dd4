#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"
#include "app/userData/tables.h"

#include <functional>
#include <memory>

/// The buy dialog for one item record priced in gold or diamonds. The visible form is a window
/// with the item, a count of 1 to 99 and the price for that count; the automatic form (`notShow`)
/// shows no window and starts buying one unit 0.1 s after it opens. A purchase goes through the
/// store's buyProp under the wait overlay; the bought goods then fly to their counters and the
/// dialog closes. A diamond shortage opens the video prompt (the shop page on iOS in review
/// mode); a gold shortage opens a nested dialog for the gold pack 40001.
///
/// Prices are whole numbers: the unit price is the store's (costOf, rounded up), and what the
/// dialog shows, the shortage test and the charge are all count x that unit.
///
/// Added by its opener, which owns it and sets setUpdateViewCallBack right after creating it.
/// The refresh callback may run several times (after a purchase, at every close, on every report
/// of the video prompt, and in the automatic form on the first report of a nested dialog).
class confirmShopLayer : public popupBase {
public:
    static constexpr int MAX_COUNT = 99;
    static constexpr double AUTO_START_SECONDS = 0.1;
    static constexpr const char* SUCCESS_TEXT = "Purchase success";
    static constexpr const char* FAILURE_TEXT = "Failed purchase。。";

    confirmShopLayer(MyApp& app, const propInfo& record, bool notShow);
    static std::shared_ptr<confirmShopLayer> create(MyApp& app, const propInfo& record, bool notShow = false) {
        return std::make_shared<confirmShopLayer>(app, record, notShow);
    }
    /// The factory's builder: args {"propId": id, "notShow": bool}; the `updateView` slot.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Stores f as the refresh callback (no arguments).
    void setUpdateViewCallBack(slot f) { updateViewCallBack = std::move(f); }

    /// The unit price (a whole number); also sets the price kind (1 gold, 2 diamonds).
    double getPropPrice();
    /// The quantity buttons: count - 1 (at least 1) or + 1 (at most 99); the price follows.
    void onSubNum();
    void onAddNum();
    /// The buy button (and the automatic form's timer).
    void buyProp();
    /// The store's answer: 1 bought, anything else refused.
    void buyPropEnd(int result);
    /// The status handler, also the report of a nested gold-pack dialog or the shop page.
    void requestURLING(int status = 0, const std::string& text = {});
    /// The report of the video prompt (any value: no purchase happened).
    void videoCallBack(bool value = false);
    /// The close button.
    void onClose();

    int count() const { return m_count; }
    int priceKind() const { return propType; }
    bool isAutomatic() const { return m_notShow; }

    slot updateViewCallBack;

private:
    void showPrice();
    void placeIcon();
    void runRefresh();
    void autoEnd();

    propInfo m_record;
    bool m_notShow;
    int propType = 1;  // the price kind: 1 gold, 2 diamonds
    double m_unit = 0;
    int m_count = 1;
    bool m_reported = false;
};
