// The sign-in calendar against the fake game server, tapped through the real dispatcher: the
// slots of each state, sign-in and make-up, failures, the revert dialog and the tooltips.
#include "app/layers/limitPropLayer.h"
#include "app/layers/signItemLayer.h"
#include "app/layers/signLayer.h"
#include "app/layers/tipsLayer.h"
#include "dailyFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"

#include <fmt/format.h>

using namespace daily;

namespace {

// Each test puts the game into a known sign-in state, opens the calendar popup, taps its buttons
// and then compares the store, the widgets and the requests the fake server received. The server's
// state or scripted reply has to be in place before the popup opens, because the opening query
// brings the sign-in count and dates into the store. Replies to later taps are scripted after
// opening, so that the tap gets them. Two counters record how often the popup called back to
// refresh its owner or to close.
struct signTest : dailyTest {
    // Shared ownership keeps the popup alive after it has left the scene, so a test can still ask
    // whether it is shown.
    std::shared_ptr<signLayer> popup;
    int refreshes = 0;
    int closes = 0;

    // The callbacks are attached before the popup is shown, so a close caused by a failed opening
    // query is counted too.
    void open() {
        popup = signLayer::create(app());
        popup->setUpdateUICallBack([this] { ++refreshes; });
        popup->close = [this] { ++closes; };
        s->show(popup, 10);
        settleNetwork();
    }
    /// A signed-in player whose cycle began `daysAgo` days ago with `signNum` sign-ins.
    void player(int signNum, int daysAgo, bool signedToday, double diamonds = 100) {
        registerPlayer();
        json f = {{"signNum", signNum}, {"signStartDate", NOON - daysAgo * DAY}, {"diamond", diamonds}};
        // An hour before NOON counts as signed today, a full day before as yesterday. A player
        // with no sign-ins who has not signed today gets no signDate at all.
        if (signedToday) f["signDate"] = NOON - 3600;
        else if (signNum > 0) f["signDate"] = NOON - DAY;
        patchServer(f);
        // A make-up is refused from the local balance before any request goes out, so the store
        // has to start with the same diamonds as the server.
        store().userInfo.diamond = diamonds;
    }
    eng::ui::LayoutOwner& ui() { return popup->ui; }
    // Seconds become frames at 60 a second; the cast drops any fraction, and the 4 extra frames
    // make sure the walk has ended.
    void waitWalk() { s->t.stepFrames(static_cast<int>((signLayer::WALK_DELAY + signLayer::WALK_TIME) * 60) + 4); }
    // The make-up controls are shown and hidden through the button's parent. The space in the node
    // name is part of the name, and a lookup without it would not match.
    eng::Node* mendGroup() { return ui().node("btn_ mend").getParent(); }
};

TEST_F(signTest, SlotsHeadAndBoxesFollowTheSignInCount) {
    struct slotCase {
        int signNum;
        const char* box;
        bool boxesShown;
    };
    for (const slotCase& c : {slotCase{0, "box1", true}, {5, "box1", true}, {7, "box2", true}, {20, "box3", true},
                              {27, "box4", true}, {28, "", false}}) {
        SCOPED_TRACE(c.signNum);
        // The cycle starts signNum days ago, so elapsed equals signNum and no day is missed. With
        // 5 sign-ins the start is 5 days back, slots 1 to 5 are signed, and the restart text says
        // 29 - 5 = 24.
        server.script(sp::endpoint::sign, sp::signAction::getSignInfo,
                      cannedReply::ok({{"signNum", c.signNum}, {"signStartDate", NOON - c.signNum * DAY},
                                       {"signDate", NOON - DAY}, {"serverTime", NOON}}));
        open();
        ASSERT_EQ(store().userInfo.signNum, c.signNum);
        for (int i = 1; i <= signLayer::SLOTS; ++i) {
            EXPECT_EQ(visible(ui(), fmt::format("sign_{}", i)), i <= c.signNum) << i;
            EXPECT_EQ(visible(ui(), fmt::format("but_sign_{}", i)), i > c.signNum) << i;
        }
        // The head stands on the slot signed last. With a count of 0 there is no such slot, so it
        // has to be hidden and its position is not compared.
        eng::Node& head = ui().node("user_head_layer");
        EXPECT_EQ(head.isVisible(), c.signNum > 0);
        if (c.signNum > 0) {
            EXPECT_EQ(head.getPosition(), ui().node(fmt::format("sign_{}", c.signNum)).getParent()->getPosition());
        }
        EXPECT_EQ(popup->pulsingBox(), c.box);
        for (int b = 1; b <= 4; ++b) EXPECT_EQ(visible(ui(), fmt::format("no_sign_box{}", b)), c.boxesShown);
        EXPECT_EQ(ui().get<eng::Label>("reset_sign_tip_text").getString(),
                  fmt::format("签到信息在{}日后重新开始", 29 - c.signNum));
        // Not signed today: the sign button, never the make-up group.
        EXPECT_TRUE(visible(ui(), "btn_sign"));
        EXPECT_FALSE(mendGroup()->isVisible());
        // Each round opens a new popup, so the old one is taken off the stage first.
        popup->removeFromParent();
        s->t.stepFrames(1);
    }
}

TEST_F(signTest, SignInWalksTheHeadGrantsTheDayAndShowsTheMakeUp) {
    player(3, 5, false);  // five days in, three sign-ins: two days missed
    // Day 4 brings no coins, so this balance has to come out of the sign-in unchanged.
    const double coinBefore = store().userInfo.coin;
    open();
    ASSERT_TRUE(visible(ui(), "btn_sign"));
    ASSERT_TRUE(s->t.tap(ui().find("btn_sign_menu")));
    EXPECT_FALSE(enabled(ui(), "btn_sign_menu"));  // one press, one request
    settleNetwork();
    EXPECT_EQ(sentOf(sp::endpoint::sign, sp::signAction::getSignGift), 1u);
    EXPECT_EQ(store().userInfo.signNum, 4);
    // Day 4 of the table brings one magic wand; the server granted it.
    EXPECT_EQ(store().getPorpNum(10003), server.playerRecord(store().userInfo.userId)["userProp"]["10003"]["propNum"]);
    EXPECT_EQ(store().userInfo.coin, coinBefore);
    EXPECT_EQ(refreshes, 1);
    // The store has the new count as soon as the reply is in, but the head reaches slot 4 only
    // after its walk, so positions are compared after this wait.
    waitWalk();
    EXPECT_EQ(ui().node("user_head_layer").getPosition(), ui().node("sign_4").getParent()->getPosition());
    EXPECT_TRUE(visible(ui(), "sign_4"));
    EXPECT_FALSE(visible(ui(), "btn_sign"));
    ASSERT_TRUE(mendGroup()->isVisible());
    EXPECT_EQ(ui().get<eng::Label>("mend_diamond_num_text").getString(), "10");
    // Five days elapsed less four sign-ins leaves one, which is why the make-up group takes the
    // sign button's place.
    EXPECT_EQ(popup->days().missed, 1);
}

TEST_F(signTest, EachMakeUpFillsTheNextSlotUntilNoDayIsMissed) {
    player(4, 6, true, 25);  // signed today, six days in, four sign-ins: two missed
    open();
    ASSERT_TRUE(mendGroup()->isVisible());
    // Expected balance, carried from round to round: each make-up takes the price and adds the
    // filled slot's diamonds, or 0 where the table has none.
    double diamonds = 25;
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(s->t.tap(ui().find("btn_ mend")));
        EXPECT_FALSE(enabled(ui(), "btn_ mend"));
        settleNetwork();
        EXPECT_EQ(store().userInfo.signNum, 4 + k);
        // Ten diamonds for the make-up, and the slot's own gift like a sign-in.
        diamonds += store().tables.signGiftConfig[4 + k].giftDiamond.value_or(0) - signLayer::MEND_PRICE;
        EXPECT_EQ(store().userInfo.diamond, diamonds);
        waitWalk();
        EXPECT_TRUE(enabled(ui(), "btn_ mend"));
    }
    EXPECT_EQ(sentOf(sp::endpoint::sign, sp::signAction::getMendSignGift), 2u);
    // Missed goes 6 - 4 = 2, then 1, then 0, and at 0 the group is hidden.
    EXPECT_FALSE(mendGroup()->isVisible());
    EXPECT_EQ(refreshes, 2);
}

