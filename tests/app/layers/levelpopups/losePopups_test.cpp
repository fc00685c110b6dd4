// The lose popups driven through the touch dispatcher: the loss notice, the tip-item offer and
// the out-of-shots continue, that one against the fake game server.
#include <gtest/gtest.h>

#include "app/layers/loadingLayer.h"
#include "app/layers/loseBuyLayer.h"
#include "app/layers/loseRetryLayer.h"
#include "app/layers/loseStepLayer.h"
#include "app/layers/palaceRow.h"
#include "app/layers/tipsLayer.h"
#include "app/popupFactory.h"
#include "app/serverProtocol.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "app/layers/levelpopups/popupFixture.h"

namespace {

namespace sp = serverProtocol;
using fake::cannedReply;
using levelpop::stage;

// Shows each lose popup on a fresh stage, taps its buttons and checks the texts, the callbacks
// run, the stock and the diamonds. Tests set tables and user data before the popup is created,
// then attach the callbacks before tapping. settle() lets the closing animation finish, after
// which shown() tells whether the popup is still in the scene. The continue offer also talks to a
// fake server: replies are scripted first, the tap sends the request, and tickUntil polls the
// network until the expected state appears.
std::string text(eng::ui::LayoutOwner& ui, const char* name) { return ui.get<eng::Label>(name).getString(); }

TEST(loseRetryLayer, ShowsTheLevelAndWhyItFailedByGoalType) {
    struct row {
        int bType;
        const char* fail;
    };
    // Goal types 1 to 4 have their own sentence; 9 lies outside that range and gets the notice
    // that the steps are used up.
    for (const row& c : {row{1, "Access to spiritual \npower is not enough"}, row{2, "Did not liberate all the gods"},
                         row{3, "Divine power failed to rescue ah"}, row{4, "Snake God Block contempt \nof looking at you"},
                         row{9, "步数用完了！"}}) {
        SCOPED_TRACE(c.bType);
        stage s;
        s.store().curLevel = 7;
        s.store().tables.levelConfig[7].bType = c.bType;
        auto popup = s.show(loseRetryLayer::create(s.t.app()));
        EXPECT_EQ(text(popup->ui, "baffle_text"), "Level7");
        EXPECT_EQ(text(popup->ui, "fail_text"), c.fail);
        EXPECT_FALSE(popup->ui.node("retry_caption").isVisible());
    }
}

TEST(loseRetryLayer, ReplayAndCloseEachRunTheirSlotOnceAndTheLevelBelowIsBlocked) {
    for (const char* button : {"but_retry", "but_sys_close"}) {
        SCOPED_TRACE(button);
        stage s;
        int retries = 0, closes = 0, below = 0;
        // Something of the level beneath that would react to a touch.
        auto under = eng::Layer::create();
        // Layer 10 lies below the popup, which show() adds at 100, so a touch reaches this
        // listener only if the popup lets it through.
        s.scene->addChild(under, 10);
        auto listener = std::make_shared<eng::TouchListener>();
        // The comma expression counts the touch and then returns true, claiming it.
        listener->onBegan = [&](const eng::Touch&) { return ++below, true; };
        under->addTouchListener(listener);

        auto popup = s.show(loseRetryLayer::create(s.t.app()));
        popup->retry = [&] { ++retries; };
        popup->close = [&] { ++closes; };
        EXPECT_EQ(s.t.audio().count("playMusic", "shib.mp3"), 1);
        s.t.touch(eng::TouchPhase::Began, 20, 20);  // outside the panel
        s.t.touch(eng::TouchPhase::Ended, 20, 20);
        EXPECT_EQ(below, 0);

        ASSERT_TRUE(s.t.tap(popup->ui.find(button)));
        // The result is not asserted, since a popup that is already closing may refuse the second
        // tap; the counters below show whether the slot ran twice.
        s.t.tap(popup->ui.find(button));  // a double tap closes once
        s.settle();
        EXPECT_EQ(retries, std::string(button) == "but_retry" ? 1 : 0);
        EXPECT_EQ(closes, std::string(button) == "but_sys_close" ? 1 : 0);
        EXPECT_FALSE(s.shown(*popup));
    }
}

TEST(loseRetryLayer, TheMenuMusicComesAfterFourSeconds) {
    stage s;
    auto popup = s.show(loseRetryLayer::create(s.t.app()));
    // Taken as a baseline because the boot through the hub may have played this track already.
    const int before = s.t.audio().count("playMusic", "game_xg.mp3");
    // At 60 frames a second four seconds are 240 frames. show() has already stepped 20, so this
    // stops at 220 and the next step ends at 280, one on each side of the change.
    s.t.stepFrames(200);
    EXPECT_EQ(s.t.audio().count("playMusic", "game_xg.mp3"), before);
    s.t.stepFrames(60);
    EXPECT_EQ(s.t.audio().count("playMusic", "game_xg.mp3"), before + 1);
}

// A record with the fields the offer reads.
propInfo item(long long id, const std::string& pack, std::optional<double> coin, std::optional<double> diamond,
              std::optional<double> discount, const std::string& name = "Item") {
    propInfo p;
    p.propId = id;
    p.propPack = pack;
    p.propName = name;
    p.propDesc = name + " text";
    p.propIcon = "icon_skill_2";
    p.coinPrice = coin;
    p.diamondPrice = diamond;
    p.discountNum = discount;
    if (!pack.empty()) p.propType = 2;
    return p;
}

TEST(loseBuyLayer, ShowsTheItemAPackHoldsAndThePriceTheStoreCharges) {
    struct row {
        const char* name;
        propInfo record;
        const char* num;
        const char* price;
        bool gold;
        bool canBuy;
    };
    // The discount counts in tenths of the price: 50 with discount 8 costs 50 * 8 / 10 = 40. When
    // both prices exist gold wins, so 300 is shown and not 20. Without any price the text is "--"
    // and the buy button is hidden.
    const std::vector<row> rows = {
        {"pack of two", item(29001, "10002:2", {}, 100, {}), "x2", "100", false, true},
        {"discount 8 of 50", item(29002, "", {}, 50, 8), "x1", "40", false, true},
        {"gold first", item(29003, "", 300, 20, {}), "x1", "300", true, true},
        {"no price at all", item(29004, "", {}, {}, {}), "x1", "--", false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        stage s;
        s.store().tables.propInfo[r.record.propId] = r.record;
        auto popup = s.show(loseBuyLayer::create(s.t.app(), r.record.propId));
        EXPECT_EQ(text(popup->ui, "num"), r.num);
        EXPECT_EQ(text(popup->ui, "price"), r.price);
        // The currency icons are compared only for items with a price, as neither currency applies
        // to the others.
        if (r.canBuy) {
            EXPECT_EQ(popup->ui.node("price_gold").isVisible(), r.gold);
            EXPECT_EQ(popup->ui.node("price_diamond").isVisible(), !r.gold);
        }
        EXPECT_EQ(popup->ui.node("but_startgame").isVisible(), r.canBuy);
        // For a pack the popup shows the name and text of the item inside, 10002, and not those of
        // the pack record 29001.
        if (std::string(r.name) == "pack of two") {
            const propInfo* shown = s.store().getPropInfos(10002);
            ASSERT_TRUE(shown);
            EXPECT_EQ(text(popup->ui, "name"), shown->propName);
            EXPECT_EQ(text(popup->ui, "content"), shown->propDesc);
        }
    }
}

TEST(loseBuyLayer, BuyingGoesWithFuncAShortageOpensTheShopAndStays) {
    stage s;
    // A pack and a discount together: the purchase costs 40 diamonds and brings two of item 10002.
    s.store().tables.propInfo[29002] = item(29002, "10002:2", {}, 50, 8);
    s.store().userInfo.diamond = 100;
    int funcs = 0;
    // The answer creates no shop dialog; the request is still recorded and can be read through
    // last().
    s.popups().answer("shopLayer", [](popupRequest&) { return nullptr; });
    auto popup = s.show(loseBuyLayer::create(s.t.app(), 29002));
    popup->func = [&] { ++funcs; };
    ASSERT_TRUE(s.t.tap(popup->ui.find("but_startgame")));
    s.settle();
    EXPECT_EQ(funcs, 1);
    // 100 diamonds less the discounted 40 leave 60.
    EXPECT_EQ(s.store().userInfo.diamond, 60);
    EXPECT_EQ(s.store().getPorpNum(10002) >= 2, true);
    EXPECT_FALSE(s.shown(*popup));

    // 10 diamonds are less than the 40 needed, so this purchase has to fail without touching the
    // balance.
    s.store().userInfo.diamond = 10;
    auto poor = s.show(loseBuyLayer::create(s.t.app(), 29002));
    poor->func = [&] { ++funcs; };
    ASSERT_TRUE(s.t.tap(poor->ui.find("but_startgame")));
    s.settle();
    EXPECT_EQ(funcs, 1);
    EXPECT_TRUE(s.shown(*poor));
    ASSERT_TRUE(s.popups().last("shopLayer"));
    EXPECT_EQ(s.popups().last("shopLayer")->args["page"], 2);
    EXPECT_EQ(s.store().userInfo.diamond, 10);

    ASSERT_TRUE(s.t.tap(poor->ui.find("but_close")));
    s.settle();
    // func runs on closing as well as after a purchase, so the count goes from 1 to 2 although
    // nothing was bought the second time. Code that sets func cannot take the call as proof of a
    // sale.
    EXPECT_EQ(funcs, 2);
    EXPECT_FALSE(s.shown(*poor));
}

TEST(loseBuyLayer, AnUnknownItemOffersNothingAndStillLetsThePlayerOut) {
    stage s;
    int funcs = 0;
    // No record is stored under this id. The popup must still be created, with the buy button
    // hidden and the close button working, or the player would be stuck on it.
    auto popup = s.show(loseBuyLayer::create(s.t.app(), 987654));
    popup->func = [&] { ++funcs; };
    EXPECT_FALSE(popup->ui.node("but_startgame").isVisible());
    ASSERT_TRUE(s.t.tap(popup->ui.find("but_close")));
    s.settle();
    EXPECT_EQ(funcs, 1);
}

// ---- the continue offer ----

std::vector<std::string> visibleStyles(loseStepLayer& p) {
    std::vector<std::string> out;
    for (int i = 1; i <= 9; ++i)
        if (p.ui.node("style" + std::to_string(i)).isVisible()) out.push_back("style" + std::to_string(i));
    if (p.ui.node("style_bg").isVisible()) out.push_back("style_bg");
    return out;
}

TEST(loseStepLayer, EachFormShowsItsGroupsAndTheAwardItemOfTheLevelType) {
    struct row {
        int flag, levelType;
        hostPlatform platform;
        std::vector<std::string> styles;
        long long propid;
    };
    // The flag picks the visible groups, and on ios flag 2 shows style5 and style6 in place of
    // style7. The level type picks the award item: 0 gives 10001, 1 and 3 give 10002, 4 gives
    // 10005.
    const std::vector<row> rows = {
        {1, 0, hostPlatform::desktop, {"style3", "style_bg"}, 10001},
        {2, 0, hostPlatform::desktop, {"style7", "style_bg"}, 10001},
        {2, 1, hostPlatform::ios, {"style5", "style6", "style_bg"}, 10002},
        {3, 3, hostPlatform::desktop, {"style8", "style_bg"}, 10002},
        {4, 4, hostPlatform::desktop, {"style9"}, 10005},
    };
    for (const row& r : rows) {
        // Joins both numbers into one label, so flag 2 with level type 1 is traced as 21.
        SCOPED_TRACE(r.flag * 10 + r.levelType);
        stage s(levelpop::optionsWith(nullptr, r.platform));
        // The store's own platform field is set apart from the stage option, and before create()
        // so that the popup is built with it.
        if (r.platform == hostPlatform::ios) s.store().plantForm = "ios";
        auto popup = s.show(loseStepLayer::create(s.t.app(), r.flag, r.levelType, 3));
        EXPECT_EQ(visibleStyles(*popup), r.styles);
        EXPECT_EQ(popup->propid, r.propid);
        EXPECT_EQ(text(popup->ui, "award_num"), "+1");
        EXPECT_FALSE(popup->ui.node("award_icon").isVisible());
        EXPECT_EQ(popup->ui.node("award_layer").isVisible(), r.flag != 1);
        if (r.platform == hostPlatform::ios) {
            EXPECT_EQ(text(popup->ui, "ios_diamond"), "28");
            EXPECT_EQ(text(popup->ui, "tip_ios_text"), "步数用完了……\n加5步接着玩好不好？");
        }
    }
}

TEST(loseStepLayer, ThePalaceRowIsTheAwardBoardsRowWithAPictureOnEveryTile) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        stage s;
        std::string award;
        // Builds a comma-separated list of id:count pairs. For n = 3 it is "3:1,4:2,10001:3", so
        // each tile has a different count.
        for (int i = 0; i < n; ++i) award += (i ? "," : "") + std::string(i == 0 ? "3" : i == 1 ? "4" : "10001") + ":" + std::to_string(i + 1);
        s.store().tables.ultimateAward[5] = award;
        s.store().tables.ultimateAwardDesc[5] = "Palace five";
        auto popup = s.show(loseStepLayer::create(s.t.app(), 4, 4, 5));
        EXPECT_EQ(text(popup->ui, "tip_text55"), "Palace five");
        eng::Node* temp = popup->ui.find("ultimate_temp");
        ASSERT_TRUE(temp);
        // Exactly one child is expected under the placeholder: the row itself, whose parts are
        // then looked up by name.
        ASSERT_EQ(temp->getChildrenCount(), 1u);
        eng::Node* row = temp->getChildAt(0);
        ASSERT_TRUE(row->findByName("constell_label"));
        EXPECT_EQ(dynamic_cast<eng::Label*>(row->findByName("constell_label"))->getString(), s.store().tipWord(palaceRow::NAME_BASE + 5));
        EXPECT_EQ(row->findByName("bg2")->getColor(), palaceRow::tintOf(5));
        for (const char* hidden : {"stamp", "effect1", "effect2", "black", "award1"}) EXPECT_FALSE(row->findByName(hidden)->isVisible()) << hidden;
        for (int i = 0; i < n; ++i) {
            eng::Node* tile = row->findByName("tile" + std::to_string(i + 1));
            ASSERT_TRUE(tile) << i;
            // The position depends on both the number of tiles and the index, so every row length
            // from 1 to 5 is checked.
            EXPECT_NEAR(tile->getPositionX(), palaceRow::tileX(n, i), 0.01);
            // Diamonds (3) too show a picture beside their count.
            auto* picture = dynamic_cast<eng::Sprite*>(tile->getChildByName("picture"));
            ASSERT_TRUE(picture) << i;
            if (i == 0) {
                EXPECT_EQ(picture->getSpriteFrameName(), "icon_diamond_2.png");
            }
        }
        // One tile past the end must be absent, which catches a row that always builds a fixed
        // number of tiles.
        EXPECT_FALSE(row->findByName("tile" + std::to_string(n + 1)));
    }
}

