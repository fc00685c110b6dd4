#include <gtest/gtest.h>

#include "levelScene.h"

using namespace board;
using namespace leveltest;

namespace {

std::vector<std::string> stepsOf(const MainScene& s) { return s.introLog; }

}  // namespace

// A boss level not yet won, with all three boosters: every step runs in its order, the boss
// flies in before the step plus, and play starts at the end.
TEST(introChain, BossLevelNotYetWonWithAllBoosters) {
    test::GameTestApp app(withFixture(LevelType::Bosses));
    app.store().skillEnable = {true, true, true};
    app.store().userInfo.levelData[levelOf(LevelType::Bosses)] = -1;
    ASSERT_TRUE(app.openLevel(levelOf(LevelType::Bosses), 4));
    ASSERT_TRUE(waitForPlay(app));
    MainScene& s = *app.levelScene();
    const std::vector<std::string> expect{
        "EnterMoveEnd", "showStory2", "showStory2End", "showLevelAnmation", "LevelAnmationEnd",
        "showWaitBubbleAppear", "showWaitBubbleAppearEnd", "showHelp", "helpEnd", "showBossFirstEnter",
        "showBossFirstEnterEnd", "showAddStep", "showAddStepEnd", "angelBubbleFirst", "angelBubbleFirstEnd",
        "showStory4", "showStory4End", "showItemGuide", "showItemGuideEnd"};
    EXPECT_EQ(stepsOf(s), expect);
    EXPECT_FALSE(s.rules().bossMoving) << "the boss is in place";
    const levelInfo* info = app.store().getLevelInfo(levelOf(LevelType::Bosses));
    EXPECT_EQ(s.model().shootNum, info->initStepNum + 3) << "the step plus adds three shots";
    EXPECT_EQ(s.model().waitBubbles.front()->id, bubbleIdTable::LAVA) << "the magma ball loads lava first";
    EXPECT_GE(app.app().popups().count("goalInfoLayer"), 1);
}

// A replay of a won level shows neither story but still the goal and the help.
TEST(introChain, AReplayOfAWonLevelSkipsTheStories) {
    test::GameTestApp app(withFixture(LevelType::TopLine));
    app.store().userInfo.levelData[1] = 3;
    ASSERT_TRUE(app.openLevel(1, 4));
    ASSERT_TRUE(waitForPlay(app));
    EXPECT_EQ(app.app().popups().count("talkLayer"), 0);
    EXPECT_EQ(app.app().popups().count("goalInfoLayer"), 1);
    const auto& log = app.levelScene()->introLog;
    EXPECT_NE(std::find(log.begin(), log.end(), "showLevel1Guide"), log.end()) << "level 1 shows how to aim";
}
