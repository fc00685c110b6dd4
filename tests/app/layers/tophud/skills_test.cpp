// The item buttons' counts, free uses and presses, and the endless items' 60 s.
#include "topHud.h"

#include <map>
#include <optional>
#include <vector>

#include "app/popupFactory.h"
#include "engine/scene/ProgressTimer.h"

using tophud::hud;

namespace {

// One level start and the counts it must give. In `counts`, -1 stands for no entry and no free
// use, while 0 means an entry exists but holds nothing.
struct countCase {
    const char* what;
    int level;
    int played;  // levelData: -1 first play
    // Keys are item ids as text. The test turns them into numbers with stoll, so a key that is not
    // numeric would throw.
    std::map<std::string, long long> owned;
    // 0 leaves the privilege unset.
    int privilege;
    std::array<int, 4> counts;
    const char* createdEntry;  // an entry the layer had to create, or null
};

TEST(TopHudSkillCounts, OwnedPlusFreeUsesOrMinusOne) {
    // A count is owned plus free: on level 7, 2 owned and 1 free give 3. The first-play gift can
    // depend on stock, so level 6 with 1 fire ball owned stays at 1. A privilege and a level gift
    // for the same item do not add up either: privilege 2 on level 21 gives 1.
    const std::vector<countCase> cases = {
        {"nothing owned, no free use: every button offers a purchase", 3, -1, {}, 0, {-1, -1, -1, -1}, nullptr},
        {"level 6 first play with a fire ball owned: no free use", 6, -1, {{"10001", 1}}, 0, {1, -1, -1, -1}, nullptr},
        {"level 6 first play with none: one free, the entry made at 0", 6, -1, {}, 0, {1, -1, -1, -1}, "10001"},
        {"level 6 replayed: no free use", 6, 2, {}, 0, {-1, -1, -1, -1}, nullptr},
        {"privilege 2 on level 21's first play: one free fire ball, not two", 21, -1, {}, 2, {1, -1, -1, -1}, "10001"},
        {"level 7 first play: a free ice arrow on top of the owned ones", 7, -1, {{"10002", 2}}, 0, {-1, 3, -1, -1}, nullptr},
        {"level 44 first play with ice arrows owned: none free", 44, -1, {{"10002", 3}}, 0, {-1, 3, -1, -1}, nullptr},
        {"level 20 first play: a free wand", 20, -1, {}, 0, {-1, -1, 1, -1}, "10003"},
        {"privilege 3 and level 10's first play: one free falling star", 10, -1, {}, 3, {-1, -1, -1, 1}, "10004"},
        {"privilege 4: a free wand on any level", 30, 1, {{"10003", 2}}, 4, {-1, -1, 3, -1}, nullptr},
        {"an owned entry at 0 counts 0, not -1", 3, 1, {{"10004", 0}}, 0, {-1, -1, -1, 0}, nullptr},
    };
    for (const countCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda shapes the player data before the layer is created, because the layer works
        // out its counts from that data. Each row boots its own game, so nothing carries over to
        // the next row.
        hud h(c.level, [&](userData& s) {
            tophud::setPlayed(s, c.level, c.played);
            for (const auto& [id, n] : c.owned) s.userInfo.userProp[id] = {std::stoll(id), n};
            if (c.privilege) tophud::setPrivilege(s, c.privilege);
        });
        userData& s = h.store();
        EXPECT_EQ((std::array<int, 4>{s.skill1Count, s.skill2Count, s.skill3Count, s.skill4Count}), c.counts);
        // The buy mark covers both 0 and -1, and the count label holds the raw number even then,
        // "-1" included.
        for (int n = 1; n <= 4; ++n) {
            const std::string k = std::to_string(n);
            const int count = c.counts[static_cast<size_t>(n - 1)];
            EXPECT_EQ(h.visible("skill" + k + "_label"), count > 0) << "badge " << n;
            EXPECT_EQ(h.visible("skill" + k + "_buy_label"), count <= 0) << "buy mark " << n;
            EXPECT_FALSE(h.visible("skill" + k + "_lock"));
            EXPECT_EQ(h.label("skill" + k + "_count").getString(), std::to_string(count));
        }
        // Presence is checked separately, so the 0 below is known to come from an entry that
        // exists. Rows with null skip this block.
        if (c.createdEntry) {
            ASSERT_TRUE(s.getUserProp().count(c.createdEntry));
            EXPECT_EQ(s.getPorpNum(c.createdEntry), 0);
        }
        EXPECT_EQ(h.top->freeRetryCount, 1) << "every normal level gives one free retry";
    }
}

// An endless item without an entry counts 0, where the four normal buttons would show -1.
TEST(TopHudSkillCounts, EndlessShowsItsTwoItemsAndNoFreeRetry) {
    hud h(10000, [](userData& s) { s.userInfo.userProp["10005"] = {10005, 2}; });
    userData& s = h.store();
    EXPECT_EQ(s.skill5Count, 2);
    EXPECT_EQ(s.skill6Count, 0);
    EXPECT_TRUE(h.visible("skill5_label"));
    EXPECT_TRUE(h.visible("skill6_buy_label"));
    EXPECT_EQ(h.top->freeRetryCount, 0);
    EXPECT_EQ(h.top->levelType, 4);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(h.visible("icon" + std::to_string(i)));
}

// ---- presses ----

struct pressCase {
    const char* what;
    std::array<int, 4> owned;  // 0: no entry
    // Runs after `canMove` is set to true and before the press, so a case can take play away
    // again.
    std::function<void(mainTopLayer&)> before;
    int button;
    // Compared as a whole list, so an extra call or a different order fails the case. An empty
    // list means the press was ignored.
    std::vector<std::string> hostCalls;  // the host calls the press makes
    bool buyDialog;
};

TEST(TopHudSkillPresses, RefusedArmedOrBuying) {
    // Builds a step that sets one state flag directly through a member pointer, without going
    // through that button's own press.
    auto armed = [](bool mainTopLayer::*state) { return [state](mainTopLayer& t) { t.*state = true; }; };
    const std::vector<pressCase> cases = {
        {"fire ball arms", {1, 0, 0, 0}, {}, 1, {"onSkill(1)"}, false},
        {"fire ball while the ice arrow is armed: ignored", {1, 1, 0, 0}, armed(&mainTopLayer::skill2state), 1, {}, false},
        {"ice arrow arms", {0, 2, 0, 0}, {}, 2, {"onSkill(2)"}, false},
        {"ice arrow while the fire ball is armed: ignored", {1, 1, 0, 0}, armed(&mainTopLayer::skill1state), 2, {}, false},
        {"wand while the ice arrow is armed: ignored", {0, 1, 1, 0}, armed(&mainTopLayer::skill2state), 3, {}, false},
        {"wand arms with its strip", {0, 0, 1, 0}, {}, 3, {"onSkill(3)"}, false},
        {"falling star acts at once", {0, 0, 0, 1}, {}, 4, {"useSkill(4)"}, false},
        {"no play allowed: ignored", {1, 1, 1, 1}, [](mainTopLayer& t) { t.canMove = false; }, 4, {}, false},
        {"empty fire ball: the buy dialog, play stopped", {0, 0, 0, 0}, {}, 1, {"hostSetCanmove(false)"}, true},
        {"empty falling star: the buy dialog", {0, 0, 0, 0}, {}, 4, {"hostSetCanmove(false)"}, true},
        {"empty but armed elsewhere: still ignored", {0, 0, 0, 0}, armed(&mainTopLayer::skill1state), 2, {}, false},
    };
    for (const pressCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A 0 in `owned` adds no entry at all, so that button starts at -1 on this level and its
        // press leads to the buy dialog.
        hud h(3, [&](userData& s) {
            for (int n = 1; n <= 4; ++n)
                if (int k = c.owned[static_cast<size_t>(n - 1)]) s.userInfo.userProp[std::to_string(10000 + n)] = {10000 + n, k};
        });
        int dialogs = 0;
        // Answers in place of the real dialog and returns no node. The item id follows from the
        // button: button 4 must ask for 10004.
        h.t.app().popups().answer("confirmShopLayer", [&](popupRequest& r) {
            ++dialogs;
            EXPECT_EQ(r.args.value("propId", 0), 10000 + c.button);
            EXPECT_TRUE(r.args.value("notShow", false)) << "the automatic form";
            EXPECT_EQ(r.z, 11);
            return std::shared_ptr<eng::Node>();
        });
        // The wand's press opens this strip; the other buttons do not need the answer.
        h.t.app().popups().answer("useSkillLayer", [](popupRequest&) { return std::shared_ptr<eng::Node>(); });
        h.top->canMove = true;
        if (c.before) c.before(*h.top);
        // Drops the calls made while the HUD was set up, leaving only those of the press.
        h.host->calls.clear();
        switch (c.button) {
            case 1: h.top->onSkill1(); break;
            case 2: h.top->onSkill2(); break;
            case 3: h.top->onSkill3(); break;
            default: h.top->onSkill4(); break;
        }
        EXPECT_EQ(h.host->calls, c.hostCalls);
        EXPECT_EQ(dialogs, c.buyDialog ? 1 : 0);
        // The answered dialog never reports back, so play is still stopped here.
        if (c.buyDialog) {
            EXPECT_FALSE(h.top->canMove);
        }
    }
}

// Arming and disarming send the host the same call, so the host sees `onSkill(1)` twice. The stock
// stays at 2 because only `useSkill1`, the report of a shot, spends anything.
TEST(TopHudSkillPresses, FireBallTwiceArmsThenDisarmsAndSpendsNothing) {
    hud h(3, [](userData& s) { s.userInfo.userProp["10001"] = {10001, 2}; });
    h.top->canMove = true;
    h.top->onSkill1();
    EXPECT_TRUE(h.top->skill1state);
    h.top->onSkill1();
    EXPECT_FALSE(h.top->skill1state);
    EXPECT_EQ(h.host->callsOf("onSkill"), (std::vector<std::string>{"onSkill(1)", "onSkill(1)"}));
    EXPECT_EQ(h.store().getPorpNum("10001"), 2);
}

TEST(TopHudSkillPresses, AFreeUseIsSpentBeforeTheInventory) {
    hud h(6, [](userData& s) { tophud::setPlayed(s, 6, -1); });
    // The 1 comes wholly from the free use, since nothing is owned.
    ASSERT_EQ(h.store().skill1Count, 1);
    h.top->canMove = true;
    h.top->onSkill1();
    h.top->useSkill1();  // the host: the armed ball was shot
    EXPECT_EQ(h.top->freeSkill1, 0);
    EXPECT_EQ(h.store().getPorpNum("10001"), 0);
    // The free use is gone and the entry made at 0 remains, so the count ends at 0 and not at -1.
    EXPECT_EQ(h.store().skill1Count, 0);
    EXPECT_TRUE(h.visible("skill1_buy_label"));
    EXPECT_FALSE(h.top->skill1state);
}

TEST(TopHudSkillPresses, DelayedStateClearsAndTheWandCancel) {
    hud h(3, [](userData& s) {
        s.userInfo.userProp["10002"] = {10002, 1};
        s.userInfo.userProp["10003"] = {10003, 1};
    });
    // Keeps the strip's callbacks so that the test can cancel it by hand later.
    popupSlots strip;
    h.t.app().popups().answer("useSkillLayer", [&](popupRequest& r) {
        strip = r.slots;
        return std::shared_ptr<eng::Node>();
    });
    h.top->canMove = true;
    h.top->onSkill2();
    h.top->useSkill2();
    EXPECT_TRUE(h.top->skill2state) << "the ice arrow stays in use a second";
    // 60 ticks make one second; the extra tick takes the check past the moment the state clears.
    h.t.stepFrames(61);
    EXPECT_FALSE(h.top->skill2state);
    EXPECT_EQ(h.store().getPorpNum("10002"), 0);

    h.top->onSkill3();
    // Stops the test here if the strip handed over no callback, before the next line calls it.
    ASSERT_TRUE(strip.close);
    strip.close();  // cancel
    EXPECT_TRUE(h.host->called("useSkillCancel(3)"));
    EXPECT_FALSE(h.top->skill3state);
    EXPECT_EQ(h.store().getPorpNum("10003"), 1) << "a cancel spends nothing";
}

// Each report gives play back and redraws from the stored amount. With 1 stored, two reports still
// show 1, though the host hears `hostSetCanmove(true)` twice.
TEST(TopHudSkillPresses, TheBuyDialogMayReportMoreThanOnce) {
    hud h(3);
    popupSlots dialog;
    h.t.app().popups().answer("confirmShopLayer", [&](popupRequest& r) {
        dialog = r.slots;
        return std::shared_ptr<eng::Node>();
    });
    h.top->canMove = true;
    h.top->onSkill4();
    ASSERT_TRUE(dialog.updateView);
    // Writes the purchase straight into the store, as the answered dialog sells nothing itself.
    h.store().userInfo.userProp["10004"] = {10004, 1};  // bought
    dialog.updateView();
    dialog.updateView();
    EXPECT_TRUE(h.top->canMove);
    EXPECT_EQ(h.store().skill4Count, 1) << "a second report redraws, it does not count twice";
    EXPECT_EQ(h.label("skill4_count").getString(), "1");
    EXPECT_EQ(h.host->callsOf("hostSetCanmove"),
              (std::vector<std::string>{"hostSetCanmove(false)", "hostSetCanmove(true)", "hostSetCanmove(true)"}));
}

TEST(TopHudSkillPresses, NothingOnSaleDoesNotLeaveThePlayerStopped) {
    // With the item table empty there is nothing to offer, so the press must end with play allowed
    // again instead of waiting for a dialog.
    hud h(3, [](userData& s) { s.tables.propInfo.clear(); });
    h.top->canMove = true;
    h.top->onSkill1();
    EXPECT_TRUE(h.top->canMove);
    EXPECT_TRUE(h.host->called("hostSetCanmove(true)"));
}

// ---- the endless items' 60 s ----

TEST(TopHudEndlessSkills, SixtySecondsOfFixedTicksThenOff) {
    hud h(10000, [](userData& s) {
        s.userInfo.userProp["10005"] = {10005, 1};
        s.userInfo.userProp["10006"] = {10006, 1};
    });
    ASSERT_NE(h.top->skill5Ani, nullptr);
    ASSERT_NE(h.top->skill6Ani, nullptr);
    ASSERT_TRUE(h.top->skill5cd);
    h.top->canMove = true;
    h.top->onSkill5();
    EXPECT_TRUE(h.store().skillEnable[0]);
    EXPECT_TRUE(h.host->called("hostSetSkillEnable(true,false,false)"));
    // An endless item is spent at the press, unlike the fire ball, which is spent when it is shot.
    EXPECT_EQ(h.store().getPorpNum("10005"), 0);
    EXPECT_EQ(h.top->skill5Ani->current(), "Default Timeline copy");
    // 30 * 60 ticks are 30 s, half of the minute, hence the 50 percent checked below.
    h.t.stepFrames(30 * 60);
    h.top->onSkill6();  // the eidolon starts half-way through the magma ball
    // Cleared after the second item starts, so the list checked at the end holds only the call
    // that switches the first one off.
    h.host->calls.clear();
    h.top->onSkill5();  // still running: ignored
    EXPECT_TRUE(h.host->calls.empty());
    EXPECT_NEAR(h.top->skill5cd->getPercentage(), 50, 0.1);

    // 1800 + 1799 = 3599 ticks, one short of the 3600 that make 60 s. The next single tick must
    // end it, which leaves no room for drift in the countdown.
    h.t.stepFrames(30 * 60 - 1);
    EXPECT_TRUE(h.store().skillEnable[0]) << "one tick short of 60 s";
    h.t.stepFrames(1);
    EXPECT_FALSE(h.store().skillEnable[0]);
    EXPECT_TRUE(h.store().skillEnable[1]);
    // One call carries the state of all the flags, so ending the first item must still report the
    // second as on.
    EXPECT_EQ(h.host->callsOf("hostSetSkillEnable"), (std::vector<std::string>{"hostSetSkillEnable(false,true,false)"}));
    EXPECT_EQ(h.top->skill5cd->getPercentage(), 0);
    EXPECT_EQ(h.top->skill5Ani->current(), "Default Timeline");
    EXPECT_EQ(h.top->cd5, 0);

    // The second item started 30 s later, so it needs these further 1800 ticks to complete its own
    // minute.
    h.t.stepFrames(30 * 60);
    EXPECT_FALSE(h.store().skillEnable[1]);
    EXPECT_EQ(h.top->skill6Ani->current(), "Default Timeline");
}

TEST(TopHudEndlessSkills, StoppedUpdateHoldsTheTimeAndAnEmptyOneBuysWithThePause) {
    hud h(10000, [](userData& s) { s.userInfo.userProp["10006"] = {10006, 1}; });
    int dialogs = 0;
    h.t.app().popups().answer("confirmShopLayer", [&](popupRequest&) {
        ++dialogs;
        return std::shared_ptr<eng::Node>();
    });
    h.top->canMove = true;
    h.top->onSkill6();
    h.top->unscheduleUpdate();  // what the pause menu does
    // Two seconds pass for the scene, yet the countdown stays at 60 because it moves only in the
    // layer's update.
    h.t.stepFrames(120);
    EXPECT_EQ(h.top->cd6, 60);
    h.top->scheduleUpdate();
    h.t.stepFrames(60);
    // Once update is scheduled again, 60 ticks take exactly one second off, with a small tolerance
    // for the summed fractions.
    EXPECT_NEAR(h.top->cd6, 59, 1e-6);

    h.top->onSkill5();  // none owned
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(h.top->canMove);
}

TEST(TopHudEndlessSkills, AReviveRenewsTheMagmaBall) {
    hud h(10000);
    h.top->renewMagmaBall();
    EXPECT_TRUE(h.store().skillEnable[0]);
    // Ten seconds run off, leaving 50. The second renewal sets the time back to 60 and does not
    // add to it, which would give 110.
    h.t.stepFrames(600);
    h.top->renewMagmaBall();
    EXPECT_EQ(h.top->cd5, 60);
    EXPECT_EQ(h.top->skill5cd->getPercentage(), 100);
}

TEST(TopHudEndlessSkills, AReviveUnderABoosterMagmaBallOnlyGivesItAMinute) {
    // Lit by the ready popup's booster: on, with no minute of its own running.
    hud h(10000, [](userData& s) { s.skillEnable[0] = true; });
    // Cleared so that a repeated enable call from the renewal would show up.
    h.host->calls.clear();
    h.top->renewMagmaBall();
    EXPECT_EQ(h.top->cd5, 60);
    EXPECT_EQ(h.host->callsOf("hostSetSkillEnable").size(), 0u) << "the host knows it burns";
    // 61 s, one second past the minute. Without a countdown from the renewal, the flag set in the
    // setup would stay on.
    h.t.stepFrames(60 * 61);
    EXPECT_FALSE(h.store().skillEnable[0]) << "the minute from the revive ends it";
}

// ---- through the touch dispatcher ----

TEST(TopHudSkillPresses, APlayerTapsTheButtons) {
    hud h(3, [](userData& s) {
        s.userInfo.userProp["10001"] = {10001, 1};
        s.userInfo.userProp["10003"] = {10003, 1};
        // Pays for the falling star bought at the end.
        s.userInfo.diamond = 500;
    });
    h.top->canMove = true;
    ASSERT_TRUE(h.t.tap(&h.top->uiBar.node("but_skill_01")));
    EXPECT_TRUE(h.host->called("onSkill(1)"));
    ASSERT_TRUE(h.t.tap(&h.top->uiBar.node("but_skill_01")));
    EXPECT_FALSE(h.top->skill1state) << "the second tap disarms";

    ASSERT_TRUE(h.t.tap(&h.top->uiBar.node("but_skill_03")));
    EXPECT_TRUE(h.host->called("onSkill(3)"));
    // No popup is answered by the test here, so the real strip is built and gets some frames
    // before its button is looked up.
    h.t.stepFrames(20);
    eng::Node* ok = h.t.find("trip_button");
    ASSERT_NE(ok, nullptr) << "the wand's confirm strip";
    ASSERT_TRUE(h.t.tap(ok));
    EXPECT_TRUE(h.host->called("useSkill(3)"));
    EXPECT_EQ(h.store().getPorpNum("10003"), 0);
    // Two seconds and one tick, longer than the ice arrow's single second.
    h.t.stepFrames(121);
    EXPECT_FALSE(h.top->skill3state);

    // An empty falling star buys one unit at once and gives play back.
    const double diamonds = h.store().userInfo.diamond;
    ASSERT_TRUE(h.t.tap(&h.top->uiBar.node("but_skill_04")));
    EXPECT_FALSE(h.top->canMove);
    // Gives the purchase time to finish; play was still stopped right after the tap.
    h.t.stepFrames(60);
    EXPECT_EQ(h.store().getPorpNum("10004"), 1);
    // Only a drop is checked, so the test does not depend on the item's price.
    EXPECT_LT(h.store().userInfo.diamond, diamonds);
    EXPECT_TRUE(h.top->canMove);
    EXPECT_TRUE(h.visible("skill4_label"));
    EXPECT_EQ(h.label("skill4_count").getString(), "1");
}

}  // namespace
