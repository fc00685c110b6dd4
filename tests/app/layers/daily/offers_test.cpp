// The limited offer, the seven-day gift, the free packs, the time-limited pack and the sample
// sign panel, against the fake game server and through the real touch dispatcher.
#include "app/layers/limitPropLayer.h"
#include "app/layers/mySignLayer.h"
#include "app/layers/noviciateLayer.h"
#include "app/layers/sevenDayLayer.h"
#include "app/layers/timeGiftLayer.h"
#include "dailyFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <fmt/format.h>

using namespace daily;

namespace {

// ---- the limited offer ----

struct limitTest : dailyTest {
    // Kept by the fixture so that a test can still ask whether the offer is shown after it has
    // closed and left the stage.
    std::shared_ptr<limitPropLayer> offer;
    int refreshes = 0;
    // signNum must be set first because create() chooses the pack from it. A failed ASSERT here
    // leaves open() but not the calling test, so open() suits days that have a row.
    void open(int signNum) {
        store().userInfo.signNum = signNum;
        offer = limitPropLayer::create(app());
        ASSERT_NE(offer, nullptr);
        offer->setUpdateViewCallBack([this] { ++refreshes; });
        s->show(offer, 10);
    }
};

TEST_F(limitTest, ShowsThePackAtItsUndiscountedPriceWithADiamond) {
    open(1);  // day 1: pack 20003, 100 diamonds at 8/10 in the shop
    EXPECT_EQ(offer->pack().propId, 20003);
    EXPECT_EQ(offer->ui.get<eng::Label>("diamond_text").getString(), "100");
    // Compared with the pack's own description and not with fixed text, so rewording the table
    // does not break the test.
    EXPECT_EQ(offer->ui.get<eng::Label>("limit_prop_text").getString(), offer->pack().propDesc);
    EXPECT_EQ(offer->ui.find("price_ios"), nullptr);
    // The diamond stands 40 px left of where the price sign stood, the price 40 px right of it.
    eng::Node* diamond = offer->ui.find("diamond_text")->getParent()->getChildByName("price_diamond");
    ASSERT_NE(diamond, nullptr);
    EXPECT_FLOAT_EQ(offer->ui.node("diamond_text").getPositionX(), diamond->getPositionX() + 40);
    store().userInfo.signNum = 0;
    EXPECT_EQ(limitPropLayer::create(app()), nullptr);  // no row for day 0: no offer
}

TEST_F(limitTest, OneDiamondShortOpensTheShopAndExactlyEnoughBuys) {
    registerPlayer();
    // The server's record already has the 100 diamonds while the device is put at 99. The server
    // would agree to the purchase, so the refusal must come from the device's own check. The empty
    // inventory makes the count of 5 below exact.
    patchServer({{"signNum", 1}, {"diamond", 100}, {"userProp", json::object()}});
    store().userInfo.diamond = 99;
    open(1);
    ASSERT_TRUE(s->t.tap(offer->ui.find("btn_buy")));
    s->t.stepFrames(3);
    // The fixture answers shopLayer with null, so no shop opens; the test reads the recorded
    // request and its page instead.
    ASSERT_NE(s->popups().last("shopLayer"), nullptr);
    EXPECT_EQ(s->popups().last("shopLayer")->args["page"], 3);
    EXPECT_EQ(overlayOn(*offer), nullptr);
    // Being short of diamonds is settled without the server, hence no overlay above and no
    // purchase request here.
    EXPECT_EQ(sentOf(sp::endpoint::useDiamond, sp::useDiamondAction::getLimitBuyProp), 0u);

    store().userInfo.diamond = 100;
    // Given a value so that its clearing after the purchase can be seen.
    store().limitPropId = 20003;
    ASSERT_TRUE(s->t.tap(offer->ui.find("btn_buy")));
    settleNetwork();
    EXPECT_EQ(sentOf(sp::endpoint::useDiamond, sp::useDiamondAction::getLimitBuyProp), 1u);
    // 100 diamonds less the price of 100. The amount on the device now follows the purchase, and
    // the next lines check the rest of what the reply changes.
    EXPECT_EQ(store().userInfo.diamond, 0);
    EXPECT_EQ(store().getPorpNum(10001), 5);  // the reply's inventory, with the pack's five fire balls
    EXPECT_FALSE(store().limitPropId.has_value());
    EXPECT_FALSE(enabled(offer->ui, "btn_buy"));  // no second purchase while the pack flies
    // Five icons: the last lands 0.2 x 5 + 0.2 s after the result, and the offer closes then.
    s->t.stepFrames(60);
    // The icons need 1.2 s, or 72 frames at 60 a second. After these 60 the offer must still
    // stand; the next 20 pass the mark and it closes.
    EXPECT_TRUE(s->shown(*offer));
    s->t.stepFrames(20);
    s->settle();
    EXPECT_FALSE(s->shown(*offer));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(limitTest, FailuresShowOnTheOverlayAndTheOfferStaysOpen) {
    registerPlayer();
    store().userInfo.diamond = 500;
    struct failCase {
        cannedReply reply;
        std::string text;
    };
    // The two failures read differently: an error code from the server gives the fixed text, while
    // a failed HTTP call gives tip word 1143.
    const failCase cases[] = {{cannedReply::error(2), "同步数据出错"}, {cannedReply::http(503), store().tipWord(1143)}};
    open(3);
    for (const failCase& c : cases) {
        SCOPED_TRACE(c.text);
        server.script(sp::endpoint::useDiamond, sp::useDiamondAction::getLimitBuyProp, c.reply);
        ASSERT_TRUE(s->t.tap(offer->ui.find("btn_buy")));
        settleNetwork();
        ASSERT_NE(overlayOn(*offer), nullptr);
        // The overlay is not taken down on failure but reused to show the reason, so it is still
        // there although no request is pending.
        EXPECT_EQ(overlayOn(*offer)->loadText().getString(), c.text);
        // A little over two seconds, after which the message must have gone by itself.
        s->t.stepFrames(130);
        EXPECT_EQ(overlayOn(*offer), nullptr);
        EXPECT_TRUE(s->shown(*offer));
        // The button has to come back, also because the next case taps it on the same offer.
        EXPECT_TRUE(enabled(offer->ui, "btn_buy"));
        EXPECT_EQ(store().userInfo.diamond, 500);
    }
    EXPECT_EQ(refreshes, 0);
}

TEST_F(limitTest, ARevertAppliesTheServerCopyBeforeAnotherTry) {
    // registerPlayer() is left out on purpose: without a userId the purchase waits behind a sync,
    // and this scripted answer is what that sync receives.
    server.scriptSync(cannedReply::sync("revert", {{"userId", "u-limit"}, {"diamond", 400}}));
    store().userInfo.diamond = 200;
    open(1);
    ASSERT_TRUE(s->t.tap(offer->ui.find("btn_buy")));
    settleNetwork();
    tipsLayer* dialog = tipsOn(*offer);
    ASSERT_NE(dialog, nullptr);
    // Still the device's own value; the server's 400 waits until the dialog is dismissed.
    EXPECT_EQ(store().userInfo.diamond, 200);
    ASSERT_TRUE(s->t.tap(dialog->ui.find("but_close")));
    s->t.stepFrames(30);
    EXPECT_EQ(store().userInfo.diamond, 400);
    EXPECT_TRUE(s->shown(*offer));
    // The purchase is not resumed after the revert. The offer stays open and the player has to tap
    // again, now with the server's amounts.
    EXPECT_EQ(sentOf(sp::endpoint::useDiamond, sp::useDiamondAction::getLimitBuyProp), 0u);
}

TEST_F(limitTest, TheCloseButtonRunsTheRefreshOnce) {
    open(2);
    ASSERT_TRUE(s->t.tap(offer->ui.find("btn_close")));
    s->settle();
    EXPECT_FALSE(s->shown(*offer));
    // Exactly one: the button and the closing that follows must not each run the callback.
    EXPECT_EQ(refreshes, 1);
}

// ---- the seven-day gift ----

struct sevenTest : dailyTest {
    std::shared_ptr<sevenDayLayer> popup;
    // Records the two callbacks by name in the order they run, so tests can check the sequence as
    // well as the number.
    std::vector<std::string> calls;
    // states is JSON text with one number per day, as the server gives it: 1 is claimed, 2 can be
    // claimed now, -1 was missed. Both callbacks are set before the popup is shown, so none can be
    // missed.
    void open(const std::string& states) {
        popup = sevenDayLayer::create(app(), states);
        popup->setUpdateUICallBack([this] { calls.push_back("update"); });
        popup->setCallRmbGift([this] { calls.push_back("offer"); });
        s->show(popup, 10);
    }
    // A stamp is found by its layout's name among the children of that day's gift area; days count
    // from 1. Null means the day has no such stamp.
    eng::Node* stampOf(int day, const char* layout) { return popup->giftArea(day)->getChildByName(layout); }
};

TEST_F(sevenTest, DayStatesShowAsStampsGlowsAndTheClaimButton) {
    // Day 3 holds the 2 and becomes the claim day. Days 1 and 2 get the claimed stamp and day 5
    // the missed one. The 7 on day 6 is no known state and must show neither stamp nor glow.
    open("[1, 1, 2, 0, -1, 7, 0]");
    EXPECT_EQ(popup->claimDay(), 3);
    EXPECT_TRUE(enabled(popup->ui, "btn_get_menu"));
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        // Rows count from 0 and days from 1, so day 3 is found in row 2.
        eng::Node* row = popup->list()->getRow(static_cast<std::size_t>(day - 1));
        ASSERT_NE(row, nullptr);
        eng::Node* effect = row->getChildByName(fmt::format("seven_day_{}", day))->getChildByName("effect1");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->isVisible(), day == 3);
        EXPECT_EQ(stampOf(day, "u_w_7day_gif_ef_over") != nullptr, day <= 2);
        EXPECT_EQ(stampOf(day, "u_w_7day_gif_ef_out") != nullptr, day == 5);
    }
    EXPECT_EQ(popup->list()->getRowCount(), 7u);
}

