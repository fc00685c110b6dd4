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