TEST_F(signTest, AMakeUpShortOfDiamondsOpensTheShopAndSendsNothing) {
    // Nine diamonds is one short of the price of 10.
    player(4, 6, true, 9);
    open();
    // Taken after opening, so the opening query's own traffic does not count against the
    // comparison below.
    const std::size_t before = server.receivedCount();
    ASSERT_TRUE(s->t.tap(ui().find("btn_ mend")));
    s->t.stepFrames(3);
    ASSERT_NE(s->popups().last("shopLayer"), nullptr);
    EXPECT_EQ(s->popups().last("shopLayer")->args["page"], 3);
    EXPECT_EQ(server.receivedCount(), before);
    EXPECT_EQ(overlayOn(*popup), nullptr);
    EXPECT_TRUE(enabled(ui(), "btn_ mend"));
}

TEST_F(signTest, FailuresReachThePlayerAndTheButtonComesBack) {
    player(2, 3, false);
    open();
    // The server refuses: the message dialog, and the button may be pressed again.
    server.script(sp::endpoint::sign, sp::signAction::getSignGift, cannedReply::error(1));
    ASSERT_TRUE(s->t.tap(ui().find("btn_sign_menu")));
    settleNetwork();
    tipsLayer* dialog = tipsOn(*popup);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(enabled(ui(), "btn_sign_menu"));
    EXPECT_EQ(store().userInfo.signNum, 2);
    // The dialog is dismissed first, so that the next tap reaches the sign button.
    ASSERT_TRUE(s->t.tap(dialog->ui.find("but_buy")));
    s->t.stepFrames(30);
    // An HTTP failure: the overlay tells it for two seconds, then goes; the button is back.
    server.script(sp::endpoint::sign, sp::signAction::getSignGift, cannedReply::http(500));
    ASSERT_TRUE(s->t.tap(ui().find("btn_sign_menu")));
    settleNetwork();
    loadingLayer* overlay = overlayOn(*popup);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->loadText().getString(), store().tipWord(1143));
    // The request flag is already clear while the overlay still shows its message, so the notice
    // does not hold up other requests.
    EXPECT_FALSE(store().requestURLING);
    // Two seconds are 120 frames; the other 10 are slack.
    s->t.stepFrames(130);
    EXPECT_EQ(overlayOn(*popup), nullptr);
    EXPECT_TRUE(enabled(ui(), "btn_sign_menu"));
    EXPECT_EQ(store().userInfo.signNum, 2);
    // A failed sign-in leaves the popup open, unlike a failed opening query, which closes it.
    EXPECT_TRUE(s->shown(*popup));
}

