/*
 * Checks what a win leaves in the stored player record, first by calling MainScene::saveWin on a
 * table of earlier records, then by playing level 1 to its win and letting the result flow save
 * it. Both tests read the record back from the key-value store as JSON, so they see what was
 * written and not just what is in memory. The played level runs beside a simulator on the same
 * seed, which picks each aim.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/levelSimulator.h"
#include "support/shotPicker.h"
#include "levelScene.h"

using namespace board;
using namespace leveltest;

namespace {

/// The stored player record, as the key-value store holds it now.
nlohmann::json storedRecord(test::GameTestApp& app) {
    // With exceptions off, unreadable text gives a discarded value that is not an object, so a
    // caller can assert on it instead of catching.
    return nlohmann::json::parse(app.keyValues().get("userInfo"), nullptr, false);
}

}  // namespace

TEST(showGameWin, SavesStarsScoreAndTheNextLevelAtOnce) {
    // In levelData -1 marks an open level without a win, and 0 or more its best stars. A first
    // clear raises the next level from -2 to -1; a replay keeps the better result, so 1 star and
    // 100 points leave a stored 3 and 1200 alone.
    struct Case {
        const char* what;
        int level, dataBefore, nextBefore;
        long long scoreBefore;
        int stars;
        long long score;
        bool first;
        int dataAfter, nextAfter;
        long long scoreAfter;
    } cases[] = {
        {"first clear with no star", 5, -1, -2, 0, 0, 300, true, 0, -1, 300},
        {"replay, better", 5, 2, -1, 900, 3, 1200, false, 3, -1, 1200},
        {"replay, worse", 5, 3, -1, 1200, 1, 100, false, 3, -1, 1200},
        {"the last level", 180, -1, 0, 0, 2, 500, true, 2, 0, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameTestApp app;
        userInfo& rec = app.store().userInfo;
        rec.levelData[c.level] = c.dataBefore;
        if (c.level < LEVEL_MAX) rec.levelData[c.level + 1] = c.nextBefore;
        rec.levelScore[c.level] = c.scoreBefore;
        // Starts above zero, so the 0 expected at the end shows that the win reset it.
        rec.levelLoseCount[c.level] = 4;
        // The unlimited hour runs: the win is stored all the same.
        rec.engOverTime = app.clock().now() + 3000;
        EXPECT_EQ(MainScene::saveWin(app.store(), c.level, c.stars, c.score), c.first);
        nlohmann::json stored = storedRecord(app);
        ASSERT_TRUE(stored.is_object());
        const auto& data = stored["levelData"];
        // The record in memory is indexed by level number, the stored array from 0: level 5 is
        // element 4, and the level after it element 5.
        EXPECT_EQ(data[c.level - 1].get<int>(), c.dataAfter);
        if (c.level < LEVEL_MAX) {
            EXPECT_EQ(data[c.level].get<int>(), c.nextAfter);
        }
        EXPECT_EQ(data.size(), static_cast<std::size_t>(LEVEL_MAX));
        EXPECT_EQ(stored["levelScore"][c.level - 1].get<long long>(), c.scoreAfter);
        EXPECT_EQ(stored["levelLoseCount"][c.level - 1].get<int>(), 0);
    }
}

// A real level of the game, played from its intro chain to a win by a player whose touches go
// through the real dispatcher (each aim picked on a copy of the level), then stored.
TEST(MainScene, ARealLevelPlayedToAWinIsStored) {
    test::GameTestApp app;
    const int level = 1;
    const levelInfo* info = app.store().getLevelInfo(level);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(app.openLevel(level, 21));
    ASSERT_TRUE(waitForPlay(app));
    MainScene& scene = *app.levelScene();
    levelRules& r = scene.rules();

    auto text = app.files().readFile(info->mapId);
    ASSERT_TRUE(text);
    auto layout = parseLevelLayout(*text, info->mapId, *levelTypeFromBType(info->bType));
    ASSERT_TRUE(layout) << layout.error().message;
    auto sim = levelSimulator::create(layout.value(), MainScene::rowFor(app.app(), *info), 21);
    ASSERT_TRUE(sim);
    levelSimulator& s = *sim.value();

    // Answers the result screen with no node. The request is still recorded, which is what the
    // count and the arguments below are read from, so this must be set before the win.
    app.app().popups().answer("winLayer", [](popupRequest&) -> std::shared_ptr<eng::Node> { return nullptr; });
    while (!r.gameWin && r.model().shootNum > 0) {
        const Point to = s.touchFor(test::bestAngle(s));
        fireAt(app, {static_cast<float>(to.x), static_cast<float>(to.y)});
        ASSERT_TRUE(app.stepUntil([&] { return r.atRest() || !r.running(); }, 60 * 60));
        s.shootAt(to);
        // Stops at the first difference, since an aim picked on a copy that has drifted says
        // nothing about the scene.
        ASSERT_EQ(r.score, s.rules().score) << "the scene and its copy part ways";
    }
    ASSERT_TRUE(r.gameWin) << "the level was not won with its shots";
    // The result flow: the sweep, 3 s, then the save and the result screen.
    ASSERT_TRUE(app.stepUntil([&] { return app.app().popups().count("winLayer") > 0; }, 60 * 30));
    const auto* opened = app.app().popups().last("winLayer");
    EXPECT_EQ(opened->args["starCount"].get<int>(), r.starCount);
    EXPECT_EQ(opened->args["score"].get<long long>(), r.score);
    EXPECT_TRUE(opened->args["firstPass"].get<bool>());

    nlohmann::json stored = storedRecord(app);
    EXPECT_EQ(stored["levelData"][0].get<int>(), r.starCount);
    EXPECT_EQ(stored["levelData"][1].get<int>(), -1) << "the next level is open";
    EXPECT_EQ(stored["levelScore"][0].get<long long>(), r.score);
    EXPECT_GT(r.score, 0);
}