// The continue against the fake game server: a registered player with 100 diamonds.
struct continueCase : testing::Test {
    fake::FakeGameServer server;
    std::unique_ptr<stage> s;
    int retries = 0, closes = 0;
    std::shared_ptr<loseStepLayer> popup;

    // Can be called repeatedly within one test. The old stage is destroyed before the new one
    // boots, and the popup gets callbacks that add to the shared counters; open() does not reset
    // those counters.
    void open(int levelType, bool registered = true) {
        s.reset();
        s = std::make_unique<stage>(levelpop::optionsWith(&server, hostPlatform::ios));
        s->store().plantForm = "ios";
        // Without a user id the player counts as unregistered, and the popup syncs with the server
        // before it tries to charge.
        if (registered) s->store().userInfo.userId = "u-continue";
        s->store().userInfo.diamond = 100;
        popup = s->show(loseStepLayer::create(s->t.app(), 2, levelType));
        popup->retry = [this] { ++retries; };
        popup->close = [this] { ++closes; };
    }
    // The wait overlay on the popup, also once it shows an outcome after the wait has ended.
    loadingLayer* overlay() {
        for (std::size_t i = 0; i < popup->getChildrenCount(); ++i)
            if (auto* o = dynamic_cast<loadingLayer*>(popup->getChildAt(i))) return o;
        return nullptr;
    }
};

