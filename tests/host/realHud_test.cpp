// A map level on the host level scene under the real HUD, as a player meets it: the start
// chain tapped through, the level won by touch, the win chain tapped through to the result
// screen, and the win in the stored record.
#include <gtest/gtest.h>

#include "app/MyApp.h"
#include "app/levelSimulator.h"
#include "app/board/levelLayout.h"
#include "app/scenes/MainMenuScene.h"
#include "host/hostLevelScene.h"
#include "support/GameTestApp.h"

using namespace board;

namespace {

/// Goes on with whatever the chain shows: its start or OK button where there is one, else a tap
/// on the screen (stories and cards go on with any touch).
void goOn(test::GameTestApp& app, eng::Node& scene) {
    for (const char* name : {"but_start", "but_ok", "btn_ok", "but_next", "btn_next", "but_sure", "but_close"}) {
        eng::Node* n = scene.findByName(name);
        if (n && n->isVisible() && app.tap(n)) return;
    }
    app.touch(eng::TouchPhase::Began, 320, 600);
    app.touch(eng::TouchPhase::Ended, 320, 600);
}

std::string openedNames(MyApp& app) {
    std::string out;
    for (const auto& r : app.popups().opened()) out += r.name + " ";
    return out;
}

TEST(HostLevelSceneRealHud, ALevelIsPlayedFromTheStartChainToTheResultScreenAndStored) {
    test::GameTestApp app;
    const int level = 2;
    app.store().curLevel = level;
    hostLevelScene::Options o;
    o.seed = 5;
    std::string error;
    auto scene = hostLevelScene::create(app.app(), level, &error, o);
    ASSERT_TRUE(scene) << error;
    app.director().replaceScene(scene);
    app.stepFrames(1);
    ASSERT_TRUE(app.app().topLayer.get()) << "the bridge added the HUD";
    levelRules& rules = scene->rules();

    // The start chain: every popup it opens goes on with a tap, until play is allowed.
    for (int i = 0; i < 80 && !rules.canMove; ++i) {
        app.stepFrames(40);
        if (!rules.canMove) goOn(app, *scene);
    }
    ASSERT_TRUE(rules.canMove) << "opened: " << openedNames(app.app());

    const levelInfo* info = app.store().getLevelInfo(level);
    auto text = app.files().readFile(info->mapId);
    ASSERT_TRUE(text);
    auto layout = parseLevelLayout(*text, info->mapId, *levelTypeFromBType(info->bType));
    ASSERT_TRUE(layout);
    auto sim = levelSimulator::create(layout.value(), rules.row(), 5);
    ASSERT_TRUE(sim);
    // Aim by the simulator's best guess, fire by touch; the copy follows only to aim.
    const shooterPositions& sp = app.store().shooter;
    for (int shot = 0; shot < 200 && !rules.gameWin && rules.model().shootNum > 0; ++shot) {
        app.stepUntil([&] { return rules.canMove && rules.atRest(); }, 60 * 30);
        levelSimulator& s = *sim.value();
        double best = 90;
        std::tuple<bool, int, int> bestKey{false, -1, -1};
        for (double a = 18; a <= 162; a += 4) {
            shotReport r = s.simulateShot(a);
            std::tuple<bool, int, int> key{r.won, r.goalDone, r.cleared + r.fell};
            if (key > bestKey) bestKey = key, best = a;
        }
        const Point to = s.touchFor(best);
        app.touch(eng::TouchPhase::Began, sp.SHOOT_POS_X, sp.SHOOT_POS_Y + 120);
        app.touch(eng::TouchPhase::Moved, static_cast<float>(to.x), static_cast<float>(to.y));
        app.touch(eng::TouchPhase::Ended, static_cast<float>(to.x), static_cast<float>(to.y));
        app.stepUntil([&] { return rules.atRest() || !rules.running(); }, 60 * 60);
        s.shootAt(to);
    }
    ASSERT_TRUE(rules.gameWin) << "shots left " << rules.model().shootNum;

    // The win chain: taps go on through its cards and stories until the result screen opens.
    for (int i = 0; i < 120 && app.app().popups().count("winLayer") == 0; ++i) {
        app.stepFrames(30);
        if (app.app().popups().count("winLayer") == 0) goOn(app, *app.runningScene());
    }
    std::string kids;
    if (eng::Node* top = app.app().topLayer.get())
        for (std::size_t i = 0; i < top->getChildrenCount(); ++i)
            kids += top->getChildAt(i)->getName() + (top->getChildAt(i)->isVisible() ? "+ " : "- ");
    EXPECT_EQ(app.app().popups().count("winLayer"), 1) << "opened: " << openedNames(app.app()) << " top: " << kids
        << " running " << rules.running() << " atRest " << rules.atRest();
    const userInfo& u = app.store().userInfo;
    EXPECT_GE(u.levelData[level], 1) << "the win is stored with its stars";
    EXPECT_GT(u.levelScore[level], 0);
}

}  // namespace
