// A new player's first session, touched through the real dispatcher from the cover to the hub,
// into level 1, to its win and back: the game as it is played, with its own sprite sheets
// loaded as the game binary loads them, so a picture a screen cannot find shows up here. Each
// screen leaves its picture in the build folder ("player_*.png") for a person to look at.
#include "app/layers/levelNewLayer.h"
#include "app/layers/popupBase.h"
#include "app/layers/readyLayer.h"
#include "app/layers/startHelpLayer.h"
#include "app/layers/talkLayer.h"
#include "app/layers/winLayer.h"
#include "app/levelSimulator.h"
#include "app/scenes/LoadGameScene.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/MainScene/MainScene.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "support/GameTestApp.h"
#include "support/fakeGameServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t SEED = 21;

// The game booted as the binary boots it: renderer caches handed in before start-up, so the
// cover and every later screen load their sheets into the cache the pictures are drawn from.
struct player {
    player() {
        assets = std::make_unique<eng::RenderAssets>([this](std::string_view name) -> std::optional<std::string> {
            if (!files || !files->exists(std::string(name))) return std::nullopt;
            return files->fullPath(name);
        });
        test::GameTestOptions o;
        o.gameServer = server.settings();
        o.seed = SEED;
        o.assets = assets.get();
        o.beforeBoot = [this](eng::KeyValueStore&, eng::FileUtils& f) { files = &f; };
        t = std::make_unique<test::GameTestApp>(std::move(o));
    }

    eng::Scene* scene() { return t->runningScene(); }
    MainMenuScene* hub() { return t->find<MainMenuScene>("MainMenuScene"); }
    userData& store() { return t->store(); }

    /// Frames with the sockets worked in between, so the fake server's replies come in.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            t->app().http().wait(2);
            t->stepFrames(1);
        }
    }
    bool playUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            play(1);
        }
        return done();
    }
    void tapAt(float x, float y) {
        t->touch(eng::TouchPhase::Began, x, y);
        t->touch(eng::TouchPhase::Ended, x, y);
    }

    /// The pictures of the shown nodes that the game could not find, by name.
    std::vector<std::string> missingPictures() {
        std::vector<std::string> out;
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            if (!n->isVisible()) return;
            if (auto* s = dynamic_cast<eng::Sprite*>(n); s && s->isMissing())
                out.push_back(s->getSpriteFrameName().empty() ? s->getTextureFile() : s->getSpriteFrameName());
            if (auto* s = dynamic_cast<eng::NineSlice*>(n); s && s->isMissing())
                out.push_back(s->getSpriteFrameName().empty() ? s->getTextureFile() : s->getSpriteFrameName());
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        if (scene()) walk(scene());
        return out;
    }

    /// Saves the screen and checks that every picture on it was found.
    void look(const std::string& name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(missingPictures(), std::vector<std::string>{});
        std::string error;
        ASSERT_NE(scene(), nullptr);
        EXPECT_TRUE(eng::saveScreenshot(*scene(), *assets, t->director().getVisibleSize(), 640,
                                        1136, "player_" + name + ".png", &error))
            << error;
    }

    fake::FakeGameServer server;
    eng::FileUtils* files = nullptr;
    std::unique_ptr<eng::RenderAssets> assets;
    std::unique_ptr<test::GameTestApp> t;
};

// The popup drawn last, the one a player sees on top.
popupBase* topPopup(eng::Node* n) {
    popupBase* top = nullptr;
    for (const auto& c : n->getChildren()) {
        if (!c->isVisible()) continue;
        if (auto* p = dynamic_cast<popupBase*>(c.get())) top = p;
        if (popupBase* below = topPopup(c.get())) top = below;
    }
    return top;
}

