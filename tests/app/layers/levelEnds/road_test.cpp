// The whole road of a map level, driven by taps as a player would: the hub opens the ready
// popup, start pays the energy and opens the level scene, the level is played to a win by touch
// shots (chosen with the headless simulator of the same seed), the result screen grants its
// rewards, and next returns to a new hub.
#include "app/layers/readyLayer.h"
#include "app/layers/winLayer.h"
#include "app/levelSimulator.h"
#include "support/shotPicker.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/MainScene/levelScene.h"

#include <gtest/gtest.h>

namespace {

using namespace leveltest;
constexpr std::uint64_t SEED = 21;

template <class T>
T* childOf(eng::Node* parent) {
    if (!parent) return nullptr;
    for (const auto& c : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

TEST(LevelRoad, ReadyPopupLevelResultScreenAndBackToTheHub) {
    test::GameTestApp app;
    ASSERT_TRUE(app.booted());
    userData& u = app.store();
    // The hub's feature popups that are not on this road are answered with nothing.
    for (const char* name : {"starGiftLayer", "signLayer", "qaLayer", "sevenDayLayer", "afficheLayer", "noticeLayer",
                             "DiamondpartyLayer", "friendListLayer", "mailLayer", "turnTableLayer", "monthCardLayer",
                             "packLayer", "giftCommonLayer", "endGiftLayer", "constellLayer",
                             "noviciateLayer", "commentLayer", "shopLayer"})
        app.app().popups().answer(name, [](popupRequest&) { return std::shared_ptr<eng::Node>(); });
    u.enterGame = false;
    u.userInfo.eng = 30;
    u.userInfo.engOverTime = 0;
    u.curLevel = 1;
    auto hubOf = [&] { return app.find<MainMenuScene>("MainMenuScene"); };
    ASSERT_TRUE(app.stepUntil([&] { return hubOf() != nullptr; }, 600));
    const double coinBefore = u.userInfo.coin;

    // Entering the hub walks to the level and opens its ready popup; the map's level point
    // opens it the same way when the walk has nothing to do.
    // Level 1's map story comes first; the player taps through it.
    readyLayer* found = nullptr;
    for (int tick = 0; tick < 900 && !(found = app.find<readyLayer>("readyLayer")); ++tick) {
        if (tick % 60 == 59) {
            app.touch(eng::TouchPhase::Began, 320, 300);
            app.touch(eng::TouchPhase::Ended, 320, 300);
        }
        app.stepFrames(1);
    }
    std::shared_ptr<readyLayer> popup;
    if (found) {
        popup = std::static_pointer_cast<readyLayer>(found->shared_from_this());
    } else {
        ADD_FAILURE() << "the hub did not open the ready popup";
        return;
    }
    popup->startLevel = [&](int level) {
        MainScene::Options o;
        o.seed = SEED;
        return MainScene::startLevel(app.app(), level, nullptr, o);
    };
    app.stepFrames(40);
    ASSERT_TRUE(app.tap(popup->ui.find("okbtn")));
    EXPECT_EQ(u.userInfo.eng, 25);
    ASSERT_TRUE(app.stepUntil([&] { return app.levelScene() != nullptr; }, 200));
    MainScene& scene = *app.levelScene();
    ASSERT_TRUE(waitForPlay(app));

    const levelInfo* info = u.getLevelInfo(1);
    ASSERT_NE(info, nullptr);
    auto text = app.files().readFile(info->mapId);
    ASSERT_TRUE(text);
    auto layout = board::parseLevelLayout(*text, info->mapId, *board::levelTypeFromBType(info->bType));
    ASSERT_TRUE(layout) << layout.error().message;
    auto sim = levelSimulator::create(layout.value(), MainScene::rowFor(app.app(), *info), SEED);
    ASSERT_TRUE(sim) << sim.error().message;
    levelSimulator& s = *sim.value();
    levelRules& rules = scene.rules();
    while (!rules.gameWin && rules.model().shootNum > 0) {
        const double angle = test::bestAngle(s);
        const board::Point to = s.touchFor(angle);
        fireAt(app, {static_cast<float>(to.x), static_cast<float>(to.y)});
        ASSERT_TRUE(app.stepUntil([&] { return rules.atRest() || !rules.running(); }, 60 * 60));
        s.shootAt(to);
    }
    ASSERT_TRUE(rules.gameWin) << "the level was not won by touch shots";

    // The result screen.
    winLayer* win = nullptr;
    ASSERT_TRUE(app.stepUntil([&] { return (win = childOf<winLayer>(app.levelScene())) != nullptr; }, 60 * 60));
    EXPECT_GT(u.userInfo.coin, coinBefore);
    EXPECT_GE(u.userInfo.levelData[0], 0);  // won, with its stars
    app.stepFrames(60 * 5);
    auto* gold = dynamic_cast<eng::Label*>(win->ui.find("label1"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getString(), "+" + std::to_string(win->gold));

    ASSERT_TRUE(app.tap(win->ui.find("but_next")));
    EXPECT_EQ(u.curLevel, 2);
    MainMenuScene* hub = nullptr;
    ASSERT_TRUE(app.stepUntil([&] { return (hub = hubOf()) != nullptr; }, 60));
    EXPECT_EQ(app.levelScene(), nullptr);
}

}  // namespace
