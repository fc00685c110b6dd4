// The hub's counters and badges, its small popups (settings, about box, rate prompt), the cover
// and the scenes beside the main road (login, loading, shop and test scenes).
#include "hubFixture.h"

#include "app/badgeWobble.h"
#include "app/idlePulse.h"
#include "app/layers/aboutLayer.h"
#include "app/layers/commentLayer.h"
#include "app/layers/loadingLayer.h"
#include "app/layers/settingLayer.h"
#include "app/layers/tipsLayer.h"
#include "app/layers/tripLoginLayer.h"
#include "app/layers/zOrder.h"
#include "app/scenes/LoginScene.h"
#include "app/scenes/readyLoadingScene.h"
#include "app/scenes/testScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/TimelinePlayer.h"
#include "host/hostLevelScene.h"
#include "support/fakeGameServer.h"

using nlohmann::json;

namespace {

std::string text(MainMenuScene* hub, const char* name) { return hub->ui_main_layer.get<eng::Label>(name).getString(); }
bool visible(MainMenuScene* hub, const char* name) { return hub->ui_main_layer.node(name).isVisible(); }
// Reads the record back from the key-value store rather than from the live userData, so a check on
// it shows that a change was saved and not just made in memory.
json stored(hubtest::hubApp& h) { return json::parse(h.t.keyValues().get("userInfo")); }

// Returns null when the popup did not open. The ASSERT macros only work in functions returning
// void, so the caller has to check the result before using it.
settingLayer* openSettings(hubtest::hubApp& h) {
    EXPECT_TRUE(h.tapButton("but_setting"));
    h.t.stepFrames(2);
    return dynamic_cast<settingLayer*>(h.hub()->getChildByName("settingLayer"));
}

}  // namespace

// ---- counters and badges ----

TEST(HubCounters, StarsEnergyGoldAndDiamondsFollowTheRecord) {
    hubtest::hubApp h;
    ::userData& u = h.t.store();
    u.userInfo.levelData[1] = 3;
    u.userInfo.levelData[2] = 2;
    u.userInfo.coin = 1234;
    u.userInfo.diamond = 56;
    u.userInfo.eng = 17;
    u.userInfo.updateEngTime = u.now();
    // The fields above are written directly into the record, so the view is refreshed by hand to
    // pick them up.
    h.hub()->updateShowView();
    // Levels 1 and 2 hold 3 + 2 = 5 stars, set against the first tier's target of 15.
    EXPECT_EQ(text(h.hub(), "star_text"), "5/15");
    EXPECT_EQ(text(h.hub(), "eng_text"), "17");
    EXPECT_EQ(text(h.hub(), "coin_text"), "1234");
    EXPECT_EQ(text(h.hub(), "diamond_text"), "56");
    EXPECT_TRUE(visible(h.hub(), "max_eng_text"));
    EXPECT_FALSE(visible(h.hub(), "infinitude_text"));

    // Every tier claimed: the target reads 1000 and no badge shows.
    u.userInfo.starId = 999;
    h.hub()->updateShowView();
    EXPECT_EQ(text(h.hub(), "star_text"), "5/1000");
    EXPECT_FALSE(visible(h.hub(), "star_red_tip"));
}

TEST(HubCounters, TheUnlimitedHourHidesTheNumberAndBlinksUntilItIsOver) {
    hubtest::hubApp h;
    ::userData& u = h.t.store();
    u.setSignEngPower();
    h.hub()->updateShowView();
    eng::Node* group = h.hub()->ui_main_layer.node("btn_eng_layer").getParent();
    EXPECT_FALSE(visible(h.hub(), "eng_text"));
    EXPECT_FALSE(visible(h.hub(), "max_eng_text"));
    EXPECT_TRUE(visible(h.hub(), "infinitude_text"));
    h.hub()->updateShowView();  // one blink loop at a time
    // The second refresh came while the blink was running; a refresh that started another loop
    // would leave two actions here.
    EXPECT_EQ(group->getNumberOfRunningActions(), 1u);

    // One second past the hour of 3600, so the unlimited time has run out.
    h.t.clock().advance(3601);
    h.hub()->updateShowView();
    EXPECT_TRUE(visible(h.hub(), "eng_text"));
    EXPECT_FALSE(visible(h.hub(), "infinitude_text"));
    EXPECT_EQ(group->getNumberOfRunningActions(), 0u);
    // The blink can be stopped while the group is in its hidden phase, so ending it must also make
    // the group visible again.
    EXPECT_TRUE(group->isVisible());
}

