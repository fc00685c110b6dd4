#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"
#include "engine/ui/LayoutOwner.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::ui {
class ListView;
}

/// The seven-day login gift: the seven days with their gifts and states (claimed, missed,
/// claimable today, still to come) as the server reported them, and the claim of today's gift.
/// The server keeps the progress and grants the gifts. Opened by the hub at
/// zOrder::FEATURE_DIALOG with the reply's day states, its counter refresh as updateUICallBack
/// and its gift-pack offer as setCallRmbGift; both run, in that order, when the popup closes.
class sevenDayLayer : public popupBase {
public:
    static constexpr int DAYS = 7;
    static constexpr int LAST_DAY = 7;

    /// `sevenInfo`: the JSON text of the seven day states (2 claimable, 1 claimed, -1 missed).
    sevenDayLayer(MyApp& app, const std::string& sevenInfo);
    static std::shared_ptr<sevenDayLayer> create(MyApp& app, const std::string& sevenInfo) {
        return std::make_shared<sevenDayLayer>(app, sevenInfo);
    }
    /// The popup factory's builder: `sevenInfo` of the args; `updateUI` and `callRmbGift` slots.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    void setCallRmbGift(slot f) { m_callRmbGift = std::move(f); }

    void getGift();
    /// The claim's reply.
    void reset(int code, long long sevenId);
    void onClose();

    /// The day that may be claimed now (1..7), or 0.
    int claimDay() const { return m_claimDay; }
    /// The states as read (unknown values kept; they show as still to come).
    const std::vector<int>& states() const { return m_states; }
    eng::ui::ListView* list() const { return m_list; }
    /// The gift area of day d (1..7), or nullptr.
    eng::Node* giftArea(int day) const;
    /// Grid places of n entries (1..7) in a day's gift area, left to right.
    static std::vector<float> entryPlaces(int n);

private:
    void buildRow(int day);
    void stamp(eng::Node& area, const char* layout);

    std::vector<int> m_states;
    int m_claimDay = 0;
    eng::ui::ListView* m_list = nullptr;
    std::vector<std::unique_ptr<eng::ui::LayoutOwner>> m_rows;
    std::vector<eng::Node*> m_areas;
    slot m_callRmbGift;
};
