/*
 * Plays levels by touch on the real scene and shoots the same touch points in a headless
 * levelSimulator, then compares the two; further tests cover refused level starts and the HUD's
 * score bar. For each shot the simulator turns an angle into a touch point, the scene fires at it
 * and settles, and only then does the simulator take the same shot. Both sides must start from one
 * seed, one layout and one row and stay in step, or the later comparisons mean nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/levelScenery.h"
#include "app/levelSimulator.h"
#include "engine/anim/AnimationRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ResourceLookup.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "levelScene.h"

using namespace board;
using namespace leveltest;

namespace {

constexpr std::uint64_t SEED = 11;

struct outcome {
    // Stays (-1, -1) when the shot is not on the board at the end, so a col of 0 or more means
    // that it stuck.
    Cell landing{-1, -1};
    int cleared = 0;
    int fell = 0;
    int goal = 0;
    long long score = 0;
    std::array<int, 5> paid{};
    friend bool operator==(const outcome&, const outcome&) = default;
};

std::ostream& operator<<(std::ostream& o, const outcome& x) {
    return o << "landing (" << x.landing.row << "," << x.landing.col << ") cleared " << x.cleared << " fell " << x.fell
             << " goal " << x.goal << " score " << x.score << " pockets " << x.paid[0] << x.paid[1] << x.paid[2]
             << x.paid[3] << x.paid[4];
}

// The bubble is read after its shot has been resolved, so the model must keep the record alive
// even when the bubble has left the board.
outcome outcomeOf(levelRules& r, bubbleInfo* shot) {
    outcome o;
    if (shot && shot->onBoard) o.landing = shot->cell();
    o.cleared = r.clearedTotal;
    o.fell = r.fallenTotal;
    o.goal = r.model().getCollection();
    o.score = r.score;
    o.paid = r.pockets().pocketPaid();
    return o;
}

}  // namespace

class levelTypes : public ::testing::TestWithParam<LevelType> {};

// A player's shots through the real dispatcher land, clear and drop bubbles exactly as the
// headless simulator says for the same seed, shot after shot.
TEST_P(levelTypes, TouchShotsAgreeWithTheSimulator) {
    const LevelType t = GetParam();
    test::GameTestApp app(withFixture(t));
    ASSERT_TRUE(app.openLevel(levelOf(t), SEED));
    ASSERT_TRUE(waitForPlay(app));
    MainScene& scene = *app.levelScene();
    levelRules& r = scene.rules();

    const levelInfo* info = app.store().getLevelInfo(levelOf(t));
    ASSERT_NE(info, nullptr);
    levelRow row = MainScene::rowFor(app.app(), *info);
    auto sim = levelSimulator::create(fixture(t), row, SEED);
    ASSERT_TRUE(sim) << sim.error().message;
    levelSimulator& s = *sim.value();

    const double angles[] = {100, 80, 70, 115, 95, 60, 125, 88};
    int landed = 0;
    for (double a : angles) {
        SCOPED_TRACE(a);
        // A level that is won or out of shots ends the series early without failing. This has to
        // be tested before the front of the waiting queue is read.
        if (r.gameWin || r.model().shootNum <= 0) break;
        // Taken before the touch, because firing may put another bubble at the front of the queue.
        bubbleInfo* shot = r.model().waitBubbles.front();
        Point to = s.touchFor(a);
        fireAt(app, {static_cast<float>(to.x), static_cast<float>(to.y)});
        // A shot that ends the level may never come to rest, hence the second condition. The limit
        // of 3600 frames makes a stuck shot fail instead of hanging the run.
        ASSERT_TRUE(app.stepUntil([&] { return r.atRest() || !r.running(); }, 60 * 60));
        outcome onScreen = outcomeOf(r, shot);
        bubbleInfo* simShot = s.model().waitBubbles.front();
        s.shootAt(to);
        outcome headless = outcomeOf(s.rules(), simShot);
        EXPECT_EQ(onScreen, headless);
        if (onScreen.landing.col >= 0) {
            ++landed;
            // A shot rests next to something that holds it, or on the top line.
            bool held = onScreen.landing.col == 0 || t == LevelType::Wheel;
            // One occupied neighbour is enough. In a Wheel level held is already true, so the loop
            // decides nothing there.
            for (Cell n : neighbourCells(onScreen.landing)) held = held || r.model().at(n) != nullptr;
            EXPECT_TRUE(held);
        }
    }
    EXPECT_GT(landed, 0);
}

// The first five characters of the fixture's name become the test's name. gtest wants these unique
// and made of letters, digits and underscores, so the fixtures must differ within them.
INSTANTIATE_TEST_SUITE_P(everyGoal, levelTypes,
                         ::testing::Values(LevelType::TopLine, LevelType::Animals, LevelType::Wheel, LevelType::Bosses),
                         [](const auto& info) { return std::string(fixtureOf(info.param)).substr(0, 5); });

TEST(MainScene, MissingLayoutFileKeepsThePlayerWhereTheyWere) {
    test::GameTestApp app;
    app.store().tables.levelConfig.at(3).mapId = "noSuchLevel.json";
    app.stepFrames(30);
    eng::Scene* before = app.runningScene();
    std::string error;
    EXPECT_FALSE(MainScene::startLevel(app.app(), 3, &error));
    EXPECT_NE(error.find("noSuchLevel.json"), std::string::npos) << error;
    // A scene change may take effect only on a later frame; these two frames would bring it out.
    app.stepFrames(2);
    EXPECT_EQ(app.levelScene(), nullptr);
    EXPECT_EQ(app.runningScene(), before);
}

TEST(MainScene, RefusedLayoutNamesTheFileAndTheReason) {
    test::GameTestOptions o;
    o.beforeBoot = [](eng::KeyValueStore&, eng::FileUtils& files) {
        std::filesystem::create_directories(files.writableFolder() + "upd/");
        files.writeFile(files.writableFolder() + "upd/level1.json", R"({"need": 0, "fixedList": [[0, 0]]})");
    };
    test::GameTestApp app(o);
    std::string error;
    EXPECT_FALSE(MainScene::startLevel(app.app(), 1, &error));
    EXPECT_NE(error.find("level1.json"), std::string::npos) << error;
    EXPECT_EQ(MainScene::create(app.app(), 999, &error), nullptr);
    EXPECT_NE(error.find("999"), std::string::npos) << error;
}

// A map level's bar and sky as the HUD draws them: the score bar is cut inside its own frame of
// the sheet (the sheet's corner is another picture), the meteor of the first background is the
// shared one, and a five-digit score is drawn; the picture is for a person to look at.
TEST(MainScene, TheBarAndTheMeteorAreTheHudsOwn) {
    const char* const folders[] = {"res/ui/", "res/images/ui/", "res/images/fonts/", "res/images/effect/",
                                   "res/images/ball/", "res/images/bg/", "res/role/", "res/pet/", "res/effect/",
                                   "res/bubbles/"};
    // The renderer has folders of its own, since it is ready before the application's Director.
    eng::FileUtils files;
    for (const char* folder : folders) files.addSearchFolder(folder);
    // Declared before the app and so destroyed after it: the director is handed these caches, and
    // the sheet loader below captures them by reference.
    eng::RenderAssets assets{eng::resolverFor(files)};
    for (const char* sheet : {"level_ui", "top_hud", "bottom_hud", "bubble_170", "shop_icons", "level_popups"})
        assets.frames.addSheet(sheet);

    test::GameTestApp app(withFixture(LevelType::TopLine));
    assets.install(app.director());
    auto& appFiles = app.files();
    for (const char* folder : folders) {
        const auto& have = appFiles.searchFolders();
        if (std::find(have.begin(), have.end(), folder) == have.end()) appFiles.addSearchFolder(folder);
    }
    // The animations' sheets reach the renderer as the game's application object loads them.
    app.director().animations().setSheetLoader([&assets](const std::string& sheet) { assets.frames.addSheet(sheet); });
    ASSERT_TRUE(app.openLevel(1, SEED));
    ASSERT_TRUE(waitForPlay(app));
    MainScene& scene = *app.levelScene();
    ASSERT_EQ(app.store().getLevelInfo(1)->bgPng, 1);
    int meteors = 0;
    for (const auto& child : scene.getChildren())
        if (dynamic_cast<levelScenery::meteorEffect*>(child.get())) ++meteors;
    EXPECT_EQ(meteors, 1);

    auto& bar = scene.uiBar().get<eng::Sprite>("bar_grade");
    const eng::Rect whole = bar.getTextureRect();
    levelRules& rules = scene.rules();
    // addScore takes a difference, so the current score is subtracted to reach an exact total: at
    // 200 points a target of 1500 adds 1300. Half of star3Num must then show half of the bar,
    // within one pixel.
    rules.addScore(rules.row().star3Num / 2 - rules.score, 0);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.getTextureRect().origin, whole.origin);
    EXPECT_NEAR(bar.getTextureRect().size.width, levelScenery::scoreBarCut::WIDTH / 2, 1);

    // The full width expected here relies on 99999 being no less than star3Num; the bar must stop
    // at WIDTH however far the score goes beyond it.
    rules.addScore(99999 - rules.score, 0);
    EXPECT_EQ(scene.uiBar().get<eng::Label>("number_score").getString(), "99999");
    EXPECT_FLOAT_EQ(bar.getTextureRect().size.width, levelScenery::scoreBarCut::WIDTH);
    app.stepFrames(120);
    std::string error;
    EXPECT_TRUE(eng::saveScreenshot(scene, assets, app.director().getVisibleSize(), 640, 1136, "look_level_bar.png", &error))
        << error;
}