TEST(HubCounters, BadgesWobbleWhileSomethingWaitsAndARefreshKeepsOneWobble) {
    hubtest::hubApp h;
    ::userData& u = h.t.store();
    for (int level = 1; level <= 6; ++level) u.userInfo.levelData[level] = 3;  // 18 stars, tier 1 needs 15
    // With no sign-in date, the daily badge has something waiting.
    u.userInfo.signDate.reset();
    h.hub()->updateShowView();
    // The repeated refresh is deliberate: the star icon must still have a single running action
    // afterwards.
    h.hub()->updateShowView();
    eng::Node& star = h.hub()->ui_main_layer.node("star_icon");
    EXPECT_TRUE(visible(h.hub(), "star_red_tip"));
    EXPECT_TRUE(isBadgeWobbling(star));
    EXPECT_EQ(star.getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(isBadgeWobbling(h.hub()->ui_main_layer.node("icon_12_gong")));
    EXPECT_TRUE(isBadgeWobbling(h.hub()->ui_main_layer.node("daily_layer")));

    // Signed in today (by the server's clock): the sign-in badge rests.
    u.serverTime = u.now();
    u.userInfo.signDate = u.now();
    u.userInfo.starId = 2;  // the next tier needs more stars
    h.hub()->updateShowView();
    EXPECT_FALSE(isBadgeWobbling(h.hub()->ui_main_layer.node("daily_layer")));
    EXPECT_FALSE(isBadgeWobbling(star));
    EXPECT_FALSE(visible(h.hub(), "star_red_tip"));
    // Stopping in the middle of a turn must not leave the icon tilted.
    EXPECT_EQ(star.getRotation(), 0.0f);
}

TEST(HubCounters, MailBadgeAndTheDiamondEventFollowTheSync) {
    for (int flag : {0, 1}) {
        hubtest::hubOptions o;
        // The flags are set before the hub is built, so the badges must be right on its first
        // showing, with no refresh called from the test. The flag is captured by value because the
        // function runs later, inside the hubApp constructor.
        o.prepare = [flag](::userData& u) {
            u.mailTip = flag;
            u.consumeStatus = flag;
        };
        hubtest::hubApp h(std::move(o));
        EXPECT_EQ(visible(h.hub(), "mail_red_tip"), flag == 1);
        EXPECT_EQ(visible(h.hub(), "ranking_layer"), flag == 1);
    }
}

TEST(HubCounters, TheLayoutsGroupsAreShownAndHiddenByName) {
    hubtest::hubApp h;
    for (const char* hidden : {"invite_layer", "gift2_layer", "sale_layer", "rmb_gift_layer", "promo_layer", "gift_but_layer",
                               "qa_layer", "affiche_layer", "notice_layer", "seven_day_layer", "sys_close_layer"})
        EXPECT_FALSE(visible(h.hub(), hidden)) << hidden;
    for (const char* shown : {"daily_layer", "case_layer", "infinite_layer", "turntable_layer", "setting_layer",
                              "pack_layer", "friend_layer", "mail_layer"})
        EXPECT_TRUE(visible(h.hub(), shown)) << shown;
    // The month card stands 50 left of and 60 below the hidden gift group.
    eng::Node& spot = h.hub()->ui_main_layer.node("gift_but_layer");
    // The button is looked up in the card's own layout, and its parent is the group that gets
    // placed. The shared parent is checked first, because the two positions can only be compared
    // in the same coordinates.
    eng::Node* card = h.hub()->ui_maps_card.find("but_month_card")->getParent();
    EXPECT_EQ(card->getParent(), spot.getParent());
    EXPECT_EQ(card->getPosition().x, spot.getPosition().x - 50);
    EXPECT_EQ(card->getPosition().y, spot.getPosition().y - 60);
    // Menu music starts with the hub.
    EXPECT_GE(h.t.audio().count("playMusic", "game_xg.mp3"), 1);
}

TEST(HubHelpers, WobbleTurnsInFifthsOfASecondAndPulsePlaysEveryOneOrTwoSeconds) {
    test::TestApp app;
    auto scene = app.runScene();
    auto node = eng::Node::create();
    scene->addChild(node);
    // A fixed seed makes the random waits the same on every run.
    eng::Random random(7);
    badgeWobble(*node, random);
    // The second call on the same node must not stack another action on the first.
    badgeWobble(*node, random);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // After the wait (at most 2 s) and one turn the node stands at -15 degrees.
    bool turned = false;
    // At 60 frames a second the longest wait is 120 frames and the turn takes 12, so 200 frames
    // leave room to spare. The limit of -14.9 allows for rounding just short of -15.
    for (int i = 0; i < 200 && !turned; ++i) {
        app.stepFrames(1);
        turned = node->getRotation() <= -14.9f;
    }
    EXPECT_TRUE(turned);
    // Seven turns later it is upright again and a new round waits.
    app.stepFrames(6 * 12 + 2);
    EXPECT_NEAR(node->getRotation(), 0.0f, 0.01f);
    EXPECT_TRUE(isBadgeWobbling(*node));
    stopBadgeWobble(*node);
    EXPECT_FALSE(isBadgeWobbling(*node));

    // The pulse: each play comes 1 or 2 s after the last, for the node's life.
    eng::ui::LayoutOwner owner("ui_maps_pop_anim");
    auto pulse = owner.load("ui_maps_pop_anim");
    scene->addChild(pulse);
    // The pulse gets the shared timelines of the same owner whose isPlaying is polled below, so
    // the loop observes the very timeline that the pulse starts.
    idlePulse(*pulse, owner.sharedTimelines(), "loop", 0.2, random);
    int plays = 0, last = 0, tick = 0;
    bool wasPlaying = false;
    // Runs for 720 frames, which is 12 seconds.
    for (; tick < 60 * 12; ++tick) {
        app.stepFrames(1);
        const bool playing = owner.timelines().isPlaying();
        // Only the change from resting to playing counts as a new play; otherwise each frame of a
        // running timeline would be counted.
        if (playing && !wasPlaying) {
            // The first play has no earlier one to measure from, so gaps are checked from the
            // second on.
            if (plays > 0) {
                // A wait of one second is 60 frames, less one for rounding at the frame edge.
                EXPECT_GE(tick - last, 60 - 1);
                EXPECT_LE(tick - last, 120 + 13);  // the wait, the tween and the timeline
            }
            ++plays;
            last = tick;
        }
        wasPlaying = playing;
    }
    // The longest allowed gap is 133 frames, which fits five times into 720, so four plays is a
    // cautious lower limit.
    EXPECT_GE(plays, 4);
    pulse->removeFromParent();
    // The pulse is scheduled on the node under this name and must go when the node leaves the
    // scene, or it would go on playing a removed layout.
    EXPECT_FALSE(pulse->isScheduled("idlePulse"));
}

// ---- settings, about box, rate prompt ----

TEST(HubSettings, TogglesAreStoredAndShown) {
    hubtest::hubApp h;
    settingLayer* s = openSettings(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getLocalZOrder(), zOrder::FEATURE_DIALOG);
    EXPECT_FALSE(s->ui.node("sound_off").isVisible());
    for (const char* hidden : {"push_on_text", "push_off_text", "user_id_text", "nick_name_text", "account_group",
                               "bind_group", "feedback_group", "version_group", "logout_caption"})
        EXPECT_FALSE(s->ui.node(hidden).isVisible()) << hidden;
    ASSERT_NE(s->ui.node("exit_group").getChildByName("exit_text"), nullptr);

    // Sound off: no click. Sound on: a click.
    h.t.audio().clearCalls();
    ASSERT_TRUE(h.t.tap(s->ui.find("btn_sound")));
    // The click follows the new setting, not the old one: the tap that turns sound off is silent
    // and the tap that turns it on is heard.
    EXPECT_EQ(h.touchCues(), 0);
    EXPECT_FALSE(stored(h)["sound"]);
    EXPECT_TRUE(s->ui.node("sound_off").isVisible());
    ASSERT_TRUE(h.t.tap(s->ui.find("btn_sound")));
    EXPECT_EQ(h.touchCues(), 1);
    EXPECT_TRUE(stored(h)["sound"]);

    // Music off silences the menu music at once; on starts it again.
    h.t.audio().clearCalls();
    ASSERT_TRUE(h.t.tap(s->ui.find("btn_music")));
    EXPECT_EQ(h.t.audio().count("stopMusic"), 1);
    EXPECT_FALSE(stored(h)["music"]);
    ASSERT_TRUE(h.t.tap(s->ui.find("btn_music")));
    EXPECT_EQ(h.t.audio().count("playMusic", "game_xg.mp3"), 1);
    EXPECT_TRUE(stored(h)["music"]);

    // Push: stored with the other two, and its text shows from the first toggle on.
    ASSERT_TRUE(h.t.tap(s->ui.find("but_push")));
    EXPECT_FALSE(stored(h)["push"]);
    // Storing one switch must leave the others as they were.
    EXPECT_TRUE(stored(h)["sound"]);
    EXPECT_TRUE(s->ui.node("push_off_text").isVisible());
    EXPECT_FALSE(s->ui.node("push_on_text").isVisible());
    ASSERT_TRUE(h.t.tap(s->ui.find("but_push")));
    EXPECT_TRUE(stored(h)["push"]);
    EXPECT_TRUE(s->ui.node("push_on_text").isVisible());

    // The about box opens on the popup and goes with it.
    ASSERT_TRUE(h.t.tap(s->ui.find("but_about")));
    h.t.stepFrames(2);
    // The about box is a child of the settings popup, not of the hub, so it is looked up there.
    auto* about = dynamic_cast<aboutLayer*>(s->getChildByName("aboutLayer"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->getLocalZOrder(), 5);
    EXPECT_EQ(about->ui.get<eng::Label>("content_text").getString(), aboutLayer::productText());
    ASSERT_TRUE(h.t.tap(about->ui.find("but_buy")));
    // The popup is not expected to vanish at once; the 30 frames give it time to close.
    h.t.stepFrames(30);
    EXPECT_EQ(s->getChildByName("aboutLayer"), nullptr);

    ASSERT_TRUE(h.t.tap(s->ui.find("but_sys_close")));
    h.t.stepFrames(30);
    EXPECT_EQ(h.hub()->getChildByName("settingLayer"), nullptr);
}

TEST(HubSettings, ExitStoresTheRecordFirstAndEndsAtTheEndOfTheFrame) {
    // The exit is the same on both platforms except for the last check: the analytics plugin is
    // stopped on Android only.
    for (hostPlatform platform : {hostPlatform::android, hostPlatform::ios}) {
        hubtest::hubOptions o;
        o.game.platform = platform;
        hubtest::hubApp h(std::move(o));
        settingLayer* s = openSettings(h);
        ASSERT_NE(s, nullptr);
        h.t.store().userInfo.headPos = 33;  // changed in place, not yet stored
        // Drops the calls made while booting and opening the popup, leaving only those of the
        // exit.
        h.t.app().host().clearCalls();
        eng::Node* exit = s->ui.find("but_logout");
        ASSERT_NE(exit, nullptr);
        const eng::Vec2 at{exit->getWorldBoundingBox().midX(), exit->getWorldBoundingBox().midY()};
        // Queued touches are not handled until the director steps, so the game has not ended at
        // the check below. Press and release are then both handled within that single step.
        h.t.director().queueTouch(eng::TouchPhase::Began, 0, at);
        h.t.director().queueTouch(eng::TouchPhase::Ended, 0, at);
        EXPECT_FALSE(h.t.director().isEnded());
        h.t.director().step();
        // The whole tick ran; the game ends only after it.
        EXPECT_TRUE(h.t.app().quitRequested());
        EXPECT_TRUE(h.t.director().isEnded());
        // The new headPos was only in memory until now, so finding 33 in the store shows that the
        // exit saved the record.
        EXPECT_EQ(stored(h)["headPos"], 33);
        EXPECT_EQ(h.t.app().adPlugin().count("analytics", "stop"), platform == hostPlatform::android ? 1 : 0);
    }
}

TEST(HubRatePrompt, GoGrantsOnePotionAndSkipGrantsNothing) {
    // One row for each button: the potions it should add and the number of times the host should
    // be asked to open the rating.
    struct rateCase {
        const char* button;
        long long potions;
        int grades;
    };
    for (const rateCase& c : {rateCase{"but_go", 1, 1}, rateCase{"but_skip", 0, 0}}) {
        hubtest::hubApp h;
        // The fixture answers this popup with nothing, so the answer is removed to let the real
        // prompt open.
        h.popups().clearAnswer("commentLayer");
        int closed = 0;
        popupSlots slots;
        slots.closed = [&] { ++closed; };
        // The shared pointer keeps the prompt alive after it leaves the hub, which makes the
        // second press further down a valid call.
        auto prompt = std::dynamic_pointer_cast<commentLayer>(
            h.popups().open("commentLayer", *h.hub(), zOrder::FEATURE_DIALOG, json::object(), slots));
        ASSERT_NE(prompt, nullptr);
        h.t.stepFrames(2);
        // The stock is compared before and after, so the test does not depend on how many potions
        // a new record holds.
        const long long before = h.t.store().getPorpNum(50002);
        h.t.app().host().clearCalls();
        ASSERT_TRUE(h.t.tap(prompt->ui.find(c.button)));
        h.t.stepFrames(30);
        // A second press (a late double tap) does nothing.
        if (std::string(c.button) == "but_go")
            prompt->ok();
        else
            prompt->close();
        EXPECT_EQ(h.t.store().getPorpNum(50002) - before, c.potions);
        EXPECT_EQ(h.t.app().host().countCalls("gradeMyapp"), c.grades);
        // The second press must not run the slot again, or whatever waits for the prompt to close
        // would go on twice.
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(prompt->getParent(), nullptr);
        if (c.potions) {
            // The potion has to be in the stored record as well as in memory.
            EXPECT_EQ(json::parse(h.t.keyValues().get("userInfo"))["userProp"]["50002"]["propNum"], before + 1);
        }
    }
}

// ---- cover and the scenes beside the main road ----

TEST(CoverScene, LettersStand44ApartAtAQuarterOfTheHeightAndTheCoverFillsTheScreen) {
    // One tall and one wider frame, so that the positions and the stretched cover are checked for
    // two different shapes.
    for (eng::Size frame : {eng::Size{640, 1136}, eng::Size{768, 1024}}) {
        test::GameTestOptions o;
        o.frame = frame;
        test::GameTestApp t(std::move(o));
        // No scene is set here: the cover is the first scene after boot, and its row of letters is
        // there straight away.
        eng::Node* row = t.find("loadingLetterRow");
        ASSERT_NE(row, nullptr);
        const eng::Size visible = t.director().getVisibleSize();
        ASSERT_EQ(row->getChildrenCount(), 10u);
        for (int k = 0; k < 10; ++k) {
            const eng::Node* letter = row->getChildren()[static_cast<std::size_t>(k)].get();
            // With a visible width of 640 the first letter is at 320 - 154 = 166 and the tenth at
            // 166 + 396 = 562.
            EXPECT_FLOAT_EQ(letter->getPosition().x, visible.width / 2 - 154 + 44 * k);
            EXPECT_FLOAT_EQ(letter->getPosition().y, visible.height / 4);
        }
        eng::Node* cover = t.find("cover");
        ASSERT_NE(cover, nullptr);
        const eng::Size picture = cover->getContentSize();
        // A picture that was not loaded has no size, and then there is no scale to check. The two
        // axes are scaled separately, so the cover may be stretched out of proportion.
        if (picture.width > 0) {
            EXPECT_FLOAT_EQ(cover->getScaleX() * picture.width, visible.width);
            EXPECT_FLOAT_EQ(cover->getScaleY() * picture.height, visible.height);
        }
        // 0.2 s later the hub.
        t.stepFrames(11);
        EXPECT_EQ(t.find("MainMenuScene"), nullptr);
        t.stepFrames(2);
        EXPECT_NE(t.find("MainMenuScene"), nullptr);
    }
}

TEST(LoginScene, OfflineShowsTheNoConnectionTextAndEntersTheHub) {
    hubtest::hubApp h;
    auto login = LoginScene::create(h.t.app());
    h.t.director().replaceScene(login);
    h.t.stepFrames(1);
    EXPECT_EQ(h.recorded("instarGame"), 1);
    // The connection is cut after the login scene has appeared but before the press, so the press
    // is what meets the missing network.
    h.t.app().network().setInternetAvailable(false);
    ASSERT_TRUE(h.t.tap(login->ui_login_layer.find("but_start")));
    // Both ids are recorded during the tap itself, before another frame has run.
    EXPECT_EQ(h.recorded("requestServer"), 1);
    EXPECT_EQ(h.recorded("inMainGame"), 1);
    EXPECT_FALSE(h.t.store().requestURLING);  // the hook never outlives the login's use of it
    // The change of scene takes effect on the next frame, so the hub is looked for only after a
    // step.
    h.t.stepFrames(1);
    EXPECT_NE(h.hub(), nullptr);
}

TEST(LoginScene, AWaitingServerCopyAsksAndEitherButtonEntersTheHubWithIt) {
    for (const char* button : {"but_buy", "but_close"}) {
        // Declared before the app so that it is destroyed after it, and the app never outlives the
        // server it talks to.
        fake::FakeGameServer server;
        hubtest::hubOptions o;
        o.game.gameServer = server.settings();
        hubtest::hubApp h(std::move(o));
        // The server's copy starts from the player's own stored record, so it has all the usual
        // fields. The coin count of 777 then tells the two copies apart.
        json record = json::parse(h.t.keyValues().get("userInfo"));
        record["userId"] = "p7";
        record["coin"] = 777;
        // The reply has to be in place before the login button is pressed, since the press starts
        // the sync.
        server.scriptSync(fake::cannedReply::sync("revert", record));
        auto login = LoginScene::create(h.t.app());
        h.t.director().replaceScene(login);
        h.t.stepFrames(1);
        ASSERT_TRUE(h.t.tap(login->ui_login_layer.find("but_start")));
        tipsLayer* dialog = nullptr;
        // The reply comes over a real socket, so the test waits for the dialog instead of counting
        // frames. The search also leaves the dialog that it found in the outer pointer, for the
        // lines below.
        ASSERT_TRUE(h.tickUntil([&] {
            for (const auto& child : login->getChildren())
                if ((dialog = dynamic_cast<tipsLayer*>(child.get()))) return true;
            return false;
        }));
        EXPECT_EQ(dialog->ui.get<eng::Label>("trip_tip_text").getString(), h.t.store().tipWord(1145));
        ASSERT_TRUE(h.t.tap(dialog->ui.find(button)));
        h.t.stepFrames(2);
        // The server's record is taken over whichever button was pressed; the dialog offers no way
        // to refuse it.
        EXPECT_EQ(h.t.store().userInfo.coin, 777);
        EXPECT_NE(h.hub(), nullptr);
    }
}

TEST(LoginScene, TheGuestNoticeStartsTheGameOrClosesAndLeavesTheLoginAsItWas) {
    hubtest::hubApp h;
    auto login = LoginScene::create(h.t.app());
    h.t.director().replaceScene(login);
    h.t.stepFrames(31);  // the buttons have risen into place
    ASSERT_TRUE(h.t.tap(login->ui_login_layer.find("trip_button")));
    // The notice is added to the login's layout node, not to the scene itself.
    auto* notice = dynamic_cast<tripLoginLayer*>(login->layout->getChildByName("tripLoginLayer"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), 100);
    ASSERT_TRUE(h.t.tap(notice->ui.find("but_close")));
    h.t.stepFrames(30);
    EXPECT_EQ(login->layout->getChildByName("tripLoginLayer"), nullptr);
    EXPECT_EQ(h.t.runningScene(), login.get());

    // Pressing the button again shows that closing the notice left the login usable.
    ASSERT_TRUE(h.t.tap(login->ui_login_layer.find("trip_button")));
    // The first notice has been removed, so the pointer is fetched anew rather than reused.
    notice = dynamic_cast<tripLoginLayer*>(login->layout->getChildByName("tripLoginLayer"));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(h.t.tap(notice->ui.find("but_startgame")));
    h.t.stepFrames(1);
    EXPECT_NE(h.hub(), nullptr);
}

TEST(ReadyLoadingScene, ShowsTheCaptionAndStartsTheHostLevelASecondLater) {
    hubtest::hubApp h;
    // The loading scene takes the level to start from the store, so it is set before the scene is
    // created.
    h.t.store().curLevel = 42;
    auto loading = readyLoadingScene::create(h.t.app());
    h.t.director().replaceScene(loading);
    h.t.stepFrames(1);
    eng::Node* row = h.t.find("loadingLetterRow");
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->getChildren()[0]->getPosition().y, h.t.director().getVisibleSize().height / 2);
    // With the step before it this makes 56 frames, just short of the 60 in a second, so loading
    // must still be showing. The next 8 bring it to 64, and the level must then be running.
    h.t.stepFrames(55);
    EXPECT_EQ(h.t.director().getRunningScene(), loading.get());
    h.t.stepFrames(8);
    auto* host = dynamic_cast<hostLevelScene*>(h.t.director().getRunningScene());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->level, 42);
}

