// The daily popups drawn with the real pictures (looked at by hand under /tmp/dailyA/), and
// opened from the hub as a player opens them.
#include "app/layers/limitPropLayer.h"
#include "app/layers/mySignLayer.h"
#include "app/layers/noviciateLayer.h"
#include "app/layers/sevenDayLayer.h"
#include "app/layers/signItemLayer.h"
#include "app/layers/signLayer.h"
#include "app/layers/timeGiftLayer.h"
#include "app/scenes/MainMenuScene.h"
#include "dailyFixture.h"
#include "app/scenes/MainMenuScene/hubFixture.h"

#include <filesystem>

using namespace daily;

namespace {

struct dailyLook : dailyTest {
    // Passing true makes the fixture render with real pictures. The folder has to exist before the
    // first look(); creating it again when it is already there does no harm.
    dailyLook() : dailyTest(true) { std::filesystem::create_directories("/tmp/dailyA"); }
    template <class P>
    void look(std::shared_ptr<P> popup, const std::string& file) {
        // Replies are handled before the picture is taken, so it shows the popup with its data.
        // The 30 further frames are half a second in which opening movements can run.
        s->show(popup, 10);
        settleNetwork();
        s->t.stepFrames(30);
        s->look("/tmp/dailyA/" + file + ".png");
    }
};

TEST_F(dailyLook, TheSignCalendarAndItsTooltip) {
    registerPlayer();
    // The player must be registered first, since patchServer changes an existing server record by
    // its userId. The signDate of NOON - 600 is 11:50 on the same UTC day, and signStartDate lies
    // ten days back.
    patchServer({{"signNum", 9}, {"signStartDate", NOON - 10 * DAY}, {"signDate", NOON - 600}, {"diamond", 120}});
    auto popup = signLayer::create(app());
    look(popup, "sign_calendar");
    // The taps are asserted, so a cell that cannot be reached fails the test; how the tooltips
    // look is judged from the saved pictures.
    ASSERT_TRUE(s->t.tap(popup->ui.find("but_sign_12")));
    s->look("/tmp/dailyA/sign_tooltip.png");
    ASSERT_TRUE(s->t.tap(popup->ui.find("but_sign_12")));
    ASSERT_TRUE(s->t.tap(popup->ui.find("but_sign_15")));
    s->look("/tmp/dailyA/sign_tooltip_side.png");
}

TEST_F(dailyLook, TheLimitedOffer) {
    // Set before create(), which picks the offer by signNum and returns null for a day without a
    // row.
    store().userInfo.signNum = 9;
    look(limitPropLayer::create(app()), "limit_offer");
}

TEST_F(dailyLook, TheSevenDayGift) {
    // One number per day: 1 is claimed, 2 can be claimed now, -1 was missed and 0 is neither. The
    // first list mixes these states, and the second puts the claim on day 7, where the list opens
    // scrolled down.
    look(sevenDayLayer::create(app(), "[1,-1,2,0,0,0,0]"), "seven_day");
    look(sevenDayLayer::create(app(), "[1,1,1,1,1,1,2]"), "seven_day_end");
}

TEST_F(dailyLook, TheFreePacks) {
    for (int style : {1, 2, 3}) {
        auto popup = noviciateLayer::create(app(), style);
        look(popup, "free_pack_" + std::to_string(style));
        // Taken off the stage so that the next style's picture does not show this one as well.
        popup->removeFromParent();
    }
}

TEST_F(dailyLook, TheTimeGiftAndTheSamplePanel) {
    auto gift = timeGiftLayer::create(app(), 3);
    look(gift, "time_gift");
    gift->removeFromParent();
    look(mySignLayer::create(app()), "sign_panel");
}

TEST(DailyFromTheHub, TheHubButtonsOpenTheRealPopups) {
    fake::FakeGameServer server;
    hubtest::hubOptions o;
    o.game.gameServer = server.settings();
    hubtest::hubApp h(std::move(o));
    // The hub fixture answers these popup names itself; clearing the answers lets the real layers
    // open.
    for (const char* name : {"signLayer", "sevenDayLayer", "noviciateLayer"}) h.popups().clearAnswer(name);
    ASSERT_TRUE(h.tapButton("but_sign"));
    h.tickUntil([&] { return !h.t.app().http().pendingCount(); });
    h.t.stepFrames(30);
    auto* sign = h.hub()->getChildByName<signLayer>("signLayer");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getLocalZOrder(), zOrder::FEATURE_DIALOG);
    ASSERT_TRUE(h.t.tap(sign->ui.find("btn_close")));
    // Gives the close button's tap 40 frames to finish before the layer is looked up again.
    h.t.stepFrames(40);
    EXPECT_EQ(h.hub()->getChildByName("signLayer"), nullptr);