TEST_F(sevenTest, TheClaimDayDecidesTheButtonAndTheScroll) {
    struct scrollCase {
        const char* states;
        int claimDay;
        bool atEnd;
    };
    // Without a 2 in the list the claim day is 0 and the button is off. Text that is not JSON ends
    // the same way, with a usable popup and no crash.
    for (const scrollCase& c : {scrollCase{"[1,1,2,0,0,0,0]", 3, false}, {"[1,1,1,1,1,2,0]", 6, true},
                                {"[1,1,1,1,1,1,2]", 7, true}, {"[1,0,0,0,0,0,0]", 0, false}, {"nonsense", 0, false}}) {
        SCOPED_TRACE(c.states);
        open(c.states);
        EXPECT_EQ(popup->claimDay(), c.claimDay);
        EXPECT_EQ(enabled(popup->ui, "btn_get_menu"), c.claimDay != 0);
        auto* list = popup->list();
        // The offset must be read before jumpToTop() changes it. If the two values differ, the
        // list did not open at its top: so for claim days 6 and 7, but not for day 3 or when there
        // is nothing to claim.
        const float start = list->getContentOffset().y;
        list->jumpToTop();
        const float top = list->getContentOffset().y;
        EXPECT_EQ(start != top, c.atEnd);
        popup->removeFromParent();
        s->t.stepFrames(1);
    }
}