TEST_F(continueCase, ChargedOnTheServerGrantsTheAwardItemThenRetries) {
    for (int levelType : {0, 2}) {
        SCOPED_TRACE(levelType);
        // Must go back to zero for each level type, because the wait below ends as soon as retries
        // is above zero.
        retries = 0;
        // The reply carries the new balance, not the price: 100 - 28 = 72. The reply has to be
        // scripted before the tap that sends the request.
        server.script(sp::endpoint::useDiamond, sp::useDiamondAction::getStepBydiamond, cannedReply::ok({{"diamond", 72}}));
        open(levelType);
        const long long item = levelType == 0 ? 10001 : 10002;
        // Read after open(), because each open() boots a new game with its own stock.
        const long long before = s->store().getPorpNum(item);
        ASSERT_TRUE(s->t.tap(popup->ui.find("but_ios_diamond")));
        EXPECT_TRUE(overlay());
        // The flag marks a running request. It has to be set while the overlay waits and be clear
        // again once the reply has been handled.
        EXPECT_TRUE(s->store().requestURLING);
        ASSERT_TRUE(s->tickUntil([&] { return retries > 0; }));
        s->settle();
        EXPECT_EQ(retries, 1);
        EXPECT_EQ(s->store().userInfo.diamond, 72);
        EXPECT_EQ(s->store().getPorpNum(item), before + 1);
        EXPECT_FALSE(s->store().requestURLING);
        EXPECT_FALSE(s->shown(*popup));
    }
}