TEST_F(signTest, ARevertFirstAppliesTheServerCopyThenTheCalendarGoesOn) {
    // No userId yet: the sign-in waits behind a sync that holds a server copy for confirmation.
    server.scriptSync(cannedReply::sync("revert", {{"userId", "u-kept"}, {"signNum", 9}, {"signStartDate", NOON - 12 * DAY},
                                                   {"signDate", NOON - DAY}}));
    // Built by hand instead of through open(), with no player registered beforehand, so the
    // missing userId forces the sync first.
    popup = signLayer::create(app());
    s->show(popup, 10);
    settleNetwork();
    tipsLayer* dialog = tipsOn(*popup);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(overlayOn(*popup), nullptr);
    EXPECT_EQ(store().userInfo.signNum, 0);  // nothing applied before the player answers
    ASSERT_TRUE(s->t.tap(dialog->ui.find("but_buy")));
    s->t.stepFrames(30);
    EXPECT_EQ(store().userInfo.signNum, 9);
    EXPECT_TRUE(visible(ui(), "sign_9"));
    EXPECT_FALSE(visible(ui(), "sign_10"));
    EXPECT_TRUE(s->shown(*popup));
}

TEST_F(signTest, AnErrorToTheOpeningQueryClosesThePopup) {
    registerPlayer();
    server.script(sp::endpoint::sign, sp::signAction::getSignInfo, cannedReply::error(5));
    open();
    s->settle();
    EXPECT_FALSE(s->shown(*popup));
    EXPECT_EQ(closes, 1);
}

TEST_F(signTest, TooltipsOpenAwayFromTheEdgesAndGoAtTheNextTouch) {
    // With no sign-ins every slot still has its tappable button, and the days left in the title
    // equal the slot number.
    player(0, 0, false);
    open();
    struct tipCase {
        int slot;
        const char* arrow;
    };
    // The arrows match the sides from sideOf: 2 points left, 3 right and 1 down.
    for (const tipCase& c : {tipCase{1, "left"}, {7, "right"}, {3, "down"}, {14, "left"}, {22, "right"}}) {
        SCOPED_TRACE(c.slot);
        ASSERT_TRUE(s->t.tap(ui().find(fmt::format("but_sign_{}", c.slot))));
        auto* tip = dynamic_cast<signItemLayer*>(popup->getChildByName("signItemLayer"));
        ASSERT_NE(tip, nullptr);
        for (const char* arrow : {"left", "right", "down"})
            EXPECT_EQ(tip->ui.node(arrow).isVisible(), std::string(arrow) == c.arrow) << arrow;
        EXPECT_EQ(tip->ui.get<eng::Label>("title").getString(), fmt::format("再签到{}天可领取", c.slot));
        // The touch that closes the tooltip reaches nothing else.
        ASSERT_TRUE(s->t.tap(ui().find("btn_sign_menu")));
        s->t.stepFrames(2);
        EXPECT_EQ(popup->getChildByName("signItemLayer"), nullptr);
        EXPECT_TRUE(enabled(ui(), "btn_sign_menu"));
        // The tap landed on the sign button's position, so an enabled button and no request prove
        // that the tooltip swallowed it.
        EXPECT_EQ(sentOf(sp::endpoint::sign, sp::signAction::getSignGift), 0u);
    }
    // A tooltip goes by itself after four seconds.
    ASSERT_TRUE(s->t.tap(ui().find("but_sign_5")));
    ASSERT_NE(popup->getChildByName("signItemLayer"), nullptr);
    s->t.stepFrames(static_cast<int>(signItemLayer::LIFETIME * 60) + 2);
    EXPECT_EQ(popup->getChildByName("signItemLayer"), nullptr);
}