TEST_F(sevenTest, GiftPicturesAndTheSevenGiftRowShrinks) {
    open("[2,0,0,0,0,0,0]");
    // Day 1: gold (id 4) then an item; day 2: diamonds (id 3); day 7 holds seven gifts.
    auto picture = [&](int day, int k) {
        auto* entry = popup->giftArea(day)->getChildByName(fmt::format("gift_{}", k));
        // A missing entry gives null, so the ASSERT at the call reports it and nothing is read
        // through a null pointer.
        return entry ? entry->getChildByName<eng::Sprite>("icon") : nullptr;
    };
    ASSERT_NE(picture(1, 1), nullptr);
    EXPECT_EQ(picture(1, 1)->getTextureFile().find("icon_goldx3") != std::string::npos, true);
    ASSERT_NE(picture(2, 1), nullptr);
    // The diamond comes from a sprite sheet and is known by its frame name, while the gold above
    // is a picture file known by its path.
    EXPECT_EQ(picture(2, 1)->getSpriteFrameName(), "icon_diamond_3.png");
    // Day 7 is scaled to 0.8 to make room for its seven gifts; day 1 keeps its full size.
    EXPECT_FLOAT_EQ(popup->giftArea(7)->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(popup->giftArea(1)->getScaleX(), 1.0f);
    EXPECT_NE(popup->giftArea(7)->getChildByName("gift_7"), nullptr);
    EXPECT_EQ(popup->giftArea(1)->getChildByName("gift_1")->getChildByName<eng::Label>("count")->getString(), "x1000");
}

TEST_F(sevenTest, AClaimWaitsForItsAnswerAndStampsTheDay) {
    registerPlayer();
    // The server's sevenId of 3 matches the day marked 2 in the list opened below. Zero coins and
    // an empty inventory make the amounts checked afterwards exactly what day 3 grants.
    patchServer({{"sevenId", 3}, {"coin", 0}, {"diamond", 50}, {"userProp", json::object()}});
    open("[1,1,2,0,0,0,0]");
    ASSERT_TRUE(s->t.tap(popup->ui.find("btn_get_menu")));
    // Checked before any tick, so the button must be switched off within the tap itself.
    EXPECT_FALSE(enabled(popup->ui, "btn_get_menu"));  // pending: no second claim
    EXPECT_NE(overlayOn(*popup), nullptr);
    settleNetwork();
    EXPECT_EQ(sentOf(sp::endpoint::sign, sp::signAction::getSevenGift), 1u);
    EXPECT_NE(stampOf(3, "u_w_7day_gif_ef_over"), nullptr);
    EXPECT_FALSE(enabled(popup->ui, "btn_get_menu"));
    EXPECT_EQ(store().sevenDayPassed, 1);
    // The id moves from 3 to 4, the next day to claim, and the button stays off because today's
    // gift is taken.
    EXPECT_EQ(store().userInfo.sevenId, 4);
    EXPECT_EQ(store().userInfo.coin, 2000);  // day 3: 2000 gold and an ice arrow
    EXPECT_EQ(store().getPorpNum(10002), 1);
    // Day 3 holds no diamonds, so the 50 set on the server must come back unchanged.
    EXPECT_EQ(store().userInfo.diamond, 50);
    // The popup is still open, and the "offer" callback belongs to closing, so it must not have
    // run.
    EXPECT_EQ(calls, (std::vector<std::string>{"update"}));
    EXPECT_EQ(overlayOn(*popup), nullptr);
}

TEST_F(sevenTest, AFailedClaimSaysSoAndTheButtonComesBack) {
    registerPlayer();
    open("[2,0,0,0,0,0,0]");
    struct failCase {
        cannedReply reply;
        std::string text;
    };
    for (const failCase& c : {failCase{cannedReply::error(8), "领取失败，请稍后再试"},
                              failCase{cannedReply::http(500), store().tipWord(1143)}}) {
        SCOPED_TRACE(c.text);
        server.script(sp::endpoint::sign, sp::signAction::getSevenGift, c.reply);
        ASSERT_TRUE(s->t.tap(popup->ui.find("btn_get_menu")));
        settleNetwork();
        ASSERT_NE(overlayOn(*popup), nullptr);
        EXPECT_EQ(overlayOn(*popup)->loadText().getString(), c.text);
        // The button is usable again while the message still stands; the player need not wait for
        // the overlay to go.
        EXPECT_TRUE(enabled(popup->ui, "btn_get_menu"));
        s->t.stepFrames(130);
        EXPECT_EQ(overlayOn(*popup), nullptr);
        // A refused claim must leave the day unstamped, and neither callback may run.
        EXPECT_EQ(stampOf(1, "u_w_7day_gif_ef_over"), nullptr);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(sevenTest, ARevertFirstAppliesTheServerCopy) {
    // The player is not registered, so the claim first needs a sync, which gets this answer
    // instead of a plain ok.
    server.scriptSync(cannedReply::sync("revert", {{"userId", "u-seven"}, {"diamond", 321}}));
    open("[2,0,0,0,0,0,0]");
    ASSERT_TRUE(s->t.tap(popup->ui.find("btn_get_menu")));
    settleNetwork();
    tipsLayer* dialog = tipsOn(*popup);
    ASSERT_NE(dialog, nullptr);
    // The claim counts as pending while the dialog waits for its answer. Once the server's copy is
    // applied the button returns, as checked at the end.
    EXPECT_FALSE(enabled(popup->ui, "btn_get_menu"));
    ASSERT_TRUE(s->t.tap(dialog->ui.find("but_buy")));
    s->t.stepFrames(30);
    EXPECT_EQ(store().userInfo.diamond, 321);
    EXPECT_TRUE(enabled(popup->ui, "btn_get_menu"));
}

TEST_F(sevenTest, ClaimingTheLastDayClosesWithBothCallbacksInOrder) {
    registerPlayer();
    patchServer({{"sevenId", 7}});
    open("[1,1,1,1,1,1,2]");
    ASSERT_TRUE(s->t.tap(popup->ui.find("btn_get_menu")));
    settleNetwork();
    s->settle();
    // Nobody taps the close button: claiming day 7 closes the popup by itself. The id goes on to
    // 8, one past the last day.
    EXPECT_FALSE(s->shown(*popup));
    EXPECT_EQ(store().userInfo.sevenId, 8);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "offer"}));
}

