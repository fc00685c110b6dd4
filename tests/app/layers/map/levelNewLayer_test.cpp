// The world map layer: the point state table, the scroll model stepped frame by frame with the
// fake clock, taps through the real touch dispatcher (open, won, locked, overlapping, dragged),
// the head walk and the path reveal, and pictures of the map for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ScrollMenu.h"
#include "app/layers/levelNewLayer.h"
#include "app/popupFactory.h"
#include "app/userData/userData.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "support/GameTestApp.h"

namespace {

using eng::TouchPhase;

/// A player who has won levels 1..won-1 with `stars` each, with level `won` open.
void progress(::userData& store, int won, int stars = 3, int head = -1) {
    ::userInfo& info = store.getUserInfo();
    for (int l = 1; l <= LEVEL_MAX; ++l) info.levelData[l] = l < won ? stars : l == won ? -1 : -2;
    info.headPos = head < 0 ? won : head;
    store.curLevel = won;
    store.enterGame = false;
}

struct MapTest : testing::Test {
    test::GameTestApp app;
    // Pictures with their sizes, found through the game's own search folders, as on screen.
    eng::RenderAssets assets{[this](std::string_view name) -> std::optional<std::string> {
        std::string path = app.files().fullPath(name);
        if (path.empty()) return std::nullopt;
        return path;
    }};
    std::shared_ptr<levelNewLayer> map;
    std::vector<int> readyFor;  // the level curLevel held at each ready popup
    std::vector<int> buttonStates;

    void SetUp() override {
        ASSERT_TRUE(app.booted());
        assets.install(app.director());
        app.app().popups().answer("readyLayer", [this](popupRequest&) -> std::shared_ptr<eng::Node> {
            readyFor.push_back(app.store().curLevel);
            return nullptr;
        });
    }

    void show() {
        map = levelNewLayer::create(app.app());
        ASSERT_TRUE(map->loaded());
        map->processorClock = [this] { return app.clock().monotonic(); };
        map->setMypositionBtn = [this](int s) { buttonStates.push_back(s); };
        auto scene = eng::Scene::create();
        scene->addChild(map, 0);
        app.runScene(scene);
        app.stepFrames(1);  // the scene takes over between ticks
    }

    void tapAt(eng::Vec2 p) {
        app.touch(TouchPhase::Began, p.x, p.y);
        app.touch(TouchPhase::Ended, p.x, p.y);
    }

    int countNamed(int level, const std::string& name) const {
        int n = 0;
        for (const auto& c : map->tile(mapData::tileOf(level))->getChildren())
            if (c->getName() == name && (c->getTag() == level || c->getTag() / 10 == level)) ++n;
        return n;
    }
    std::vector<std::string> starPictures(int level) const {
        std::vector<std::string> out;
        for (int k = 1; k <= 3; ++k)
            for (const auto& c : map->tile(mapData::tileOf(level))->getChildren())
                if (c->getName() == "star" && c->getTag() == level * 10 + k)
                    out.push_back(static_cast<eng::Sprite*>(c.get())->getTextureFile());
        return out;
    }
};

}  // namespace