    ASSERT_TRUE(h.hub()->pressButton("but_7day_gift"));
    // The popup appears after a server reply, so the test ticks until it is there instead of
    // looking straight after the press.
    ASSERT_TRUE(h.tickUntil([&] { return h.hub()->getChildByName("sevenDayLayer") != nullptr; }));
    auto* seven = h.hub()->getChildByName<sevenDayLayer>("sevenDayLayer");
    EXPECT_EQ(seven->claimDay(), 1);  // a new player: the first day waits
    h.t.stepFrames(20);
    ASSERT_TRUE(h.t.tap(seven->ui.find("btn_get_menu")));
    // sevenDayPassed becomes 1 when the claim's answer is applied, which makes it the signal to
    // wait for. Claiming day 1 then moves sevenId on to 2.
    ASSERT_TRUE(h.tickUntil([&] { return h.t.store().sevenDayPassed == 1; }));
    EXPECT_EQ(h.t.store().userInfo.sevenId, 2);

    // The chain's apology pack.
    h.t.store().openMendGift = true;
    h.popups().clearRecord();
    h.hub()->showConstellPowerEnd();
    EXPECT_NE(h.hub()->getChildByName<noviciateLayer>("noviciateLayer"), nullptr);
}

}  // namespace

namespace {

TEST(DailyFromTheHub, ASevenDayQueryAfterARevertAppliesTheServerCopyFirst) {
    fake::FakeGameServer server;
    hubtest::hubOptions o;
    o.game.gameServer = server.settings();
    hubtest::hubApp h(std::move(o));
    h.popups().clearAnswer("sevenDayLayer");
    // The server knows the player, but this device has no userId yet: the query waits behind a
    // sync that holds the server's copy for confirmation.
    bool synced = false;
    // The first sync gives the server a record and the device a userId. The id is then saved and
    // cleared, so that the next query needs a sync again and meets the scripted revert.
    h.t.store().updateServerData([&](int) { synced = true; });
    ASSERT_TRUE(h.tickUntil([&] { return synced; }));
    const std::string userId = h.t.store().userInfo.userId;
    h.t.store().userInfo.userId.clear();
    server.scriptSync(cannedReply::sync("revert", {{"userId", userId}, {"diamond", 77}}));
    ASSERT_TRUE(h.hub()->pressButton("but_7day_gift"));
    tipsLayer* dialog = nullptr;
    // The assignment inside the condition is intended: it stores the dialog as soon as one appears
    // on the hub, for the tap below.
    ASSERT_TRUE(h.tickUntil([&] { return (dialog = dailyTest::tipsOn(*h.hub())) != nullptr; }));
    EXPECT_EQ(h.hub()->getChildByName("sevenDayLayer"), nullptr);
    // While the dialog is open the server's copy is only held: the diamonds are not yet 77 and the
    // seven-day list has not opened.
    EXPECT_NE(h.t.store().userInfo.diamond, 77);
    ASSERT_TRUE(h.t.tap(dialog->ui.find("but_buy")));
    // Read directly after the tap with no tick between, so the copy must be applied while the tap
    // is handled. The restored userId is what lets the waiting query continue.
    EXPECT_EQ(h.t.store().userInfo.diamond, 77);
    EXPECT_EQ(h.t.store().userInfo.userId, userId);
    // Then the query goes on and the list opens.
    ASSERT_TRUE(h.tickUntil([&] { return h.hub()->getChildByName("sevenDayLayer") != nullptr; }));
}

}  // namespace

namespace {

TEST(DailyFromTheHub, TheSubMenusFirstButtonOpensTheCalendar) {
    fake::FakeGameServer server;
    hubtest::hubOptions o;
    o.game.gameServer = server.settings();
    hubtest::hubApp h(std::move(o));
    h.popups().clearAnswer("signLayer");
    ASSERT_TRUE(h.tapButton("but_case"));
    // Lets the sub menu finish opening, so that its button can be reached by the tap below.
    h.t.stepFrames(30);
    eng::Node* menu = h.hub()->getChildByName("mainMenuSubLayer");
    ASSERT_NE(menu, nullptr);
    eng::Node* sign = menu->findByName("but_sign");
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(h.t.tap(sign));
    h.tickUntil([&] { return !h.t.app().http().pendingCount(); });
    h.t.stepFrames(20);
    EXPECT_NE(h.hub()->getChildByName<signLayer>("signLayer"), nullptr);
}

}  // namespace
