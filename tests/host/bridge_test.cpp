// The HUD bridge of MyApp: every forwarder with no HUD is ignored and noted once; the player
// data answers work without one.
#include <gtest/gtest.h>

#include <functional>

#include "app/layers/mainTopLayer.h"
#include "app/userData/constants.h"
#include "engine/scene/Scene.h"
#include "support/GameTestApp.h"

namespace {

// One forwarder of MyApp. `name` has to match the key under which hudMisses() notes a call that
// found no HUD, since the test looks it up by that name.
struct forwarder {
    const char* name;
    std::function<void(MyApp&)> call;
};

// Built on the first call and kept. The lambdas capture nothing and take the app as an argument,
// so the table can be used with any app. A new forwarder that notes its misses needs a row here to
// be covered.
const std::vector<forwarder>& forwarders() {
    static const std::vector<forwarder> table{
        {"setShootNum", [](MyApp& a) { a.setShootNum(3); }},
        {"setRedShootNumVisible", [](MyApp& a) { a.setRedShootNumVisible(false); }},
        {"setAimVisible", [](MyApp& a) { a.setAimVisible(true); }},
        {"setAimAngle", [](MyApp& a) { a.setAimAngle(30); }},
        {"rolePlay", [](MyApp& a) { a.rolePlay("hit2"); }},
        {"petPlay", [](MyApp& a) { a.petPlay("stand"); }},
        {"setFever", [](MyApp& a) { a.setFever(true); }},
        {"showSpringScore", [](MyApp& a) { a.showSpringScore(true); }},
        {"setLastBubble", [](MyApp& a) { a.setLastBubble(2); }},
        {"setSlience", [](MyApp& a) { a.setSlience(1); }},
        {"setScore", [](MyApp& a) { a.setScore(1200); }},
        {"setLevelNeed", [](MyApp& a) { a.setLevelNeed(5); }},
        {"setLevelNeedend", [](MyApp& a) { a.setLevelNeedend(2); }},
        {"setLevelType", [](MyApp& a) { a.setLevelType(1); }},
        {"setProgress", [](MyApp& a) { a.setProgress(40); }},
        {"setStage", [](MyApp& a) { a.setStage(3); }},
        {"setUltimateState", [](MyApp& a) { a.setUltimateState(3); }},
        {"playShowTime", [](MyApp& a) { a.playShowTime(); }},
        {"showStory2", [](MyApp& a) { a.showStory2(); }},
        {"showAddStep", [](MyApp& a) { a.showAddStep(); }},
        {"angelBubbleFirstEnd", [](MyApp& a) { a.angelBubbleFirstEnd(); }},
        {"showStory4", [](MyApp& a) { a.showStory4(); }},
        {"touchEnd", [](MyApp& a) { a.touchEnd(); }},
        {"useSkill1", [](MyApp& a) { a.useSkill1(); }},
        {"useSkill2", [](MyApp& a) { a.useSkill2(); }},
        {"getTopStar", [](MyApp& a) { a.getTopStar(100, 200); }},
        {"saveGod", [](MyApp& a) { a.saveGod(100, 200); }},
        {"animalDead", [](MyApp& a) { a.animalDead(100, 200, 21); }},
        {"showHits", [](MyApp& a) { a.showHits(4); }},
        {"getStepBubble", [](MyApp& a) { a.getStepBubble(100, 200); }},
        {"createTips", [](MyApp& a) { a.createTips(50, 100, 200); }},
        {"runAni", [](MyApp& a) { a.runAni(1); }},
        {"showGameOver", [](MyApp& a) { a.showGameOver(); }},
        {"showGameWin", [](MyApp& a) { a.showGameWin(); }},
        {"showUltimateAward", [](MyApp& a) { a.showUltimateAward(2); }},
        {"showUltimateWinLayer", [](MyApp& a) { a.showUltimateWinLayer(); }},
    };
    return table;
}

}  // namespace

TEST(HudBridge, EveryForwarderWithNoHudIsIgnoredAndNotedOnce) {
    test::GameTestApp t;
    MyApp& app = t.app();
    // The test is about an app without a HUD, so it stops if there is one.
    ASSERT_FALSE(app.hasHud());
    for (const forwarder& f : forwarders()) {
        SCOPED_TRACE(f.name);
        f.call(app);
        // The second call must leave the notes as they are: one entry for each name.
        f.call(app);
        EXPECT_EQ(app.hudMisses().count(f.name), 1u);
    }
    // Each name in the table was found above, so an equal size means that no forwarder noted a
    // miss under some other name as well.
    EXPECT_EQ(app.hudMisses().size(), forwarders().size());
}