TEST_F(sevenTest, ClosingWithoutAClaimRunsBothCallbacks) {
    open("[1,2,0,0,0,0,0]");
    ASSERT_TRUE(s->t.tap(popup->ui.find("btn_close")));
    s->settle();
    EXPECT_FALSE(s->shown(*popup));
    // Day 2 could still be claimed, yet closing runs the same two callbacks in the same order as
    // the final claim does.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "offer"}));
}

// ---- the free packs ----

struct packTest : dailyTest {
    std::shared_ptr<noviciateLayer> popup;
    int closes = 0;
    void open(int style) {
        popup = noviciateLayer::create(app(), style);
        popup->close = [this] { ++closes; };
        s->show(popup, 6);
    }
    // Tells which picture slot n shows. A replaced icon is a sprite named with "_shown" beside the
    // original, and its frame name or, if loaded from a file, its path is returned. Without such a
    // sprite the result is the word "layout".
    std::string iconOf(int n) {
        auto* shown = popup->ui.node(fmt::format("icon{}", n)).getParent()->getChildByName<eng::Sprite>(fmt::format("icon{}_shown", n));
        if (!shown) return "layout";
        return shown->getSpriteFrameName().empty() ? shown->getTextureFile() : shown->getSpriteFrameName();
    }
};

TEST_F(packTest, EachStyleShowsItsTitleSlotsAndTip) {
    struct styleCase {
        int style;
        const char* title;  // "" keeps the layout's gift_name
        std::vector<std::string> icons;
        std::string tip;
        bool text1;
    };
    const styleCase cases[] = {
        {1, "", {"layout", "layout", "layout", "layout", "layout"}, store().tipWord(1141), true},
        {0, "", {"layout", "layout", "layout", "layout", "layout"}, store().tipWord(1141), true},
        {2, "text_duanwu.png", {"layout", "icon_skill_02.png", "icon_skill_04.png", "layout", "icon_gold.png"},
         "Chinese and foreign friendly constellation of the Great God of the fourth wave of the Dragon Boat Festival，"
         "Tianjian massive gift also please laugh Na Ha~",
         false},
        {3, "text_title_gift.png",
         {"item_thew_2.png", "icon_skill_05.png", "icon_skill_02.png", "icon_skill_03.png", "icon_skill_04.png"},
         "我们为刚才游戏发生的小问题深表歉意。下列礼品，还请笑纳。", false},
    };
    for (const styleCase& c : cases) {
        SCOPED_TRACE(c.style);
        open(c.style);
        // Style 0 is no style of its own and falls back to 1, so its row in the table repeats the
        // first.
        EXPECT_EQ(popup->style(), c.style == 0 ? 1 : c.style);
        auto* title = popup->layoutRoot()->getChildByName("panel")->getChildByName<eng::Sprite>("gift_title");
        if (*c.title) {
            ASSERT_NE(title, nullptr);
            EXPECT_NE(title->getTextureFile().find(c.title), std::string::npos);
            // Either is accepted: the old title can no longer be found, or it is found but hangs
            // on no parent and so is not drawn.
            EXPECT_EQ(popup->ui.find("gift_name") == nullptr || !popup->ui.find("gift_name")->getParent(), true);
        } else {
            EXPECT_EQ(title, nullptr);
        }
        for (int n = 1; n <= 5; ++n) {
            const std::string got = iconOf(n);
            // Searched for as a part of the name, because a picture loaded from a file returns its
            // whole path.
            EXPECT_NE(got.find(c.icons[static_cast<std::size_t>(n - 1)]), std::string::npos) << n << " " << got;
        }
        EXPECT_EQ(popup->ui.get<eng::Label>("trip_tip_text").getString(), c.tip);
        EXPECT_EQ(visible(popup->ui, "text1"), c.text1);
        popup->removeFromParent();
        s->t.stepFrames(1);
    }
}

