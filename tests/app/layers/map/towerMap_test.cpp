// The older tower map: doors by state, a tap on an open door through the real dispatcher, the
// head's walk to the next door and the gift at level 6.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScrollMenu.h"
#include "app/layers/levelLayer.h"
#include "app/tableView.h"
#include "app/userData/userData.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "support/GameTestApp.h"

namespace {

// Boots a game for each test; show then builds the tower for a given progress and records what it
// asks of its owner.
struct TowerTest : testing::Test {
    test::GameTestApp app;
    eng::RenderAssets assets{[this](std::string_view name) -> std::optional<std::string> {
        std::string path = app.files().fullPath(name);
        if (path.empty()) return std::nullopt;
        return path;
    }};
    std::shared_ptr<levelLayer> tower;
    // Holds the callbacks in the order they ran, so a test can check both which came and which
    // came first.
    std::vector<std::string> calls;

    void SetUp() override {
        ASSERT_TRUE(app.booted());
        assets.install(app.director());
    }
    // Doors below next are won with two stars, next itself is open (-1) and those above are locked
    // (-2). The state has to be stored before create, since the tower is made from it.
    void show(int next, int head) {
        ::userInfo& info = app.store().getUserInfo();
        for (int l = 1; l <= LEVEL_MAX; ++l) info.levelData[l] = l < next ? 2 : l == next ? -1 : -2;
        info.headPos = head;
        app.store().curLevel = head;
        tower = levelLayer::create(app.app());
        // curLevel is read when the callback runs, not when it is set, so the text tells which
        // level the tower had chosen by then.
        tower->startGame = [this] { calls.push_back("startGame " + std::to_string(app.store().curLevel)); };
        tower->showGift = [this] { calls.push_back("showGift"); };
        auto scene = eng::Scene::create();
        scene->addChild(tower);
        app.runScene(scene);
        app.stepFrames(1);
    }
};

}  // namespace

TEST_F(TowerTest, OpenAndWonDoorsOpenTheirLevelLockedOnesDoNothing) {
    show(3, 3);
    ScrollMenu* won = tower->door(2);
    ScrollMenu* open = tower->door(3);
    ScrollMenu* locked = tower->door(4);
    ASSERT_TRUE(won && open && locked);
    EXPECT_TRUE(won->isEnable());
    EXPECT_TRUE(open->isEnable());
    EXPECT_FALSE(locked->isEnable());
    // The locked door is touched first. If it reacted, its call would stand before "startGame 3"
    // in the list.
    for (ScrollMenu* d : {locked, open}) {
        const eng::Vec2 at = d->convertToWorldSpace({0, 0});
        app.touch(eng::TouchPhase::Began, at.x, at.y);
        app.touch(eng::TouchPhase::Ended, at.x, at.y);
    }
    EXPECT_EQ(calls, std::vector<std::string>{"startGame 3"});
    // The head stands above its door; the ground storey's doors stand 213 higher.
    EXPECT_EQ(levelLayer::doorPos(1).y, 85 + 213);
    EXPECT_EQ(levelLayer::doorPos(5).y, 502 + 85);
    EXPECT_EQ(tower->headMarker()->getPosition(), levelLayer::headPlace(3));
}

TEST_F(TowerTest, TheHeadWalksToTheNextDoorAndLevelSixBringsTheGift) {
    // The head stands one door behind the next level, which is what makes first() walk.
    show(6, 5);
    tower->first();
    // The new position is stored as the walk starts, while the callbacks wait for its end.
    EXPECT_EQ(app.store().getUserInfo().headPos, 6);
    EXPECT_TRUE(calls.empty());
    // At 60 frames a second 12 frames are exactly 0.2 s; one more carries the walk past its end.
    app.stepFrames(13);  // 0.2 s
    EXPECT_EQ(calls, (std::vector<std::string>{"showGift", "startGame 6"}));
    EXPECT_EQ(tower->headMarker()->getPosition(), levelLayer::headPlace(6));
    // Already there: nothing walks, nothing opens.
    calls.clear();
    // headPos is 6 by now, so the gift is not shown a second time.
    tower->first();
    app.stepFrames(30);
    EXPECT_TRUE(calls.empty());
    std::string error;
    EXPECT_TRUE(eng::saveScreenshot(*app.runningScene(), assets, app.director().getVisibleSize(), 640, 1136,
                                    "look_tower_map.png", &error))
        << error;
}