TEST_F(MapTest, EachPointShowsItsState) {
    ::userInfo& info = app.store().getUserInfo();
    progress(app.store(), 6);
    const int data[] = {0, 1, 2, 3, -1, -2};  // levels 1..6 of the table below
    for (int l = 1; l <= 6; ++l) info.levelData[l] = data[l - 1];
    show();
    struct row {
        int level;
        bool tappable, path, beacon;
        int litStars;
    };
    for (const row& r : {row{1, true, true, false, 0}, row{2, true, true, false, 1}, row{3, true, true, false, 2},
                         row{4, true, true, false, 3}, row{5, true, true, true, 0}, row{6, false, false, false, -1}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(map->tapTarget(r.level) != nullptr, r.tappable);
        EXPECT_EQ(map->pathOf(r.level) != nullptr, r.path);
        EXPECT_EQ(countNamed(r.level, "beacon"), r.beacon ? 3 : 0);
        EXPECT_EQ(countNamed(r.level, "glow"), map->night() && r.tappable ? 1 : 0);
        auto stars = starPictures(r.level);
        if (r.litStars < 0) {
            EXPECT_TRUE(stars.empty());
            continue;
        }
        ASSERT_EQ(stars.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(stars[static_cast<std::size_t>(k)], k < r.litStars ? "map_star_over.png" : "map_star_out.png");
    }
    EXPECT_EQ(levelNewLayer::stateOf(-2), levelNewLayer::pointState::locked);
    EXPECT_EQ(levelNewLayer::stateOf(-1), levelNewLayer::pointState::open);
    EXPECT_EQ(levelNewLayer::stateOf(0), levelNewLayer::pointState::won);
}

TEST_F(MapTest, TheFirstOffsetCentresTheCurrentLevelOrStartsAtTheBottom) {
    progress(app.store(), 90);
    show();
    EXPECT_FLOAT_EQ(map->onScreen(90).y, 568);
    EXPECT_GE(map->offset(), levelNewLayer::maxLength);
    progress(app.store(), 180);
    show();
    EXPECT_DOUBLE_EQ(map->offset(), levelNewLayer::maxLength);  // the top clamps
    progress(app.store(), 90);
    app.store().enterGame = true;
    show();
    EXPECT_DOUBLE_EQ(map->offset(), 0);
}

TEST_F(MapTest, DragAndGlideFollowTheFingerAndSlowByTenAFrame) {
    progress(app.store(), 60);
    show();
    struct row {
        const char* what;
        float from, to;  // finger heights
        int moves;       // move events, one per frame
        double speed;    // expected glide speed at release (map units per second)
    };
    const row rows[] = {
        {"a fling up", 400, 700, 5, 0},
        {"a fling down", 800, 500, 5, 0},
        {"a hard fling is held at 5000", 200, 1100, 2, 0},
        {"a slow drag", 500, 530, 20, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        map->scrollToLevel(60);
        const double before = map->offset();
        const double pressed = app.clock().monotonic();  // the map reads it as the tick handles the touch
        app.touch(TouchPhase::Began, 320, r.from);
        for (int i = 1; i <= r.moves; ++i) {
            app.touch(TouchPhase::Moved, 320, r.from + (r.to - r.from) * i / r.moves);
            EXPECT_NEAR(map->offset(), before + (r.to - r.from) * i / r.moves, 1e-3);
        }
        const double released = app.clock().monotonic();
        app.touch(TouchPhase::Ended, 320, r.to);
        // The speed is the whole drag over twice its processor time, held to 5000.
        double v = (r.to - r.from) / ((released - pressed) * 2);
        ASSERT_GT(released - pressed, 0);
        // The release frame already moved it once: model the rest frame by frame.
        double model = map->offset();
        v = std::clamp(v, -5000.0, 5000.0);
        v -= std::copysign(10.0, v);
        EXPECT_NEAR(map->glideSpeed(), v, 1e-6);
        int frames = 0;
        while (map->isGliding() && frames < 2000) {
            if (std::fabs(v) <= 10) {
                v = 0;
            } else {
                v -= std::copysign(10.0, v);
                model = std::clamp(model + v / 60.0, levelNewLayer::maxLength, 0.0);
            }
            app.stepFrames(1);
            ++frames;
            ASSERT_NEAR(map->offset(), model, 1e-2) << "frame " << frames;
        }
        EXPECT_FALSE(map->isGliding());
        EXPECT_LT(frames, 501);
    }
}

TEST_F(MapTest, AFlingOf300In01SecondsGlidesAt1500AndAPressStopsIt) {
    progress(app.store(), 60);
    show();
    double clock = 100;
    map->processorClock = [&clock] { return clock; };
    app.touch(TouchPhase::Began, 320, 400);
    app.touch(TouchPhase::Moved, 320, 700);
    clock += 0.1;
    app.touch(TouchPhase::Ended, 320, 700);
    EXPECT_TRUE(map->isGliding());
    EXPECT_NEAR(map->glideSpeed(), 1500 - 10, 1e-9);
    app.stepFrames(5);
    app.touch(TouchPhase::Began, 320, 600);
    EXPECT_FALSE(map->isGliding());
    EXPECT_EQ(map->glideSpeed(), 0);
    // A fling over 10000 per second is held at 5000.
    app.touch(TouchPhase::Moved, 320, 900);
    clock += 0.01;
    app.touch(TouchPhase::Ended, 320, 900);
    EXPECT_NEAR(map->glideSpeed(), 5000 - 10, 1e-9);
    // Against a bound the speed runs out; the offset stays within the map.
    app.stepFrames(600);
    EXPECT_FALSE(map->isGliding());
    EXPECT_DOUBLE_EQ(map->offset(), 0);
}

TEST_F(MapTest, TheAutomaticScrollTakesSixtyFramesWithTheDragOff) {
    progress(app.store(), 120);
    app.store().enterGame = true;
    show();
    int ends = 0;
    std::vector<bool> enables;
    map->gotoMyPositionEnd = [&] { ++ends; };
    map->setMypositionBtnEnable = [&](bool on) { enables.push_back(on); };
    EXPECT_DOUBLE_EQ(map->offset(), 0);
    const double target = 568 - map->pointPosOf(120).y;
    map->gotoMyPosition();
    app.touch(TouchPhase::Began, 320, 300);  // the drag is off: this moves nothing
    app.touch(TouchPhase::Moved, 320, 700);
    app.touch(TouchPhase::Ended, 320, 700);
    EXPECT_FALSE(map->isGliding());
    app.stepFrames(56);
    EXPECT_TRUE(map->isAutoScrolling());
    EXPECT_EQ(ends, 0);
    app.stepFrames(1);
    EXPECT_FALSE(map->isAutoScrolling());
    EXPECT_NEAR(map->offset(), target, 1e-2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(enables, std::vector<bool>{true});
    EXPECT_NEAR(map->onScreen(120).y, 568, 1e-2);
    EXPECT_EQ(buttonStates.back(), 0);
    // The drag works again.
    app.touch(TouchPhase::Began, 320, 300);
    app.touch(TouchPhase::Moved, 320, 340);
    EXPECT_NEAR(map->offset(), target + 40, 1e-2);
}

TEST_F(MapTest, TheMyPositionButtonSaysWhereTheNextLevelIs) {
    progress(app.store(), 90);
    show();
    // Driven directly: the states for below, at the bottom edge, on, at the top edge, above.
    struct at {
        float screenY;
        int state;
    };
    for (const at& a : {at{-0.5f, 2}, at{0, 0}, at{568, 0}, at{1136, 0}, at{1136.5f, 1}}) {
        map->scrollToLevel(90);
        const double shift = a.screenY - map->onScreen(90).y;
        app.touch(TouchPhase::Began, 320, 100);
        app.touch(TouchPhase::Moved, 320, static_cast<float>(100 + shift));
        buttonStates.clear();
        app.stepFrames(1);
        app.touch(TouchPhase::Cancelled, 320, static_cast<float>(100 + shift));
        if (std::fabs(map->offset()) < 1e-6 || map->offset() <= levelNewLayer::maxLength) continue;  // clamped
        ASSERT_FALSE(buttonStates.empty());
        EXPECT_EQ(buttonStates.front(), a.state) << "next level at screen height " << a.screenY;
    }
}

TEST_F(MapTest, TappingAnOpenOrWonPointChoosesItLockedDoesNothing) {
    progress(app.store(), 45, 2);
    show();
    map->scrollToLevel(44);
    tapAt(map->onScreen(45));
    EXPECT_EQ(readyFor, std::vector<int>{45});
    EXPECT_EQ(app.store().curLevel, 45);
    const auto* asked = app.app().popups().last("readyLayer");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->z, 5);
    tapAt(map->onScreen(44));  // won: chosen for a replay the same way
    EXPECT_EQ(readyFor, (std::vector<int>{45, 44}));
    tapAt(map->onScreen(46));  // locked
    EXPECT_EQ(readyFor.size(), 2u);
    EXPECT_EQ(app.store().curLevel, 44);

    // With the hub's callback set, the hub opens the popup.
    int started = 0;
    map->startGame = [&] { ++started; };
    tapAt(map->onScreen(43));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(app.store().curLevel, 43);
    EXPECT_EQ(readyFor.size(), 2u);
}

TEST_F(MapTest, OneTouchChoosesAtMostOneLevelAndADragNone) {
    progress(app.store(), 120);
    show();
    int started = 0;
    map->startGame = [&] { ++started; };
    // Find two levels whose tap targets overlap, and a spot both reach that lies nearer to one.
    int a = 0, other = 0;
    eng::Vec2 spot;
    auto inside = [&](int level, eng::Vec2 at) {
        return map->tapTarget(level)->getRect().containsPoint(map->tapTarget(level)->convertToNodeSpace(at));
    };
    for (int l = 2; l < 118 && !a; ++l) {
        map->scrollToLevel(l);
        for (int m = l + 1; m <= l + 4 && !a; ++m) {
            const eng::Vec2 p = map->onScreen(l), q = map->onScreen(m);
            for (float t = 0.05f; t < 0.5f && !a; t += 0.05f) {
                const eng::Vec2 at = p + (q - p) * t;
                if (inside(l, at) && inside(m, at)) {
                    a = l;
                    other = m;
                    spot = at;
                }
            }
        }
    }
    ASSERT_NE(a, 0) << "no overlapping targets on this map";
    tapAt(spot);
    EXPECT_EQ(started, 1) << "levels " << a << " and " << other;
    EXPECT_EQ(app.store().curLevel, a);

    // Out and back again within one touch: a drag, never a tap.
    map->scrollToLevel(a);
    const eng::Vec2 p = map->onScreen(a);
    app.touch(TouchPhase::Began, p.x, p.y);
    app.touch(TouchPhase::Moved, p.x + 30, p.y);
    app.touch(TouchPhase::Moved, p.x, p.y);
    app.touch(TouchPhase::Ended, p.x, p.y);
    // A release far away with no move between.
    app.touch(TouchPhase::Began, p.x, p.y);
    app.touch(TouchPhase::Ended, p.x + 3, p.y + 40);
    EXPECT_EQ(started, 1);
}

TEST_F(MapTest, TheHeadWalksToTheNextLevelWhileItsPathIsUncovered) {
    progress(app.store(), 10, 3, 9);
    show();
    int ends = 0;
    std::vector<int> curAtEnd;
    map->firstEnd = [&] {
        ++ends;
        curAtEnd.push_back(app.store().curLevel);
    };
    ASSERT_TRUE(map->pathOf(10));
    EXPECT_FALSE(map->pathOf(10)->isVisible());  // first() uncovers it
    EXPECT_EQ(map->headMarker()->getPosition(), map->pointPosOf(9) + eng::Vec2(0, 80));
    app.store().curLevel = 9;
    const float full = map->pathOf(10)->getContentSize().width;  // record 10 uncovers rightward
    ASSERT_GT(full, 0);
    map->first();
    EXPECT_EQ(map->pathOf(10)->getContentSize().width, 0);
    EXPECT_EQ(app.store().getUserInfo().headPos, 10);
    EXPECT_TRUE(map->pathOf(10)->isVisible());
    EXPECT_TRUE(map->isRevealing());
    app.stepFrames(30);
    EXPECT_NEAR(map->pathOf(10)->getContentSize().width, full / 2, full * 0.05 + 1);
    EXPECT_EQ(ends, 0);
    app.stepFrames(31);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(curAtEnd, std::vector<int>{10});
    EXPECT_FALSE(map->isRevealing());
    EXPECT_EQ(map->pathOf(10)->getContentSize().width, full);
    const eng::Vec2 at = map->headMarker()->getPosition(), want = map->pointPosOf(10) + eng::Vec2(0, 80);
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, want.y, 1e-3);
    EXPECT_EQ(app.store().curLevel, 10);

    // Back in the hub with the head already there: nothing walks, no ready popup.
    show();
    int again = 0;
    map->firstEnd = [&] { ++again; };
    map->first();
    app.stepFrames(90);
    EXPECT_EQ(again, 0);
    EXPECT_FALSE(map->isRevealing());
}

TEST_F(MapTest, ANewPlayerWalksOntoLevelOneFromTheStart) {
    progress(app.store(), 1, 0, 1);
    show();
    EXPECT_FALSE(map->pathOf(1)->isVisible());
    EXPECT_EQ(map->headMarker()->getPosition(), eng::Vec2(map->pointPosOf(1).x - 120, -50));
    int ends = 0;
    map->firstEnd = [&] { ++ends; };
    map->first();
    app.stepFrames(61);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(app.store().curLevel, 1);
    EXPECT_EQ(app.store().getUserInfo().headPos, 1);
}

TEST_F(MapTest, PicturesOfTheMap) {
    // Pictures for a person to look at, left in the build folder: "look_map_*.png".
    struct shot {
        const char* file;
        int level;
        bool scrolling;
    };
    for (const shot& s : {shot{"look_map_1.png", 1, false}, shot{"look_map_45.png", 45, false},
                          shot{"look_map_90.png", 90, false}, shot{"look_map_180.png", 180, false},
                          shot{"look_map_scroll.png", 75, true}}) {
        progress(app.store(), s.level, 2, s.level);
        if (s.level == 45) app.store().getUserInfo().levelData[40] = 0;
        if (s.level == 90) app.clock().set(1'699'963'200);  // noon: the day pictures
        show();
        if (s.scrolling) {
            app.touch(TouchPhase::Began, 320, 300);
            app.touch(TouchPhase::Moved, 320, 500);
            app.touch(TouchPhase::Ended, 320, 520);
            app.stepFrames(10);
        }
        app.stepFrames(2);
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*app.runningScene(), assets, app.director().getVisibleSize(), 640, 1136, s.file,
                                        &error))
            << error;
    }
}
