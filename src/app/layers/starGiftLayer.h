#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>

/// The hub's star-reward popup: the player's total stars unlock the tiers of "starGift.json" one
/// after the other. It shows the next tier's item and claims it once the total is high enough,
/// or points the player to levels where more stars can be won (the replay list, or the ready
/// popup of the next level). Rewards are granted on the device. Opened by the hub's star button
/// at zOrder::FEATURE_DIALOG, with the hub's refresh as its updateUICallBack; owned by the hub.
class starGiftLayer : public popupBase {
public:
    /// How long the completion text stands, then shrinks, before the popup closes (seconds).
    static constexpr double DONE_STAND = 1.0;
    static constexpr double DONE_SHRINK = 0.3;

    explicit starGiftLayer(MyApp& app);
    static std::shared_ptr<starGiftLayer> create(MyApp& app) { return std::make_shared<starGiftLayer>(app); }
    /// The popup factory's builder: `updateUI` of the request becomes setUpdateUICallBack.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Shows the tier to claim next (claimable or with the shortfall), or the completion text.
    void initView();
    /// Claims the shown tier: gold, diamonds, the item or pack, the next tier, the refresh.
    void onReceive();
    /// Leads to more stars: the replay list, or the ready popup of the next level.
    void onNeedMore();
    void onClose();

    /// The number of won levels that still lack stars.
    static int levelsBelowThreeStars(const ::userData& store);
    /// True once the ladder is complete and the completion text shows.
    bool showsCompletion() const { return m_done; }

private:
    bool m_done = false;
};