TEST(HudBridge, LossCountAndBoostersComeFromThePlayerData) {
    test::GameTestApp t;
    MyApp& app = t.app();
    t.store().userInfo.levelLoseCount[7] = 4;
    t.store().curLevel = 7;
    // The argument is 123, but the answer is the count of level 7: the current level in the player
    // data decides, not the number passed in.
    EXPECT_EQ(app.getLevelLoseCount(123), 4);
    t.store().curLevel = ULTIMATE_LEVEL;
    EXPECT_EQ(app.getLevelLoseCount(), 0) << "the endless run has no loss count";
    // A mixed pattern, so an answer with the slots swapped round or all alike would fail.
    t.store().skillEnable = {true, false, true};
    EXPECT_EQ(app.getSkillEnable(), (std::array<bool, 3>{true, false, true}));
}

TEST(HudBridge, BackToTheHubDropsTheHudAndTheEndlessBackgroundHook) {
    test::GameTestApp t;
    MyApp& app = t.app();
    int paused = 0;
    // Stands in for the pause hook of an endless run and counts its calls; `paused` staying at 0
    // is what the end of the test looks for.
    t.store().back_delegate = [&paused] { ++paused; };
    ASSERT_TRUE(app.runMainScene(1));
    // One frame is stepped after each scene call, so that the change of scene has taken place
    // before the next step.
    t.stepFrames(1);
    app.runMainMenuScene();
    t.stepFrames(1);
    EXPECT_FALSE(app.hasHud());
    // Going to the background is where a hook left over from the run would be called. On the hub
    // there is nothing to pause.
    app.onEnterBackground();
    EXPECT_EQ(paused, 0);
}

TEST(HudBridge, TheForwardersReachTheTopHudOnceItIsAdded) {
    test::GameTestApp t;
    MyApp& app = t.app();
    // An empty scene is put in place and stepped once, so that it is the running scene when
    // addUILayer adds the layers to it.
    t.director().replaceScene(eng::Scene::create());
    t.stepFrames(1);
    app.addUILayer();
    // The app holds the layer under a more general type. The cast gives access to its fields, and
    // the ASSERT stops the test if the layer is missing or of another type.
    auto* top = dynamic_cast<mainTopLayer*>(app.topLayer.get());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getParent(), t.director().getRunningScene());
    EXPECT_EQ(top->getLocalZOrder(), 4);
    // A call on the app paired with a look at the field it should change in the layer, so a
    // forwarder that calls the wrong method is caught.
    struct testCase {
        const char* name;
        std::function<void()> call;
        std::function<bool()> reached;
    };
    const testCase cases[] = {
        {"setScore", [&] { app.setScore(1234); }, [&] { return top->score == 1234; }},
        {"setLevelNeed", [&] { app.setLevelNeed(6); }, [&] { return top->levelNeed == 6; }},
        {"setStage", [&] { app.setStage(5); }, [&] { return top->ultimateStage == 5; }},
        {"setLastBubble", [&] { app.setLastBubble(3); }, [&] { return top->lastBubble == 3; }},
        {"setSlience", [&] { app.setSlience(2); }, [&] { return top->silence == 2; }},
        {"playShowTime", [&] { app.playShowTime(); }, [&] { return top->showTime; }},
    };
    for (const testCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_TRUE(c.reached());
        // A call that reached the HUD must not be noted as a miss. It also means that setScore
        // starts from 0 for the check at the end.
        EXPECT_EQ(app.hudMisses().count(c.name), 0u);
    }
    // The layer going takes the bridge's reference with it: calls are ignored again.
    top->removeFromParent();
    // `top` is a plain pointer and does not keep the layer alive, so nothing after this point uses
    // it.
    t.stepFrames(1);
    EXPECT_FALSE(app.topLayer);
    app.setScore(5);
    // The first miss of setScore in this app, noted because the layer it reached before is gone.
    EXPECT_EQ(app.hudMisses().count("setScore"), 1u);
}