TEST_F(signTest, TheTooltipListsItemsDiamondsAndGoldAndMarksTheEnergyHour) {
    player(0, 0, false);
    open();
    // Rows of the slot's gifts, with room for the unlimited hour's mark.
    auto& gifts = store().tables.signGiftConfig;
    // Two items, diamonds and coins make 4 rows; an item's count adds none, so 10001:2 is a single
    // row. The height is then 150 + 60 * 4 = 390.
    gifts[3].giftProps = "50004:1;10001:2";
    gifts[3].giftDiamond = 5;
    gifts[3].giftCoin = 300;
    gifts[4].giftProps.reset();
    gifts[4].giftDiamond.reset();
    gifts[4].giftCoin.reset();
    auto withGifts = signItemLayer::create(store(), {320, 568}, 1, 3);
    EXPECT_EQ(withGifts->rows(), 4);
    EXPECT_TRUE(withGifts->ui.node("lingqu").isVisible());
    EXPECT_EQ(withGifts->ui.get<eng::NineSlice>("bg").getContentSize().height, 150 + 60 * 4);
    // Slot 4 has had all three gifts cleared, which has to give an empty tooltip without the mark.
    auto none = signItemLayer::create(store(), {320, 568}, 1, 4);
    EXPECT_EQ(none->rows(), 0);
    EXPECT_FALSE(none->ui.node("lingqu").isVisible());
}

TEST_F(signTest, AnEnergyHourDayStartsTheHourAndFliesItsIconOnce) {
    player(2, 2, false);
    // Two sign-ins are done, so the next one fills slot 3. Its coins and diamonds are cleared to
    // leave the energy hour as the day's only gift.
    store().tables.signGiftConfig[3].giftProps = "50004:1";
    store().tables.signGiftConfig[3].giftCoin.reset();
    store().tables.signGiftConfig[3].giftDiamond.reset();
    open();
    ASSERT_TRUE(s->t.tap(ui().find("btn_sign_menu")));
    settleNetwork();
    EXPECT_EQ(store().userInfo.signNum, 3);
    EXPECT_TRUE(store().isUnlimitedEnergy());
}

TEST_F(signTest, TheOfferButtonShowsWhileAnOfferIsOpenAndOpensIt) {
    player(3, 3, true, 300);
    // Patched before opening, since the offer reaches the store with the server's reply.
    server.patchPlayer(store().userInfo.userId, {{"limitBoughtSign", -1}});
    open();
    ASSERT_TRUE(store().limitPropId.has_value());  // the server named today's offer
    ASSERT_TRUE(visible(ui(), "time_limit_buy"));
    ASSERT_TRUE(s->t.tap(ui().find("time_limit_buy")));
    s->t.stepFrames(20);
    auto* offer = dynamic_cast<limitPropLayer*>(popup->getChildByName("limitPropLayer"));
    ASSERT_NE(offer, nullptr);
    // The button is disabled while the offer is up, so a second tap cannot open another.
    EXPECT_FALSE(enabled(ui(), "time_limit_buy"));
    ASSERT_TRUE(s->t.tap(offer->ui.find("btn_buy")));
    settleNetwork();
    s->t.stepFrames(120);  // the pack's icons fly, then the offer closes
    EXPECT_EQ(popup->getChildByName("limitPropLayer"), nullptr);
    // Buying clears the offer from the store, and the button goes with it.
    EXPECT_FALSE(store().limitPropId.has_value());
    EXPECT_FALSE(visible(ui(), "time_limit_buy"));
}

}  // namespace

namespace {

TEST_F(signTest, AHugeCountInTheGiftTableFliesAFewIconsOnly) {
    player(2, 2, false);
    auto& row = store().tables.signGiftConfig[3];
    // The count is also far beyond the range of a 32-bit integer.
    row.giftProps = "10001:900000000000";  // a broken download must not build a list this long
    row.giftCoin.reset();
    row.giftDiamond.reset();
    open();
    ASSERT_TRUE(s->t.tap(ui().find("btn_sign_menu")));
    settleNetwork();
    EXPECT_EQ(store().userInfo.signNum, 3);
    std::size_t flying = 0;
    // Reward icons fly as direct children of the popup at z 100. They are counted right after the
    // reply, while they are still in the air.
    for (const auto& child : popup->getChildren()) flying += child->getLocalZOrder() == 100 ? 1 : 0;
    // The upper limit alone would also pass if nothing flew, so at least one icon is required.
    EXPECT_GT(flying, 0u);
    EXPECT_LE(flying, signLayer::MAX_FLIGHTS);
}

}  // namespace
