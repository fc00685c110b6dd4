// Score, stars, the goal counter, the endless bar, the goal-reached panel and the fly-ins.
#include "topHud.h"

#include <vector>

#include "app/popupFactory.h"
#include "engine/anim/Armature.h"
#include "engine/platform/Status.h"

using tophud::hud;

namespace {

// Matches part of the name in the whole log of audio calls, so it gives the total since the hud
// was built and not since the last check.
int soundsNamed(hud& h, const std::string& name) {
    int n = 0;
    for (const auto& c : h.t.audio().calls())
        if (c.name.find(name) != std::string::npos) ++n;
    return n;
}

int childrenNamed(eng::Node& parent, const std::string& name) {
    int n = 0;
    for (const auto& c : parent.getChildren())
        if (c->getName() == name) ++n;
    return n;
}

// A cover hides a star, so true in coversLeft means the star still looks unlit. cues counts how
// often the sound of each star was played.
struct starCase {
    const char* what;
    std::vector<std::pair<int, long long>> scores;  // threshold 1..3 plus an offset
    int stars;
    std::array<bool, 3> coversLeft;  // after the fly-ins have landed
    std::array<int, 3> cues;
};

TEST(TopHudScore, StarsLightOnlyAboveEachThreshold) {
    const std::vector<starCase> cases = {
        {"a score equal to the first threshold lights nothing", {{1, 0}}, 0, {true, true, true}, {0, 0, 0}},
        {"one point more lights star 1", {{1, 1}}, 1, {false, true, true}, {1, 0, 0}},
        {"past two thresholds at once: only star 2 flies, star 1's cover stays", {{2, 1}}, 2, {true, false, true}, {0, 1, 0}},
        {"step by step: each star once", {{1, 1}, {1, 50}, {2, 1}, {3, 1}, {3, 5000}}, 3, {false, false, false}, {1, 1, 1}},
    };
    for (const starCase& c : cases) {
        SCOPED_TRACE(c.what);
        hud h(1);
        // Index 0 is only padding, so that k can be used directly as the star's number. For
        // example {2, 1} becomes score2 + 1.
        const long long thresholds[4] = {0, h.top->score1, h.top->score2, h.top->score3};
        long long last = 0;
        // The scores are set one after another with no frame between them, so a star must not be
        // started again while its fly-in is still under way.
        for (const auto& [k, delta] : c.scores) h.top->setScore(last = thresholds[k] + delta);
        // The count follows the score and not the covers: a jump past two thresholds gives 2 stars
        // with only the second cover gone.
        EXPECT_EQ(h.top->starCount, c.stars);
        h.t.stepFrames(240);  // the fly-ins land
        for (int i = 0; i < 3; ++i) EXPECT_EQ(h.top->star[static_cast<size_t>(i)]->isVisible(), c.coversLeft[static_cast<size_t>(i)]) << "star " << i + 1;
        EXPECT_EQ(soundsNamed(h, "xing1"), c.cues[0]);
        EXPECT_EQ(soundsNamed(h, "xing2"), c.cues[1]);
        EXPECT_EQ(soundsNamed(h, "xing3"), c.cues[2]);
        EXPECT_EQ(h.label("number_score").getString(), std::to_string(last));
        EXPECT_EQ(childrenNamed(*h.top, "goal_star"), 0) << "every fly-in removed itself";
    }
}

TEST(TopHudScore, AFiveDigitScoreStaysClearOfTheBarFrame) {
    for (int level : {1, ULTIMATE_LEVEL}) {
        SCOPED_TRACE(level);
        hud h(level);
        h.top->setScore(99999);
        const eng::Rect score = h.label("number_score").getWorldBoundingBox();
        const eng::Rect frame = h.top->uiBar.node("bar_frame").getWorldBoundingBox();
        // An empty box would pass both limits below without proving anything, so the text must
        // have a real width first.
        ASSERT_GT(score.size.width, 0) << "the digits have a size";
        EXPECT_LE(score.origin.x + score.size.width, frame.origin.x - 8) << "room between the digits and the frame";
        EXPECT_GE(score.origin.x, 4) << "and from the screen's edge";
    }
}

TEST(TopHudScore, TheBarFollowsTheScoreUpToTheTopThreshold) {
    hud h(1);
    const levelInfo& info = *h.store().getLevelInfo(1);
    EXPECT_EQ(h.top->score3, info.star3Num);
    const double s3 = static_cast<double>(info.star3Num);
    EXPECT_FALSE(h.visible("bar_grade"));
    h.top->setScore(info.star3Num / 2);
    EXPECT_TRUE(h.visible("bar_grade"));
    // Half the top threshold fills half of the 234 wide bar. The tolerance is there because
    // star3Num / 2 drops the remainder when the number is odd.
    EXPECT_NEAR(h.top->score_bar->getTextureRect().size.width, 117, 0.5);
    h.top->setScore(info.star3Num * 2);
    EXPECT_FLOAT_EQ(h.top->score_bar->getTextureRect().size.width, 234);
    EXPECT_FLOAT_EQ(h.top->score_bar->getTextureRect().size.height, 38);
    // The threshold markers stand where the thresholds fall on the bar.
    EXPECT_NEAR(h.top->uiBar.node("star1").getPosition().x, 21.5 + 225 * static_cast<double>(info.star1Num) / s3, 0.01);
    EXPECT_NEAR(h.top->uiBar.node("star2").getPosition().x, 21.5 + 225 * static_cast<double>(info.star2Num) / s3, 0.01);
}

struct goalCase {
    const char* what;
    int level;  // level 1 is a top-line level, 8 a animal level (bType 2)
    int need, reported;
    const char* text;
};

TEST(TopHudGoal, TheCounterByLevelType) {
    const std::vector<goalCase> cases = {
        {"top line: the host's count", 1, 12, 5, "5/12"},
        {"above the goal: the goal over the goal", 1, 12, 40, "12/12"},
        {"animals: the host's count changes nothing shown", 8, 3, 2, "0/3"},
    };
    for (const goalCase& c : cases) {
        SCOPED_TRACE(c.what);
        hud h(c.level);
        h.top->setLevelNeed(c.need);
        EXPECT_EQ(h.label("number_goal").getString(), "0/" + std::to_string(c.need));
        h.top->setLevelNeedend(c.reported);
        EXPECT_EQ(h.label("number_goal").getString(), c.text);
        // needCount takes the host's number, cut at the goal, even where the text does not show
        // it: the animal level reads "0/3" while needCount is 2.
        EXPECT_EQ(h.top->needCount, std::min(c.need, c.reported));
    }
}

TEST(TopHudGoal, TheGoalIconFollowsTheLevelType) {
    hud h(8);
    EXPECT_TRUE(h.visible("icon2"));
    EXPECT_FALSE(h.visible("icon1"));
    h.top->setLevelType(3);
    EXPECT_TRUE(h.visible("icon4"));
    EXPECT_FALSE(h.visible("icon2"));
}

TEST(TopHudEndless, ProgressStageAndWarning) {
    hud h(10000);
    EXPECT_FALSE(h.visible("bar_grade")) << "hidden until the first score";
    const float org = h.top->progressOrg;
    // Progress set before the first score is kept but does not show the bar. When the score of 5
    // reveals it, the bar stands at half, 117 of 234.
    h.top->setProgress(50);
    EXPECT_FALSE(h.visible("bar_grade"));
    h.top->setScore(5);
    EXPECT_TRUE(h.visible("bar_grade"));
    EXPECT_FLOAT_EQ(h.top->score_bar->getTextureRect().size.width, 117) << "the score leaves the bar alone";
    h.top->setProgress(150);
    EXPECT_FLOAT_EQ(h.top->score_bar->getTextureRect().size.width, 234);
    // The stage marker moves with the end of the bar, so the limit at 100 holds it too: 150 leaves
    // it at the start position plus 234.
    EXPECT_FLOAT_EQ(h.top->uiBar.node("stageLayer").getPosition().x, org + 234);
    h.top->setStage(7);
    EXPECT_EQ(h.label("stage").getString(), "7");
    EXPECT_EQ(h.top->ultimateStage, 7);
    ASSERT_TRUE(h.top->warning);
    EXPECT_FALSE(h.top->warning->isVisible());
    h.top->setUltimateState(3);
    EXPECT_TRUE(h.top->warning->isVisible());
    h.top->setUltimateState(0);
    EXPECT_FALSE(h.top->warning->isVisible());
}

// ---- the goal-reached panel and the goal pieces ----

TEST(TopHudGoalPanel, ComesOncePerLevel) {
    hud h(1);
    h.top->setLevelNeed(8);
    h.top->setScore(4321);
    const size_t before = h.top->getChildren().size();
    h.top->playShowTime();
    h.top->playShowTime();
    // The list is compared whole, so a second playShowTime() that told the host anything again
    // would fail here.
    EXPECT_EQ(h.host->calls, (std::vector<std::string>{"hostSetCanmove(false)", "hostSetshowTimeAniEnd(true)"}));
    ASSERT_TRUE(h.top->score_end_layer);
    EXPECT_EQ(h.top->getChildren().size(), before + 1) << "one panel";
    // No goal piece was ever reported, yet opening the panel brings the counter up to the full 8.
    EXPECT_EQ(h.label("number_goal").getString(), "8/8");
    EXPECT_EQ(h.top->score_end.get<eng::Label>("text_score").getString(), "4321");
    // The open panel follows later scores as well, so points made while it is shown are not lost
    // from its text.
    h.top->setScore(5000);
    EXPECT_EQ(h.top->score_end.get<eng::Label>("text_score").getString(), "5000");
    h.top->runAni(1);
    EXPECT_EQ(h.top->score_end.timelines().current(), "score_jump");
    h.top->runAni(2);
    EXPECT_EQ(h.top->score_end.timelines().current(), "score_jump x2");
    h.t.stepFrames(20);
    ASSERT_TRUE(h.t.tap(&h.top->score_end.node("but_skip")));
    EXPECT_TRUE(h.host->called("hostSkip(0)"));
}

TEST(TopHudGoalPanel, GoalPiecesDecideWhenTheGoalIsReached) {
    {
        SCOPED_TRACE("wheel: the first god ends the level, a second only counts");
        hud h(8);
        // Level 8 is an animal level, so the type is overwritten to get the rules of the wheel.
        h.top->levelType = 2;
        h.top->setLevelNeed(1);
        h.top->saveGod(300, 700);
        h.top->saveGod(320, 700);
        h.t.stepFrames(120);
        // Both pieces are in flight together and both land, so the second arrives when the goal is
        // already reached. It raises needCount to 2 but must not tell the host again.
        EXPECT_EQ(h.host->callsOf("hostSetshowTimeAni("), (std::vector<std::string>{"hostSetshowTimeAni(true)"}));
        EXPECT_TRUE(h.top->showTime);
        EXPECT_EQ(h.top->needCount, 2);
    }
    {
        SCOPED_TRACE("animals: the third of three ends it; a fourth raises the counter");
        hud h(8);
        h.top->setLevelNeed(3);
        // Two of three land first, to show that the counter moves with the pieces that have landed
        // and that the level goes on until the third.
        for (int i = 0; i < 2; ++i) h.top->animalDead(200, 600, 20 + i);
        h.t.stepFrames(120);
        EXPECT_FALSE(h.top->showTime);
        EXPECT_EQ(h.label("number_goal").getString(), "2/3");
        h.top->animalDead(200, 600, 22);
        h.t.stepFrames(120);
        EXPECT_TRUE(h.top->showTime);
        h.top->animalDead(200, 600, 20);
        h.t.stepFrames(120);
        // Counting goes on past the goal here, unlike the count given by the host, which is cut at
        // the goal.
        EXPECT_EQ(h.top->needCount, 4);
        EXPECT_EQ(h.host->callsOf("hostSetshowTimeAni("), (std::vector<std::string>{"hostSetshowTimeAni(true)"}));
        EXPECT_EQ(soundsNamed(h, "zhenj"), 4);
    }
    {
        SCOPED_TRACE("top line: a star that lands while the host's count is complete");
        hud h(1);
        h.top->setLevelNeed(2);
        h.top->setLevelNeedend(1);
        h.top->getTopStar(100, 800);
        h.t.stepFrames(100);
        EXPECT_FALSE(h.top->showTime);
        // On a top-line level the star does not add to the count itself. The first one landed at 1
        // of 2 and changed nothing; this one lands at 2 of 2 and ends the level.
        h.top->setLevelNeedend(2);
        h.top->getTopStar(100, 800);
        h.t.stepFrames(100);
        EXPECT_TRUE(h.top->showTime);
        EXPECT_TRUE(h.host->called("hostSetshowTimeAni(true)"));
        h.t.stepFrames(120);
        EXPECT_EQ(childrenNamed(*h.top, "top_star"), 0);
        EXPECT_EQ(childrenNamed(*h.top, "top_star_end"), 0);
    }
}

TEST(TopHudFlyIns, ShotBonusTipsAndCombos) {
    hud h(1);
    h.top->getStepBubble(300, 900);
    h.t.stepFrames(13);
    // The stars start one after another: one is there after 13 frames and three after 37, and 200
    // frames later all have removed themselves.
    EXPECT_EQ(childrenNamed(*h.top, "top_star"), 1);
    h.t.stepFrames(24);
    EXPECT_EQ(childrenNamed(*h.top, "top_star"), 3);
    h.t.stepFrames(200);
    EXPECT_EQ(childrenNamed(*h.top, "top_star"), 0);

    // Taken once the stars are gone, so the later checks can compare with it to show that the tip
    // and both combo texts cleaned up after themselves.
    const size_t before = h.top->getChildren().size();
    h.top->createTips(250, 200, 500);
    ASSERT_EQ(h.top->getChildren().size(), before + 1);
    eng::Node* holder = h.t.find("label_holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getParent()->getPosition(), (eng::Vec2{200, 500}));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getScale(), 1.0f) << "the host's labels come at full size";
    h.t.stepFrames(31);
    EXPECT_EQ(h.top->getChildren().size(), before);

    h.top->showHits(6);
    h.t.stepFrames(1);
    EXPECT_NE(h.t.find("hit"), nullptr);
    auto* combo = h.t.find<eng::Label>("label");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->getString(), "6");
    EXPECT_EQ(soundsNamed(h, "perfect"), 1);
    h.t.stepFrames(100);
    EXPECT_EQ(h.top->getChildren().size(), before) << "both texts gone after 1.3 s";
}

TEST(TopHudCapture, TheLevelStartPictureGoesToTheHost) {
    {
        SCOPED_TRACE("headless: nothing is written and nothing stored");
        hud h(1);
        h.t.stepFrames(2);
        EXPECT_EQ(h.host->table.shareBackBg, "");
    }
    {
        SCOPED_TRACE("with a renderer: the file's path is kept");
        std::string asked;
        hud h(1, [&](userData&) {});
        h.t.app().screenCapture().setBackend([&](const std::string& path) {
            asked = path;
            return eng::Status::success();
        });
        // A second top layer is made because the hud's own was created before the backend was set.
        // The picture is asked for within the first two frames.
        auto again = mainTopLayer::create(h.t.app());
        h.host->addChild(again, 4);
        h.t.stepFrames(2);
        EXPECT_NE(asked.find("shareBackBg.jpg"), std::string::npos);
        // The host has to get exactly the path that was handed to the backend. The backend here
        // only reports success and writes no file.
        EXPECT_EQ(h.host->table.shareBackBg, asked);
        // The backend holds a reference to the local string, so it is taken out before the block
        // ends.
        h.t.app().screenCapture().setBackend({});
    }
}

TEST(TopHudStory, TheHandLookupIsSafeForItemsWithoutAButton) {
    hud h(3);
    EXPECT_NE(h.top->skillLockNode(3), nullptr);
    EXPECT_TRUE(h.top->skillLockPosition(4).has_value());
    // Numbers without a button, including a negative one, have to give null and an empty position,
    // so a caller must check the result before using it.
    for (int skill : {0, 5, 6, 7, -1}) {
        EXPECT_EQ(h.top->skillLockNode(skill), nullptr) << skill;
        EXPECT_FALSE(h.top->skillLockPosition(skill).has_value());
    }
}

}  // namespace
