// The energy refill popup with the fake clock: its states, the countdown, the potions and the
// diamond purchases, through the touch dispatcher.
#include "app/layers/recoverEngLayer.h"
#include "popupFixture.h"

namespace {

using levelEnds::popupFixture;

// Puts the refill popup into a known energy state and checks its texts, buttons and effects on the
// user store. Energy is described by a count and by how long ago it was last updated, and the
// countdown is derived from both, so `energy` must run before `openPopup`. Potions and diamonds
// are changed through taps, with the results read back from the store. Calls to the opener's
// refresh callback add up in `refreshes`. Loops over cases remove their popup at the end, so the
// next lookup by name finds only the new one.
struct refillFixture : popupFixture {
    void energy(int eng, long long secondsAgo) {
        u().userInfo.eng = eng;
        u().userInfo.engOverTime = 0;
        u().userInfo.updateEngTime = u().now() - secondsAgo;
    }
    std::shared_ptr<recoverEngLayer> openPopup() {
        auto popup = recoverEngLayer::create(t.app());
        popup->setUpdateUICallBack([this] { ++refreshes; });
        popup->openOn(*scene, zOrder::FEATURE_DIALOG);
        t.stepFrames(1);
        return popup;
    }
    int refreshes = 0;
};

// A point takes 360 seconds and costs 6 diamonds. At 29 of 30, updated 100 seconds ago, 360 - 100
// = 260 seconds remain, written "0:4:20" without padding zeros. At 0, 30 points need 10800
// seconds, "3:0:0", and cost 180.
TEST_F(refillFixture, StatesByEnergy) {
    struct stateCase {
        int eng;
        long long ago;
        bool full;
        const char* price;
        const char* countdown;
    } cases[] = {
        {30, 0, true, nullptr, "Energetic"},
        {29, 100, false, "6", "0:4:20"},
        {0, 0, false, "180", "3:0:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eng);
        energy(c.eng, c.ago);
        auto popup = openPopup();
        EXPECT_EQ(text("eng_text"), std::to_string(c.eng) + "/30");
        EXPECT_EQ(shown("btn_goon_game"), c.full);
        EXPECT_EQ(shown("but_buy_coin"), !c.full);
        // At full energy the buy button is hidden, so there is no price to compare.
        if (c.price) {
            EXPECT_EQ(text("use_diamond_num_text"), c.price);
        }
        EXPECT_EQ(text("left_time_text"), c.countdown);
        EXPECT_FALSE(shown("diamond_discount_num_text"));
        popup->removeFromParent();
    }
    // The argument is the number of missing points, not the current energy: 5 x 6 = 30.
    EXPECT_EQ(recoverEngLayer::refillPrice(5), 30);
}

TEST_F(refillFixture, CountdownRunsWithoutJumpsAcrossARegainedPoint) {
    // Five points are missing and 350 seconds of the first have passed: 5 x 360 - 350 = 1450
    // seconds, or "0:24:10". The next point is due 10 seconds later, inside the 600 ticks below.
    energy(25, 350);
    auto popup = openPopup();
    EXPECT_EQ(text("left_time_text"), "0:24:10");
    auto secondsOf = [](const std::string& hms) {
        int h = 0, m = 0, s = 0;
        std::sscanf(hms.c_str(), "%d:%d:%d", &h, &m, &s);
        return h * 3600 + m * 60 + s;
    };
    int last = secondsOf(text("left_time_text"));
    for (int tick = 0; tick < 600; ++tick) {
        t.stepFrames(1);
        const int now = secondsOf(text("left_time_text"));
        // From one tick to the next the text may stay or drop by one second. A jump would show if
        // the regained point and the elapsed time were not accounted for together.
        EXPECT_TRUE(now == last || now == last - 1) << last << " -> " << now;
        last = now;
    }
    // After 10 seconds the energy is 26, so 4 x 360 = 1440 seconds remain, exactly where the old
    // countdown arrives.
    EXPECT_EQ(text("left_time_text"), "0:24:0");
    EXPECT_EQ(u().userInfo.eng, 26);
    EXPECT_EQ(text("eng_text"), "25/30");  // until the next refresh
}

// The small potion gives 1 point, and the others stop at 30 however much they would add. A potion
// is used up only when it is drunk, so full energy leaves the stock at 1.
TEST_F(refillFixture, Potions) {
    struct potionCase {
        const char* name;
        int eng;
        const char* button;
        long long item, held;
        int engAfter;
        long long heldAfter;
    } cases[] = {
        {"small", 20, "but_eng_small", 50001, 2, 21, 1},
        {"medium capped at 30", 27, "but_eng_big", 50002, 1, 30, 0},
        {"large", 3, "but_eng_large", 50003, 1, 30, 0},
        {"at full energy nothing is drunk", 30, "but_eng_big", 50002, 1, 30, 1},
        {"none held: nothing", 10, "but_eng_small", 50001, 0, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        u().userInfo.userProp.clear();
        // A case that holds none gets no inventory entry at all, rather than an entry of zero.
        if (c.held) u().addUserProp(c.item, c.held, 1);
        energy(c.eng, 0);
        auto popup = openPopup();
        ASSERT_TRUE(t.tap(popup->ui.find(c.button)));
        EXPECT_EQ(u().userInfo.eng, c.engAfter);
        EXPECT_EQ(u().getPorpNum(c.item), c.heldAfter);
        popup->removeFromParent();
    }
}

TEST_F(refillFixture, LargePotionDuringTheCountdownFillsAndTheNextFrameReadsFull) {
    u().addUserProp(50003, 1, 1);
    energy(12, 30);
    auto popup = openPopup();
    EXPECT_FALSE(shown("btn_goon_game"));
    ASSERT_TRUE(t.tap(popup->ui.find("but_eng_large")));
    // The energy text and the button change on the tap itself, while the countdown text is
    // rewritten only on the next frame, hence the step before it is read.
    EXPECT_EQ(text("eng_text"), "30/30");
    EXPECT_TRUE(shown("btn_goon_game"));
    EXPECT_NE(t.find("power_flight"), nullptr);
    t.stepFrames(1);
    // Filling up while the popup is open ends in this text, whereas a popup opened at full energy
    // reads "Energetic".
    EXPECT_EQ(text("left_time_text"), "Full of energy");
    // The last potion gone: its buy group shows, and its use label stays.
    EXPECT_TRUE(shown("large_add_text_layer"));
    EXPECT_TRUE(shown("btn_large_layer"));
    ASSERT_NE(popup->numLayer(3), nullptr);
    EXPECT_FALSE(popup->numLayer(3)->getParent()->getParent()->isVisible());  // the badge hides at 0
}

TEST_F(refillFixture, TheBadgeOfOneItemFollowsTheInventory) {
    u().userInfo.userProp.clear();
    u().addUserProp(50001, 2, 1);
    u().addUserProp(50002, 1, 1);
    energy(10, 0);
    auto popup = openPopup();
    // The number label sits two levels below the badge node, and it is that outer node which is
    // shown or hidden.
    auto badge = [&](int slot) { return popup->numLayer(slot)->getParent()->getParent(); };
    ASSERT_TRUE(popup->numLayer(1) && popup->numLayer(2) && popup->numLayer(3));
    // The stock changes behind the popup's back: item 50001 goes from 2 to 7 and item 50002 from 1
    // to 0. Badge 2 therefore stays visible until its own update is asked for.
    u().addUserProp(50001, 5, 1);  // granted elsewhere: only that item's badge is redrawn
    u().useUserProp(50002, 1);
    popup->updatePropNum(50001);
    EXPECT_EQ(popup->numLayer(1)->getString(), "7");
    EXPECT_TRUE(badge(2)->isVisible());  // not asked for: still as drawn
    popup->updatePropNum(50002);
    EXPECT_FALSE(badge(2)->isVisible());
    // The opposite direction: a badge that was hidden at 0 must come back when its item is
    // granted.
    u().addUserProp(50003, 4, 1);
    popup->updatePropNum(50003);
    EXPECT_TRUE(badge(3)->isVisible());
    EXPECT_EQ(popup->numLayer(3)->getString(), "4");
    popup->updatePropNum(10001);  // not a potion: nothing changes
    EXPECT_EQ(popup->numLayer(1)->getString(), "7");
}

// Pins the price limit from both sides. The refill at 26 energy is 4 x 6 = 24 diamonds, so 24 buys
// and 23 does not; the potion does the same at 20 and 19. A failed purchase opens one prompt and
// leaves diamonds, energy and stock as they were.
TEST_F(refillFixture, DiamondPurchasesAtTheExactPriceAndOneShort) {
    const long long potionPrice = 20;  // item 50002
    struct buyCase {
        const char* name;
        const char* button;
        int eng;
        double diamonds;
        bool bought;
    } cases[] = {
        {"potion at the exact price", "but_on_buy_big", 10, double(potionPrice), true},
        {"potion one diamond short", "but_on_buy_big", 10, double(potionPrice - 1), false},
        {"full refill at the exact price", "but_buy_coin", 26, 24, true},
        {"full refill one diamond short", "but_buy_coin", 26, 23, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        u().userInfo.userProp.clear();
        u().userInfo.diamond = c.diamonds;
        energy(c.eng, 0);
        // Prompts from earlier cases remain in the count, so each case compares against its own
        // starting value.
        const int prompts = popups().count("new_confirmLayer");
        auto popup = openPopup();
        ASSERT_TRUE(t.tap(popup->ui.find(c.button)));
        EXPECT_EQ(popups().count("new_confirmLayer"), prompts + (c.bought ? 0 : 1));
        if (c.bought) {
            EXPECT_EQ(u().userInfo.diamond, 0);
        } else {
            EXPECT_EQ(u().userInfo.diamond, c.diamonds);
        }
        // Both names are C strings, so one is wrapped in a `std::string` to compare the text and
        // not the pointers.
        if (std::string(c.button) == "but_buy_coin") {
            EXPECT_EQ(u().userInfo.eng, c.bought ? 30 : c.eng);
        } else {
            EXPECT_EQ(u().getPorpNum(50002), c.bought ? 1 : 0);
            if (c.bought) {
                EXPECT_EQ(text("load_text"), recoverEngLayer::SUCCESS_TEXT);
                EXPECT_TRUE(shown("big_add_text_layer"));
            }
        }
        popup->removeFromParent();
        t.stepFrames(1);
    }
}

TEST_F(refillFixture, TheVideoPromptsReportRefreshesAndClosingTellsTheOpener) {
    // With no diamonds the refill cannot be paid, so the tap leads to a prompt; answering "no"
    // must still refresh the opener.
    u().userInfo.diamond = 0;
    energy(5, 0);
    auto popup = openPopup();
    const int before = refreshes;
    ASSERT_TRUE(t.tap(popup->ui.find("but_buy_coin")));
    // The prompt is a popup of its own, so its button is looked up through the whole app and not
    // in the refill popup's layout.
    ASSERT_TRUE(t.tap(t.find("no")));
    EXPECT_GT(refreshes, before);
    const int open = refreshes;
    ASSERT_TRUE(t.tap(popup->ui.find("but_sys_close")));
    // Closing adds exactly one refresh, counted from after the prompt so that the two sources are
    // not mixed.
    EXPECT_EQ(refreshes, open + 1);
    t.stepFrames(2);
    EXPECT_FALSE(inScene(popup.get()));
}

}  // namespace