TEST_F(continueCase, ARefusalShowsOnTheOverlayAndTheOfferStays) {
    // The server answers here, but with an error code, unlike the HTTP failure in the next test.
    // Neither may charge the player or run retry.
    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::getStepBydiamond, cannedReply::error(2));
    open(0);
    ASSERT_TRUE(s->t.tap(popup->ui.find("but_ios_diamond")));
    // The overlay has to be present as well as finished, so the lambda checks it for null before
    // asking for its outcome.
    ASSERT_TRUE(s->tickUntil([&] { return overlay() && overlay()->showsOutcome(); }));
    EXPECT_EQ(overlay()->loadText().getString(), "连接超时");
    // Enough frames for the overlay to show its text and remove itself, leaving the offer beneath
    // usable.
    s->t.stepFrames(200);
    EXPECT_FALSE(overlay());
    EXPECT_TRUE(s->shown(*popup));
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(s->store().userInfo.diamond, 100);
}

TEST_F(continueCase, ATransferFailureShowsTheStoresTextAndTheOfferStays) {
    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::getStepBydiamond, cannedReply::http(500));
    open(0);
    ASSERT_TRUE(s->t.tap(popup->ui.find("but_ios_diamond")));
    ASSERT_TRUE(s->tickUntil([&] { return overlay() && overlay()->showsOutcome(); }));
    // Only checks that some text is shown, so the wording for transfer failures can change without
    // breaking this test.
    EXPECT_FALSE(overlay()->loadText().getString().empty());
    EXPECT_FALSE(s->store().requestURLING);
    s->t.stepFrames(200);
    EXPECT_TRUE(s->shown(*popup));
    EXPECT_EQ(retries, 0);
}