TEST_F(packTest, AcceptGrantsOnceAndRefuseGrantsNothing) {
    // Refusing the apology pack grants nothing and leaves it on offer.
    store().openMendGift = true;
    // The player may own things already, so the counts are saved here and the checks below compare
    // differences.
    const double diamonds = store().userInfo.diamond;
    const long long potions = store().getPorpNum(50002), arrows = store().getPorpNum(10002),
                    small = store().getPorpNum(50001);
    open(3);
    ASSERT_TRUE(s->t.tap(popup->ui.find("btn_close")));
    s->settle();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(store().getPorpNum(10002), arrows);
    // A refusal must not use up the offer, which is why the same pack can be opened again below.
    EXPECT_TRUE(store().getIsShowMendGift());
    // Accepting it grants the pack and takes it off the offer.
    open(3);
    ASSERT_TRUE(s->t.tap(popup->ui.find("btn")));
    s->settle();
    // closes counts over the whole test, one for the refusal and one for this acceptance.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(store().getPorpNum(50002), potions + 2);
    EXPECT_EQ(store().getPorpNum(10002), arrows + 1);
    EXPECT_FALSE(store().getIsShowMendGift());
    // The newcomer pack.
    open(1);
    ASSERT_TRUE(s->t.tap(popup->ui.find("btn")));
    s->settle();
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(store().userInfo.diamond, diamonds + 50);
    EXPECT_EQ(store().getPorpNum(50001), small + 10);
    // The newcomer pack also records that it was taken, besides adding 50 diamonds and 10 of item
    // 50001.
    EXPECT_EQ(store().userInfo.getNewGift, true);
}

