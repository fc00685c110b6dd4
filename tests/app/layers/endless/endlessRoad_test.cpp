// The whole endless road as a player walks it, through the real touch dispatcher against the
// stateful fake game server: the hub's endless button, the endless ready popup and its start,
// the run on the host level scene under the real HUD, two palaces won by aimed shots with the
// award board's grants, a run lost and the revive declined, the end screen with the score report,
// the rank and the rank-swap notice, back to the hub, and the record after a reboot.
//
// Set ENDLESS_ROAD_LOOK to a folder to have the road's steps drawn there as PNG files.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/MyApp.h"
#include "app/layers/giftCommonLayer.h"
#include "app/layers/loseStepLayer.h"
#include "app/layers/mainTopLayer.h"
#include "app/layers/rankSwapLayer.h"
#include "app/layers/readyLayer.h"
#include "app/layers/ultimateAwardLayer.h"
#include "app/layers/winLayer.h"
#include "app/levelSimulator.h"
#include "app/scenes/MainMenuScene.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/hostLevelScene.h"
#include "support/GameTestApp.h"
#include "support/fakeGameServer.h"

namespace {

using nlohmann::json;
namespace sp = serverProtocol;

json shippedTable(const char* name) {
    std::ifstream in(std::string(GAME_RES_DIR) + "/config/" + name);
    return json::parse(in, nullptr, false);
}

/// The path part of one of the fake server's URLs.
std::string pathOf(const std::string& url) {
    const auto scheme = url.find("://");
    const auto slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? "/" : url.substr(slash);
}

/// Another player who ran the endless mode before: registered by a sync and holding a score.
std::string addRival(fake::FakeGameServer& server, long long score, int constell) {
    httplib::Client c("127.0.0.1", server.port());
    const json record = {{"nickName", "阿星"}, {"constell", constell}, {"diamond", 0}, {"coin", 0}};
    auto synced = c.Post(pathOf(server.urls().UPDATEDATA_URL), httplib::Params{{"userData", record.dump()}});
    if (!synced || synced->status != 200) return {};
    const std::string id = json::parse(synced->body, nullptr, false)["userData"].value("userId", "");
    const json race = {{"userId", id}, {"action", sp::rankAction::sendRaceRecord}, {"raceRecord", score}};
    auto raced = c.Post(pathOf(server.urls().RANK_URL), httplib::Params{{"userData", race.dump()}});
    return raced && raced->status == 200 ? id : std::string();
}

template <class T>
T* findOf(eng::Node* root) {
    if (!root) return nullptr;
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (std::size_t i = 0; i < root->getChildrenCount(); ++i)
        if (T* hit = findOf<T>(root->getChildAt(i))) return hit;
    return nullptr;
}

/// Shown on the screen: the node and every parent visible.
bool onScreen(const eng::Node* n) {
    if (!n) return false;
    for (const eng::Node* p = n; p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

/// The sprite frames shown under `root` that no loaded sheet holds: what a player would see as
/// a hole in the screen.
std::string missingFrames(const eng::Node* root, eng::SpriteFrameCache& frames) {
    std::string out;
    if (!root || !root->isVisible()) return out;
    if (auto* s = dynamic_cast<const eng::Sprite*>(root)) {
        const std::string& name = s->getSpriteFrameName();
        if (!name.empty() && !frames.find(name)) out += name + " ";
    }
    for (std::size_t i = 0; i < root->getChildrenCount(); ++i) out += missingFrames(root->getChildAt(i), frames);
    return out;
}

std::string labelOf(popupBase& p, const char* name) { return p.ui.get<eng::Label>(name).getString(); }

struct endlessRoad {
    fake::FakeGameServer server;
    // The renderer's caches outlive the game that loads its pictures into them.
    std::unique_ptr<eng::RenderAssets> assets;
    std::unique_ptr<test::GameTestApp> app;
    std::string lookFolder;
    std::string rival;

    endlessRoad() {
        server.setEndlessTables(shippedTable("totalRaceAward.json"), shippedTable("weekRaceAward.json"));
        if (const char* f = std::getenv("ENDLESS_ROAD_LOOK")) lookFolder = f;
    }
    ~endlessRoad() { app.reset(); }

    /// Boots the game; `stored` is the key-value store's "userInfo" of an earlier boot.
    void boot(const std::string& stored = {}) {
        app.reset();
        assets.reset();  // one set of caches at a time: the fonts are the process's
        // The real pictures and sheets: buttons are touched where a player sees them.
        assets = std::make_unique<eng::RenderAssets>([this](std::string_view name) -> std::optional<std::string> {
            if (!app || !app->files().exists(std::string(name))) return std::nullopt;
            return app->files().fullPath(name);
        });
        test::GameTestOptions o;
        o.gameServer = server.settings();
        o.assets = assets.get();
        o.beforeBoot = [stored](eng::KeyValueStore& kv, eng::FileUtils&) {
            if (!stored.empty()) kv.set("userInfo", stored);
        };
        app = std::make_unique<test::GameTestApp>(std::move(o));
        ASSERT_TRUE(app->booted());
    }

    MyApp& my() { return app->app(); }
    userData& store() { return app->store(); }
    MainMenuScene* hub() { return app->find<MainMenuScene>("MainMenuScene"); }
    hostLevelScene* run() { return dynamic_cast<hostLevelScene*>(app->runningScene()); }
    mainTopLayer* top() { return dynamic_cast<mainTopLayer*>(my().topLayer.get()); }

    /// Ticks (the sockets polled between them) until done, up to 20 s of wall time.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 60 * 120) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; !done(); ++i) {
            if (i > maxTicks || std::chrono::steady_clock::now() > until) return false;
            my().http().wait(5);
            app->stepFrames(1);
        }
        return true;
    }

    /// Checks that the screen shows no missing picture, and draws it when asked to.
    void look(const std::string& name) {
        EXPECT_EQ(missingFrames(app->runningScene(), assets->frames), "") << name;
        if (lookFolder.empty()) return;
        app->stepFrames(2);
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*app->runningScene(), *assets, app->director().getVisibleSize(), 640, 1136,
                                        lookFolder + "/" + name + ".png", &error))
            << error;
    }

    /// Fires one bubble by touch, as a player drags from the shooter and lets go.
    void fire(board::Point to) {
        const shooterPositions& sp = store().shooter;
        app->touch(eng::TouchPhase::Began, sp.SHOOT_POS_X, sp.SHOOT_POS_Y + 120);
        app->touch(eng::TouchPhase::Moved, static_cast<float>(to.x), static_cast<float>(to.y));
        app->touch(eng::TouchPhase::Ended, static_cast<float>(to.x), static_cast<float>(to.y));
    }

    /// Waits until the board takes a shot.
    bool readyToShoot() {
        return tickUntil([&] {
            hostLevelScene* s = run();
            return s && s->rules().canMove && s->rules().atRest() && !s->rules().autoScroll;
        });
    }

    /// The shot a player who aims well takes: the one that clears most (tried on a copy), or
    /// the one that clears least and lands lowest when `toLose`.
    board::Point aim(bool toLose) {
        levelRules& r = run()->rules();
        auto sim = levelSimulator::copyOf(r, 99);
        double best = 90;
        long long bestKey = toLose ? std::numeric_limits<long long>::max() : -1;
        for (double a = 20; a <= 160; a += 4) {
            const shotReport shot = sim->simulateShot(a);
            if (!shot.fired) continue;
            const long long cleared = shot.cleared + shot.fell;
            const long long key = toLose ? cleared * 1000 - (shot.landed ? shot.landing.col : 0) : cleared;
            if (toLose ? key < bestKey : key > bestKey) bestKey = key, best = a;
        }
        return sim->touchFor(best);
    }

    /// Plays the current palace by aimed shots until its award board opens.
    ultimateAwardLayer* winPalace(int palace) {
        for (int shot = 0; shot < 150; ++shot) {
            if (auto* board = findOf<ultimateAwardLayer>(top())) return board;
            if (!readyToShoot()) break;
            EXPECT_EQ(run()->stage(), palace);
            fire(aim(false));
            tickUntil([&] { return run()->rules().atRest() || findOf<ultimateAwardLayer>(top()); });
            app->stepFrames(2);
        }
        ADD_FAILURE() << "palace " << palace << " not cleared; progress " << run()->progress();
        return nullptr;
    }
};