TEST_F(continueCase, TooFewDiamondsOpenTheShopAndSendNothing) {
    open(0);
    // One short of the price of 28. It is set after open(), which would otherwise put the balance
    // back to 100.
    s->store().userInfo.diamond = 27;
    s->popups().answer("shopLayer", [](popupRequest&) { return nullptr; });
    // Compared again after the tap: an unchanged count proves that the shortage was found locally,
    // with no request sent.
    const auto sent = server.receivedCount();
    ASSERT_TRUE(s->t.tap(popup->ui.find("but_ios_diamond")));
    s->t.stepFrames(10);
    ASSERT_TRUE(s->popups().last("shopLayer"));
    EXPECT_EQ(s->popups().last("shopLayer")->args["page"], 3);
    EXPECT_FALSE(overlay());
    EXPECT_EQ(server.receivedCount(), sent);
    EXPECT_TRUE(s->shown(*popup));
}

TEST_F(continueCase, AnUnregisteredPlayerSyncsFirstAndARevertLeavesTheOfferOpen) {
    server.scriptSync(cannedReply::sync("revert", {{"userId", "u-new"}, {"diamond", 100}}));
    open(0, false);
    ASSERT_TRUE(s->t.tap(popup->ui.find("but_ios_diamond")));
    // Waits for the overlay to go, which ends the sync; the offer must then still be open with no
    // retry run.
    ASSERT_TRUE(s->tickUntil([&] { return !overlay(); }));
    EXPECT_TRUE(s->shown(*popup));
    EXPECT_EQ(retries, 0);
    const auto got = server.received();
    ASSERT_FALSE(got.empty());
    // The first message received must be the sync, since a charge needs a registered player.
    EXPECT_TRUE(got.front().isSync());
}