TEST_F(packTest, TheHolidayPackFliesItsGiftsAndGoesThreeSecondsLater) {
    open(2);
    const double coin = store().userInfo.coin;
    const long long meteors = store().getPorpNum(10004);
    ASSERT_TRUE(s->t.tap(popup->ui.find("btn")));
    EXPECT_FALSE(enabled(popup->ui, "btn"));
    // The coins are there right after the tap, so the grant does not wait for the flying gifts.
    // Leaving during the animation would not lose them.
    EXPECT_EQ(store().userInfo.coin, coin + 60000);
    ASSERT_FALSE(s->t.tap(popup->ui.find("btn")) && closes > 0);  // a second press does nothing
    // At 60 frames a second this stops 10 frames before the stay ends, with the popup still shown.
    // The 20 frames below go 10 past the end, which bounds the closing time from both sides.
    s->t.stepFrames(static_cast<int>(noviciateLayer::HOLIDAY_STAY * 60) - 10);
    EXPECT_TRUE(s->shown(*popup));
    EXPECT_EQ(closes, 0);
    s->t.stepFrames(20);
    s->settle();
    EXPECT_FALSE(s->shown(*popup));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(store().getPorpNum(10004), meteors + 2);
}

// ---- the time-limited pack and the sample sign panel ----