bool shown(eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The angle whose shot does most for the goal on the simulator's copy of the level.
double bestAngle(const levelSimulator& sim) {
    double best = 90;
    long long bestValue = -1;
    for (double a = 18; a <= 162; a += 4) {
        const shotReport r = sim.simulateShot(a);
        const long long value = (r.won ? 1000000LL : 0) + r.goalDone * 1000LL + r.cleared + r.fell;
        if (value > bestValue) {
            bestValue = value;
            best = a;
        }
    }
    return best;
}

// A press, a drag and a release, aiming from below the launcher at `to`.
void fireAt(player& p, eng::Vec2 to) {
    const shooterPositions& sp = p.store().shooter;
    p.t->touch(eng::TouchPhase::Began, sp.SHOOT_POS_X, sp.SHOOT_POS_Y + 120);
    p.t->touch(eng::TouchPhase::Moved, (sp.SHOOT_POS_X + to.x) / 2, (sp.SHOOT_POS_Y + 120 + to.y) / 2);
    p.t->touch(eng::TouchPhase::Moved, to.x, to.y);
    p.t->touch(eng::TouchPhase::Ended, to.x, to.y);
}

TEST(Player, FromTheCoverThroughLevelOneWonBackToTheMapAndTheHub) {
    player p;
    ASSERT_TRUE(p.t->booted());
    userData& u = p.store();

    // The cover with its LOADING... caption, then the hub by itself.
    p.t->stepFrames(1);
    ASSERT_NE(p.t->find<LoadGameScene>("LoadGameScene"), nullptr);
    p.look("cover");
    ASSERT_TRUE(p.playUntil([&] { return p.hub() != nullptr; }, 60));

    // The first entry scrolls to level 1 and tells its story; the player taps through it, the
    // head walks onto level 1 and its ready popup opens.
    readyLayer* ready = nullptr;
    bool storyLooked = false;
    for (int i = 0; i < 40 && !(ready = p.t->find<readyLayer>("readyLayer")); ++i) {
        p.play(30);
        if (dynamic_cast<talkLayer*>(topPopup(p.scene())) && !storyLooked) {
            p.look("hub_story");
            storyLooked = true;
        }
        p.tapAt(320, 300);
    }
    ASSERT_NE(ready, nullptr) << "the hub did not open level 1's ready popup";
    EXPECT_TRUE(storyLooked);
    EXPECT_EQ(u.curLevel, 1);
    p.play(40);
    p.look("ready_level1");

    // Start: 5 energy, the level scene on the same seed as the simulator below.
    ready->startLevel = [&](int level) {
        MainScene::Options o;
        o.seed = SEED;
        return MainScene::startLevel(p.t->app(), level, nullptr, o);
    };
    ASSERT_TRUE(p.t->tap(ready->ui.find("okbtn")));
    EXPECT_EQ(u.userInfo.eng, 25);
    // The energy flies to the button, then the screen goes black under LOADING...
    ASSERT_TRUE(p.playUntil([&] { return p.t->find("loadingCover") != nullptr; }, 200));
    p.play(2);
    p.look("loading");
    ASSERT_TRUE(p.playUntil([&] { return p.t->levelScene() != nullptr; }, 200));
    MainScene& scene = *p.t->levelScene();

    // The level's intro: the story, the goal banner and the help card, each tapped away.
    for (int i = 0; i < 40 && !scene.rules().canMove; ++i) {
        p.play(30);
        popupBase* top = topPopup(p.scene());
        if (auto* help = dynamic_cast<startHelpLayer*>(top)) {
            p.look("level1_help");
            ASSERT_TRUE(p.t->tap(help->ui.find("but_start")));
        } else {
            p.tapAt(320, 500);
        }
    }
    ASSERT_TRUE(scene.rules().canMove) << "the intro did not let the player play";
    p.play(30);
    p.look("level1_play");

    // Shots by touch, each chosen on the simulator's copy of the board.
    const levelInfo* info = u.getLevelInfo(1);
    ASSERT_NE(info, nullptr);
    auto text = p.t->files().readFile(info->mapId);
    ASSERT_TRUE(text);
    auto layout = board::parseLevelLayout(*text, info->mapId, *board::levelTypeFromBType(info->bType));
    ASSERT_TRUE(layout) << layout.error().message;
    auto sim = levelSimulator::create(layout.value(), MainScene::rowFor(p.t->app(), *info), SEED);
    ASSERT_TRUE(sim) << sim.error().message;
    levelRules& rules = scene.rules();
    while (!rules.gameWin && rules.model().shootNum > 0) {
        const board::Point to = sim.value()->touchFor(bestAngle(*sim.value()));
        fireAt(p, {static_cast<float>(to.x), static_cast<float>(to.y)});
        ASSERT_TRUE(p.playUntil([&] { return rules.atRest() || !rules.running(); }, 60 * 60));
        sim.value()->shootAt(to);
    }
    ASSERT_TRUE(rules.gameWin) << "level 1 was not won by touch shots";

    // The result screen: stars, score and the gold and energy it grants.
    const double coinBefore = u.userInfo.coin;
    winLayer* win = nullptr;
    auto findWin = [&] {
        for (const auto& c : p.scene()->getChildren())
            if (auto* w = dynamic_cast<winLayer*>(c.get())) win = w;
        return win != nullptr;
    };
    // Between the win and the result screen the heroine has a word; the player taps it away.
    for (int i = 0; i < 60 && !findWin(); ++i) {
        p.play(30);
        if (dynamic_cast<talkLayer*>(topPopup(p.scene()))) p.tapAt(320, 500);
    }
    ASSERT_TRUE(findWin()) << "no result screen after the win";
    p.play(60 * 4);
    p.look("result");
    const int stars = u.userInfo.levelData[1];
    EXPECT_GE(stars, 1);
    EXPECT_EQ(u.userInfo.coin, coinBefore + win->gold);
    EXPECT_EQ(win->gold, 1 * 5 + stars * 25 + 100);
    EXPECT_EQ(u.userInfo.levelData[2], -1);  // level 2 is open

    // Next: a new hub, the head walks to level 2 and its ready popup opens.
    ASSERT_TRUE(p.t->tap(win->ui.find("but_next")));
    ASSERT_TRUE(p.playUntil([&] { return p.hub() != nullptr; }, 60));
    EXPECT_EQ(p.t->levelScene(), nullptr);
    ASSERT_TRUE(p.playUntil([&] { return (ready = p.t->find<readyLayer>("readyLayer")) != nullptr; }, 60 * 5));
    EXPECT_EQ(u.curLevel, 2);
    EXPECT_EQ(u.userInfo.headPos, 2);
    p.play(40);
    p.look("ready_level2");
    ASSERT_TRUE(p.t->tap(ready->ui.find("but_sys_close")));
    p.play(40);
    EXPECT_EQ(p.t->find<readyLayer>("readyLayer"), nullptr);

    // The map shows level 1's stars and level 2 open; the counters show the win.
    MainMenuScene* hub = p.hub();
    ASSERT_NE(hub, nullptr);
    auto* map = dynamic_cast<levelNewLayer*>(hub->levelLayer.get());
    ASSERT_NE(map, nullptr);
    int lit = 0;
    for (const auto& c : map->tile(1)->getChildren())
        if (c->getName() == "star" && c->getTag() / 10 == 1 && shown(c.get()))
            lit += static_cast<eng::Sprite*>(c.get())->getTextureFile() == "map_star_over.png";
    EXPECT_EQ(lit, stars);
    EXPECT_NE(map->tapTarget(2), nullptr);
    EXPECT_EQ(map->tapTarget(3), nullptr);
    auto* starText = dynamic_cast<eng::Label*>(hub->ui_main_layer.find("star_text"));
    ASSERT_NE(starText, nullptr);
    EXPECT_EQ(starText->getString().substr(0, starText->getString().find('/')), std::to_string(stars));
    p.look("hub_after_level1");

    // Level 1's point chooses it again for a replay.
    const eng::Vec2 one = map->onScreen(1);
    p.tapAt(one.x, one.y);
    ASSERT_TRUE(p.playUntil([&] { return (ready = p.t->find<readyLayer>("readyLayer")) != nullptr; }, 30));
    EXPECT_EQ(u.curLevel, 1);
    p.play(40);
    ASSERT_TRUE(p.t->tap(ready->ui.find("but_sys_close")));
    p.play(40);
    EXPECT_EQ(p.t->find<readyLayer>("readyLayer"), nullptr);
    EXPECT_NE(p.hub(), nullptr);
}

}  // namespace
