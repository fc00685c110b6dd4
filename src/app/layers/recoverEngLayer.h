#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"
#include "app/userData/tables.h"

#include <array>
#include <memory>
#include <string>

namespace eng {
class Label;
}

/// The energy refill popup: the energy out of 30 with the time left until it is full, the three
/// energy potions (drunk when the inventory holds them, bought with diamonds when it does not),
/// and the full refill of every missing point for diamonds. A diamond shortage hands over to the
/// video prompt. Added by the ready popup (on its parent at z 999) or the hub's energy button
/// (z 10), which owns it and passes its counter refresh with setUpdateUICallBack. It never starts
/// a level. It reads the player record afresh at every refresh and keeps no copy of it.
///
/// The opener's refresh runs at the end of every view refresh, before the refresh of
/// updateShow and when the popup closes, so one change may call it two or three times.
class recoverEngLayer : public popupBase {
public:
    static constexpr int DIAMONDS_PER_POINT = 6;
    static constexpr int REFILL_DISCOUNT = 10;  ///< tenths of the full price: no discount
    static constexpr const char* SUCCESS_TEXT = "Success";
    static constexpr const char* FAILURE_TEXT = "Failed purchase..";

    /// One potion: its item, its energy, and the names of its nodes and buttons.
    struct potion {
        long long item;
        int energy;
        const char* useButton;
        const char* buyButton;
        const char* icon;
        const char* priceLabel;
        const char* useLabel;
        const char* buyGroup;
    };
    static const std::array<potion, 3>& potions();

    explicit recoverEngLayer(MyApp& app);
    static std::shared_ptr<recoverEngLayer> create(MyApp& app) { return std::make_shared<recoverEngLayer>(app); }
    /// The factory's builder: the `updateUI` slot becomes the opener's refresh.
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// The full-refill price of `missing` points: ceil(missing x 6 x discount / 10) diamonds.
    static int refillPrice(int missing);

    /// Calls the opener's refresh, then refreshes the view. Also the video prompt's callback.
    void updateShow();
    /// Reads the record and redraws energy, prices, potion counts and the countdown.
    void updateUiView();
    /// The countdown to full energy, started again on every view refresh.
    void initRefreshTime();
    /// Drinks one potion of slot 1..3 (nothing without one; only a refresh at full energy).
    void useEngProp(int slot);
    /// Buys one potion of item 50001..50003 with diamonds (the video prompt when short).
    void buyEngProp(long long itemId);
    void buyPropEnd(int result);
    /// Refills every missing point for diamonds (the video prompt when short).
    void onUserDiamondBuyEng();
    void getPowerEng(int result);
    void onCloseRecoverEngLayer();

    /// Redraws the badge of the potion of item `itemId` from the inventory (hidden at 0); nothing
    /// for another item or before the first refresh made the badges.
    void updatePropNum(long long itemId);
    /// The count label of a potion's badge, or nullptr before the first refresh.
    eng::Label* numLayer(int slot) const;

private:
    void openVideoPrompt();
    void flyPotion(const propInfo& record);
    void runUserEngProp(int slot);
    int secondsLeft();

    propInfo _propInfo;
    std::array<eng::NodeRef<eng::Label>, 3> m_numLayer;
    long long m_countdownSecond = -1;
};