TEST_F(continueCase, ARevertAsksFirstAndEitherButtonAppliesTheServersCopyBeforeTheOfferGoesOn) {
    for (const char* button : {"but_buy", "but_close"}) {
        SCOPED_TRACE(button);
        // 140 differs from the local 100, so the balance shows whether the server's copy has been
        // applied yet.
        server.scriptSync(cannedReply::sync("revert", {{"userId", "u-new"}, {"diamond", 140}}));
        open(0, false);
        ASSERT_TRUE(s->t.tap(popup->ui.find("but_ios_diamond")));
        tipsLayer* dialog = nullptr;
        // The lambda also stores the dialog it finds, so the pointer is set once the wait
        // succeeds.
        ASSERT_TRUE(s->tickUntil([&] {
            for (const auto& child : popup->getChildren())
                if ((dialog = dynamic_cast<tipsLayer*>(child.get()))) return true;
            return false;
        }));
        EXPECT_FALSE(overlay());
        EXPECT_EQ(dialog->ui.get<eng::Label>("trip_tip_text").getString(), s->store().tipWord(1145));
        EXPECT_EQ(s->store().userInfo.diamond, 100) << "not yet: the player confirms first";
        // Gives the dialog time to finish opening before it is tapped.
        s->t.stepFrames(20);
        ASSERT_TRUE(s->t.tap(dialog->ui.find(button)));
        s->t.stepFrames(30);
        // Both buttons lead here: but_close confirms the server's copy just as but_buy does, and
        // neither goes on to retry by itself.
        EXPECT_EQ(s->store().userInfo.diamond, 140);
        EXPECT_TRUE(s->shown(*popup));
        EXPECT_EQ(retries, 0);
    }
}

TEST_F(continueCase, AReplyAfterTheOfferClosedDoesNothing) {
    // The delay of 300 ms keeps the reply outstanding while the popup is closed below.
    server.script(sp::endpoint::useDiamond, sp::useDiamondAction::getStepBydiamond,
                  cannedReply::ok({{"diamond", 72}}).after(std::chrono::milliseconds(300)));
    open(0);
    ASSERT_TRUE(s->t.tap(popup->ui.find("but_ios_diamond")));
    popup->closeWith(popup->close, false);  // the player leaves while the request runs
    // Closing has to clear the flag at once and not wait for the late reply.
    EXPECT_FALSE(s->store().requestURLING);
    // The result is ignored on purpose of the check: the wait ends when the balance reads 72 or
    // after ten seconds, and only the callbacks are asserted.
    s->tickUntil([&] { return server.receivedCount() > 0 && s->store().userInfo.diamond == 72; });
    s->t.stepFrames(60);
    EXPECT_EQ(retries, 0);
    // The count comes from the player's own closing; the late reply must add neither a second
    // close nor a retry.
    EXPECT_EQ(closes, 1);
}

}  // namespace
