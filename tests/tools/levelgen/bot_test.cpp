// The level bot on shipped levels with fixed seeds, played on the game's own level simulator: a
// strong check that the layouts, the level rules, the board core and the bot agree. Each level below is one the calibration says the
// bot wins within the level's own shots for these seeds; a change to any of them shows here.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "simulatorPlay.h"
#include "bot.h"
#include "generate.h"
#include "calibrate.h"
#include "rows.h"

namespace {

using namespace levelgen;
using board::LevelType;

const std::string kRoot = LEVELGEN_SOURCE_ROOT;

struct Shipped {
    board::levelLayout layout;
    LevelType type;
    int level;
    int steps;
    int fricNum;
};

Shipped shipped(int level) {
    std::ifstream in(kRoot + "/res/config/levelConfig.json");
    auto rows = nlohmann::json::parse(in);
    const auto& row = rows.at(static_cast<std::size_t>(level - 1));
    EXPECT_EQ(row["bId"].get<int>(), 10000 + level);
    auto type = *board::levelTypeFromBType(row["bType"].get<int>());
    std::ifstream f(kRoot + "/res/LevelData/" + row["mapId"].get<std::string>());
    std::stringstream text;
    text << f.rdbuf();
    auto layout = board::parseLevelLayout(text.str(), row["mapId"].get<std::string>(), type);
    EXPECT_TRUE(layout.ok());
    return {layout.ok() ? layout.value() : board::levelLayout{}, type, level, row["initStepNum"].get<int>(),
            row["fricNum"].get<int>()};
}

TEST(LevelBot, WinsFixedLevelsWithinTheirShots) {
    // The aiming tutorial, and the first level of each goal type and of two kinds.
    struct Case {
        int level;
        std::uint64_t seed;
    };
    const Case cases[] = {{1, 1}, {1, 2}, {8, 3}, {15, 4}, {22, 5}, {10, 6}, {40, 7}};
    for (const Case& c : cases) {
        Shipped s = shipped(c.level);
        auto play = simulatorPlay::start(s.layout, s.type, s.level, s.steps, s.fricNum, c.seed);
        ASSERT_TRUE(play.ok()) << play.error().message;
        levelBot bot;
        GameResult r = playToEnd(*play.value(), bot);
        EXPECT_TRUE(r.won) << "level " << c.level << " seed " << c.seed << ": lost after " << r.shotsUsed << " shots";
        EXPECT_LE(r.shotsUsed, s.steps) << c.level;
        EXPECT_GT(r.score, 0) << c.level;
        EXPECT_GT(bot.shotsEvaluated(), r.shotsUsed) << "the bot tries shots before it fires";
    }
}

TEST(LevelBot, SameSeedSameGame) {
    Shipped s = shipped(12);
    GameResult a, b;
    for (GameResult* r : {&a, &b}) {
        auto play = simulatorPlay::start(s.layout, s.type, s.level, s.steps, s.fricNum, 99);
        ASSERT_TRUE(play.ok());
        levelBot bot;
        *r = playToEnd(*play.value(), bot);
    }
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.shotsUsed, b.shotsUsed);
    EXPECT_EQ(a.score, b.score);
}

TEST(LevelBot, TrialLeavesTheLevelAlone) {
    Shipped s = shipped(14);
    auto made = simulatorPlay::start(s.layout, s.type, s.level, s.steps, s.fricNum, 5);
    ASSERT_TRUE(made.ok());
    simulatorPlay& play = *made.value();
    std::size_t bubbles = play.model().showBubbles().size();
    int front = play.model().waitBubbles.front()->id;
    for (double a = 20; a < 170; a += 15) {
        ShotOutcome o = play.trial(a, true);
        EXPECT_TRUE(o.fired);
    }
    EXPECT_EQ(play.model().showBubbles().size(), bubbles);
    EXPECT_EQ(play.model().waitBubbles.front()->id, front);
    EXPECT_EQ(play.shotsUsed(), 0);
    // A trial and the real shot at the same angle land on the same cell.
    ShotOutcome t = play.trial(80, false);
    ShotOutcome o = play.shoot(80);
    EXPECT_EQ(t.landing, o.landing);
    EXPECT_EQ(t.landed, o.landed);
    EXPECT_EQ(play.shotsUsed(), 1);
}

TEST(LevelBot, LandingKeysGroupEqualShots) {
    Shipped s = shipped(20);
    auto made = simulatorPlay::start(s.layout, s.type, s.level, s.steps, s.fricNum, 8);
    ASSERT_TRUE(made.ok());
    simulatorPlay& play = *made.value();
    // Neighbouring angles with one key land on one cell; the trace follows the real flight.
    int checked = 0;
    for (double a = 30; a < 150; a += 2) {
        if (play.landingKey(a) != play.landingKey(a + 2)) continue;
        ShotOutcome x = play.trial(a, false), y = play.trial(a + 2, false);
        EXPECT_EQ(x.landing, y.landing) << a;
        EXPECT_EQ(x.cleared, y.cleared) << a;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace

namespace {

using namespace levelgen;

TEST(LevelBot, TrialShotsAgreeWithRealShotsOnTheBoard) {
    // A trial lets balls leave at once and returns when the board has settled; what it says of
    // the board must be what the real shot then does, on every goal type.
    for (int level : {14, 22, 30, 37}) {
        Shipped s = shipped(level);
        auto made = simulatorPlay::start(s.layout, s.type, s.level, s.steps, s.fricNum, 11);
        ASSERT_TRUE(made.ok()) << made.error().message;
        simulatorPlay& play = *made.value();
        for (double a : {35.0, 70.0, 90.0, 118.0, 150.0}) {
            if (play.over()) break;
            ShotOutcome t = play.trial(a, false);
            ShotOutcome o = play.shoot(a);
            SCOPED_TRACE("level " + std::to_string(level) + " angle " + std::to_string(a));
            EXPECT_EQ(t.landed, o.landed);
            EXPECT_EQ(t.landing, o.landing);
            EXPECT_EQ(t.cleared, o.cleared);
            EXPECT_EQ(t.fell, o.fell);
            EXPECT_EQ(t.goalDone, o.goalDone);
            EXPECT_EQ(t.linesAfter, o.linesAfter);
            EXPECT_LE(t.score, o.score) << "a trial pays no pockets";
        }
    }
}

TEST(LevelBot, EveryShippedLevelIsWonOftenEnoughByTheBot) {
    std::ifstream in(kRoot + "/" + std::string(kCalibrationFile));
    auto rows = nlohmann::json::parse(in);
    ASSERT_EQ(rows.size(), 180u);
    for (const auto& row : rows) {
        const int level = row["level"].get<int>();
        const double wins = row["measured"]["wins"].get<double>();
        EXPECT_GE(wins, level == 1 ? 1.0 : 0.6) << "level " << level;
    }
}

}  // namespace