TEST(ReadyLoadingScene, ALevelThatCannotBeBuiltLeadsBackToTheHub) {
    hubtest::hubApp h;
    // No level can be built for this number, so the start fails once the second is over.
    h.t.store().curLevel = 4242;
    h.t.director().replaceScene(readyLoadingScene::create(h.t.app()));
    // The wait takes 60 frames; the other 10 leave time for the failed start and the change back
    // to the hub.
    h.t.stepFrames(70);
    EXPECT_NE(h.hub(), nullptr);
}

TEST(OtherScenes, TheShopSceneOpensPageOneAndTheTestSceneTogglesTheResultLayout) {
    hubtest::hubApp h;
    h.t.director().replaceScene(tempScene::create(h.t.app()));
    h.t.stepFrames(1);
    // The fixture answers the shop popup, so nothing opens and only the recorded request can be
    // checked.
    ASSERT_EQ(h.popups().count("shopLayer"), 1);
    EXPECT_EQ(h.popups().last("shopLayer")->args["page"], 1);

    auto test = testScene::create();
    h.t.director().replaceScene(test);
    h.t.stepFrames(1);
    EXPECT_TRUE(test->flag);
    // A true flag means the next touch adds the layout. Touch 0 adds it and clears the flag, touch
    // 1 removes it and sets the flag, and touch 2 adds it again, so the layout is present after
    // even touches and the flag is true after odd ones.
    for (int touch = 0; touch < 3; ++touch) {
        h.t.touch(eng::TouchPhase::Began, 320, 300);
        h.t.touch(eng::TouchPhase::Ended, 320, 300);
        EXPECT_EQ(test->getChildByName("ui_win") != nullptr, touch % 2 == 0);
        EXPECT_EQ(test->flag, touch % 2 == 1);
    }
}