TEST_F(packTest, TheTimeGiftBuysWithEnoughDiamondsAndOtherwiseSaysSo) {
    const long long wands = store().getPorpNum(10003);
    auto gift = timeGiftLayer::create(app(), 5);
    int closed = 0;
    gift->closed = [&] { ++closed; };
    s->show(gift, 10);
    // The 5 given to create() is the number of entries shown on the label.
    EXPECT_EQ(gift->ui.get<eng::Label>("num_entries").getString(), "5个");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(gift->ui.get<eng::Label>(fmt::format("num{}", n)).getString(), "x3");
    EXPECT_NE(gift->ui.get<eng::Sprite>("icon2").getTextureFile().find("icon_skill_05"), std::string::npos);

    // The pack costs 80 diamonds: 79 brings up the note and takes nothing, while exactly 80, set
    // further down, buys it and leaves 0.
    store().userInfo.diamond = 79;
    ASSERT_TRUE(s->t.tap(gift->ui.find("btn_buy")));
    ASSERT_NE(gift->getChildByName("text_no_diamond"), nullptr);
    // The note's two phases are given in seconds and turned into frames. The cast cuts off a
    // fraction, so 3 frames are added to be surely past the end.
    s->t.stepFrames(static_cast<int>((timeGiftLayer::NOTE_STAND + timeGiftLayer::NOTE_SHRINK) * 60) + 3);
    EXPECT_EQ(gift->getChildByName("text_no_diamond"), nullptr);
    EXPECT_EQ(store().userInfo.diamond, 79);
    EXPECT_TRUE(s->shown(*gift));

    store().userInfo.diamond = 80;
    ASSERT_TRUE(s->t.tap(gift->ui.find("btn_buy")));
    s->settle();
    EXPECT_FALSE(s->shown(*gift));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(store().userInfo.diamond, 0);
    EXPECT_EQ(store().getPorpNum(10003), wands + 3);  // the pack holds what the slots show
}

TEST_F(packTest, TheSamplePanelStampsItsButtonAndGrantsNothing) {
    auto panel = mySignLayer::create(app());
    s->show(panel, 10);
    EXPECT_EQ(panel->ui.get<eng::Label>("fnt_day").getString(), "1");
    for (int i = 2; i <= 7; ++i) EXPECT_EQ(panel->ui.node(fmt::format("image_{}", i)).getChildrenCount(), 0u);
    // Saved so that the check after the tap shows the panel sent no request, whatever came before.
    const std::size_t sent = server.receivedCount();
    const double diamonds = store().userInfo.diamond;
    // Fetched before the tap, because the button is taken from its parent when the stamp replaces
    // it and could not lead there afterwards.
    eng::Node* holder = panel->ui.find("btn_recive")->getParent();
    ASSERT_TRUE(s->t.tap(panel->ui.find("btn_recive")));
    s->t.stepFrames(2);
    EXPECT_TRUE(panel->claimed());
    auto* stamp = holder->getChildByName<eng::Sprite>("month_card_over");
    ASSERT_NE(stamp, nullptr);
    EXPECT_FLOAT_EQ(stamp->getScaleX(), 1.5f);
    EXPECT_EQ(holder->getChildByName("btn_recive"), nullptr);
    EXPECT_EQ(server.receivedCount(), sent);
    EXPECT_EQ(store().userInfo.diamond, diamonds);
    // Its timeline loops over frames 0 to 60.
    s->t.stepFrames(130);
    // The timeline starting over must not be taken for its end: the panel stays until it is
    // closed.
    EXPECT_TRUE(s->shown(*panel));
}

}  // namespace
