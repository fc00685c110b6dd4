#include <gtest/gtest.h>

#include "app/levelSimulator.h"
#include "levelFixtures.h"

using namespace board;
using namespace leveltest;

// A fan of shots on each goal type: every shot fires, comes to rest, and the score only grows.
TEST(levelSimulator, PlaysEveryLevelTypeFromItsStart) {
    for (LevelType t : {LevelType::TopLine, LevelType::Animals, LevelType::Wheel, LevelType::Bosses}) {
        SCOPED_TRACE(fixtureOf(t));
        auto sim = levelSimulator::create(fixture(t), rowOf(t), 7);
        ASSERT_TRUE(sim) << sim.error().message;
        levelSimulator& s = *sim.value();
        int landed = 0, cleared = 0;
        long long score = 0;
        for (int i = 0; i < 12; ++i) {
            shotReport r = s.shoot(60 + 5 * i);
            ASSERT_TRUE(r.fired);
            EXPECT_TRUE(s.rules().atRest() || r.won);
            EXPECT_GE(r.score, score);
            score = r.score;
            landed += r.landed;
            cleared += r.cleared;
            EXPECT_EQ(r.shotsLeft, 30 - i - 1);
        }
        EXPECT_GT(landed, 6);
        EXPECT_GT(cleared, 0);
    }
}

// Trying a shot on a copy changes nothing, and the copy's answer is what the real shot does.
TEST(levelSimulator, SimulateShotIsTheShotWithoutDoingIt) {
    auto sim = levelSimulator::create(fixture(LevelType::TopLine), rowOf(LevelType::TopLine), 3);
    ASSERT_TRUE(sim);
    levelSimulator& s = *sim.value();
    for (double a : {70.0, 95.0, 120.0, 84.0}) {
        const long long before = s.rules().score;
        const int shots = s.model().shootNum;
        shotReport tried = s.simulateShot(a);
        EXPECT_EQ(s.rules().score, before);
        EXPECT_EQ(s.model().shootNum, shots);
        shotReport real = s.shoot(a);
        EXPECT_EQ(tried.landing, real.landing);
        EXPECT_EQ(tried.cleared, real.cleared);
        EXPECT_EQ(tried.fell, real.fell);
        EXPECT_EQ(tried.score, real.score);
        EXPECT_EQ(tried.pocketsPaid, real.pocketsPaid);
    }
}

// A lightning on a hidden line that cuts loose a bomb: the bomb fires (as in the nested order of
// resolutions), it is not dropped unfired by the firing resolution's second fall test.
TEST(levelSimulator, AnEffectCutLooseByAHiddenLightningStillFires) {
    auto layout = parseLevelLayout(
        R"({"need":11,"fixedList":[[0,0,0,1],[],[],[],[]],"pureRandomList":[],"groudRandomList":[],)"
        R"("specialList":[[8,[4,1]],[9,[0,2]]]})",
        "chain.json", LevelType::TopLine);
    ASSERT_TRUE(layout) << layout.error().message;
    auto sim = levelSimulator::create(layout.value(), rowOf(LevelType::TopLine), 1);
    ASSERT_TRUE(sim) << sim.error().message;
    levelSimulator& s = *sim.value();
    for (int line = 0; line <= 2; ++line) s.model().setLineShown(line, false);
    s.setRecording(true);
    const int before = s.rules().resolutions();
    s.model().requestHitEnd(true, false);  // the lightning (4,1) hangs from nothing: it falls and fires
    s.settle();
    for (const std::string& e : s.events()) {
        EXPECT_NE(e, "fall (0,2)") << "the bomb was dropped unfired";
        EXPECT_NE(e, "fall (4,1)") << "the lightning was dropped unfired";
    }
    // This resolution, the lightning's, and the bomb's: the bomb fired.
    EXPECT_EQ(s.rules().resolutions() - before, 3);
    EXPECT_EQ(s.model().showBubbles().size(), 1u);  // (0,0)
}