TEST(endlessRoad, FromTheHubThroughTwoPalacesAndALostRunToTheEndScreenAndBack) {
    endlessRoad road;
    ASSERT_TRUE(road.server.running());
    road.rival = addRival(road.server, 120, 7);
    ASSERT_FALSE(road.rival.empty());

    // A player on map level 12 who has synced before, with full energy.
    road.boot();
    userData& u = road.store();
    for (int l = 1; l <= LEVEL_MAX; ++l) u.userInfo.levelData[l] = l < 12 ? 3 : (l == 12 ? -1 : -2);
    u.userInfo.headPos = 12;
    u.curLevel = 12;
    u.userInfo.constell = 5;
    u.userInfo.eng = ENG_MAX;
    u.userInfo.coin = 1000;
    u.userInfo.diamond = 200;
    u.userInfo.userId = "";
    u.updateServerData();
    ASSERT_TRUE(road.tickUntil([&] { return !u.userInfo.userId.empty(); }));
    ASSERT_TRUE(road.tickUntil([&] { return road.hub() != nullptr; }));
    road.app->stepFrames(60);
    road.look("1-hub");

    // The hub's endless button: the endless data, then the ready popup's endless form.
    ASSERT_TRUE(road.app->tap(road.hub()->ui_main_layer.find("but_infinite")));
    readyLayer* ready = nullptr;
    ASSERT_TRUE(road.tickUntil([&] { return (ready = findOf<readyLayer>(road.hub())) != nullptr; }));
    road.app->stepFrames(30);
    EXPECT_TRUE(ready->isEndless());
    EXPECT_EQ(u.curLevel, ULTIMATE_LEVEL);
    EXPECT_EQ(u.tempLevel, 12);
    EXPECT_EQ(u.ultimateData["raceRank"].size(), 1u) << "the rival's score is on the list";
    road.look("2-ready");

    // Start: five energy paid, the run on the host level scene under the real HUD.
    ASSERT_TRUE(road.app->tap(ready->ui.find("okbtn")));
    EXPECT_EQ(u.userInfo.eng, ENG_MAX - 5);
    ASSERT_TRUE(road.tickUntil([&] { return road.run() != nullptr; }));
    hostLevelScene* scene = road.run();
    ASSERT_TRUE(scene->isEndless());
    ASSERT_TRUE(road.top());
    EXPECT_EQ(road.top()->getParent(), scene);
    ASSERT_TRUE(road.readyToShoot()) << "the endless start chain lets the player shoot";
    road.look("3-run");

    // Palaces 1 and 2, each won by aimed shots; the board grants its award and goes on.
    const double coin0 = u.userInfo.coin, diamond0 = u.userInfo.diamond;
    const long long fire0 = u.getPorpNum(10001), ice0 = u.getPorpNum(10002);
    struct palaceAward {
        int palace;
        double coin, diamonds;
        long long fire, ice;
    };
    for (const palaceAward& p : {palaceAward{1, 500, 0, 1, 0}, palaceAward{2, 1000, 10, 0, 1}}) {
        SCOPED_TRACE(p.palace);
        const double coin = u.userInfo.coin, diamond = u.userInfo.diamond;
        const long long fire = u.getPorpNum(10001), ice = u.getPorpNum(10002);
        ultimateAwardLayer* board = road.winPalace(p.palace);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->idx, p.palace);
        EXPECT_EQ(board->state, ultimateAwardLayer::CLEARED_FORM);
        road.app->stepFrames(30);
        road.look("4-award" + std::to_string(p.palace));
        eng::NodeRef<eng::Node> boardRef(board);
        ASSERT_TRUE(road.app->tap(board->ui.find("btn_get_meun")));
        EXPECT_EQ(u.userInfo.coin, coin + p.coin);
        EXPECT_EQ(u.userInfo.diamond, diamond + p.diamonds);
        EXPECT_EQ(u.getPorpNum(10001), fire + p.fire);
        EXPECT_EQ(u.getPorpNum(10002), ice + p.ice);
        // Stored at once: a run cut short keeps what its palaces gave.
        const json kept = json::parse(road.app->keyValues().get("userInfo"), nullptr, false);
        ASSERT_TRUE(kept.is_object());
        EXPECT_EQ(kept.value("coin", 0.0), u.userInfo.coin);
        EXPECT_EQ(kept.value("diamond", 0.0), u.userInfo.diamond);
        // The board goes by itself and the next palace begins.
        ASSERT_TRUE(road.tickUntil([&] { return !boardRef.get() || !boardRef->getParent(); }, 60 * 8));
        ASSERT_TRUE(road.tickUntil([&] { return road.run() && road.run()->stage() == p.palace + 1; }, 60 * 2));
        EXPECT_EQ(road.run(), scene);
    }
    EXPECT_EQ(u.userInfo.coin, coin0 + 1500);
    EXPECT_EQ(u.userInfo.diamond, diamond0 + 10);
    EXPECT_EQ(u.getPorpNum(10001), fire0 + 1);
    EXPECT_EQ(u.getPorpNum(10002), ice0 + 1);

    // Palace 3 lost: shots that clear nothing bring the board over the red line.
    loseStepLayer* revive = nullptr;
    for (int shot = 0; shot < 400 && !(revive = findOf<loseStepLayer>(road.top())); ++shot) {
        if (!road.readyToShoot()) break;
        road.fire(road.aim(true));
        road.tickUntil([&] { return road.run()->rules().atRest() || findOf<loseStepLayer>(road.top()); });
        road.app->stepFrames(2);
    }
    ASSERT_TRUE(revive) << "the run was not lost; stage " << scene->stage();
    EXPECT_EQ(revive->flag, 4);
    road.app->stepFrames(30);
    road.look("5-revive");
    const long long runScore = scene->totalScore();
    EXPECT_GT(runScore, 0);
    EXPECT_EQ(road.top()->score, runScore);

    // Declined: the gift offer, declined too, then the end screen.
    eng::Node* decline = revive->ui.find("but_sys_close");
    if (!onScreen(decline)) decline = revive->ui.find("but_sys_close2");
    ASSERT_TRUE(onScreen(decline));
    ASSERT_TRUE(road.app->tap(decline));
    giftCommonLayer* gift = nullptr;
    ASSERT_TRUE(road.tickUntil([&] { return (gift = findOf<giftCommonLayer>(road.top())) != nullptr; }, 60 * 2));
    road.app->stepFrames(30);
    ASSERT_TRUE(road.app->tap(gift->ui.find("but_sys_close")));
    winLayer* end = nullptr;
    ASSERT_TRUE(road.tickUntil([&] { return (end = findOf<winLayer>(road.top())) != nullptr; }, 60 * 2));
    ASSERT_TRUE(road.tickUntil([&] { return labelOf(*end, "numRank") == "1"; }));
    EXPECT_EQ(labelOf(*end, "numScoreMy"), std::to_string(runScore));
    EXPECT_EQ(labelOf(*end, "numScoreBase"), std::to_string(runScore));
    std::vector<fake::receivedRequest> races;
    for (auto& r : road.server.received())
        if (r.action == sp::rankAction::sendRaceRecord && r.userData.value("userId", "") == u.userInfo.userId) races.push_back(r);
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].userData.value("raceRecord", 0LL), runScore);

    // The rival was passed: the notice shows both sides.
    rankSwapLayer* swap = nullptr;
    ASSERT_TRUE(road.tickUntil([&] { return (swap = findOf<rankSwapLayer>(end)) != nullptr; }, 60));
    road.app->stepFrames(30);
    road.look("6-end");
    EXPECT_EQ(labelOf(*swap, "text_rank1"), "1");
    EXPECT_EQ(labelOf(*swap, "text_rank2"), "2");
    EXPECT_EQ(labelOf(*swap, "text_score2"), "120");
    ASSERT_TRUE(road.app->tap(swap->ui.find("next_btn")));
    road.app->stepFrames(30);
    EXPECT_FALSE(findOf<rankSwapLayer>(end));
    road.look("7-endScreen");

    // Back to the hub, on the map level again, with the energy and the awards kept.
    ASSERT_TRUE(road.app->tap(end->ui.find("but_next")));
    ASSERT_TRUE(road.tickUntil([&] { return road.hub() != nullptr; }, 60));
    road.app->stepFrames(30);
    EXPECT_EQ(u.curLevel, 12);
    EXPECT_EQ(road.my().topLayer.get(), nullptr) << "the way back drops the HUD";
    EXPECT_EQ(u.userInfo.eng, ENG_MAX - 5);
    road.look("8-back");

    // A reboot finds the awards in the stored record, and the server the run's score.
    const std::string stored = road.app->keyValues().get("userInfo");
    const std::string id = u.userInfo.userId;
    const double coin = u.userInfo.coin, diamond = u.userInfo.diamond;
    road.boot(stored);
    userData& again = road.store();
    EXPECT_EQ(again.userInfo.userId, id);
    EXPECT_EQ(again.userInfo.coin, coin);
    EXPECT_EQ(again.userInfo.diamond, diamond);
    EXPECT_EQ(again.getPorpNum(10001), fire0 + 1);
    EXPECT_EQ(again.getPorpNum(10002), ice0 + 1);
    ASSERT_TRUE(road.tickUntil([&] { return road.hub() != nullptr; }));
    road.app->stepFrames(60);
    ASSERT_TRUE(road.app->tap(road.hub()->ui_main_layer.find("but_infinite")));
    ASSERT_TRUE(road.tickUntil([&] { return findOf<readyLayer>(road.hub()) != nullptr; }));
    EXPECT_EQ(again.ultimateData.value("totalRecord", 0LL), runScore);
    ASSERT_FALSE(again.ultimateData["raceRank"].empty());
    EXPECT_EQ(again.ultimateData["raceRank"][0].value("userId", ""), id);
}

}  // namespace
