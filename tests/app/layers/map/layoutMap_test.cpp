// The older layout map: points by state, the day and night paths, drag and glide with the
// clouds' parallax, taps through the real touch dispatcher, the head walk with its late
// firstEnd, and pictures of the map for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ScrollMenu.h"
#include "app/layers/levelselectLayer.h"
#include "app/userData/userData.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Label.h"
#include "support/GameTestApp.h"

namespace {

using eng::TouchPhase;
// This is 19675 whole days and 43200 seconds, exactly noon in UTC.
constexpr long long NOON = 1'699'963'200;  // a local noon: the day pictures
constexpr long long MIDNIGHT = NOON + 12 * 3600;

// Fills the store for a player who has reached level `open`. With open = 3, levels 1 and 2 hold
// `stars`, level 3 holds -1 (open) and the rest hold -2 (locked). A negative head puts the marker
// on the open level; a smaller one, as in progress(store, 10, 3, 9), leaves a walk still to be
// done.
void progress(::userData& store, int open, int stars = 3, int head = -1) {
    ::userInfo& info = store.getUserInfo();
    for (int l = 1; l <= LEVEL_MAX; ++l) info.levelData[l] = l < open ? stars : l == open ? -1 : -2;
    info.headPos = head < 0 ? open : head;
    store.curLevel = open;
    // With this off the map opens around the current level. Tests that want it to open at offset 0
    // set it to true after this call.
    store.enterGame = false;
}

struct LayoutMapTest : testing::Test {
    // Declared first, so it is built before the assets and the map, which use it, and destroyed
    // after them.
    test::GameTestApp app;
    // An empty path from the search folders becomes nullopt, so a picture that is not found is
    // reported as missing and not as a file with an empty name.
    eng::RenderAssets assets{[this](std::string_view name) -> std::optional<std::string> {
        std::string path = app.files().fullPath(name);
        if (path.empty()) return std::nullopt;
        return path;
    }};
    std::shared_ptr<levelselectLayer> map;
    std::vector<int> started;

    void SetUp() override {
        ASSERT_TRUE(app.booted());
        assets.install(app.director());
        // The hour has to be set before show(), as the map picks its day or night pictures from
        // it. Tests that want night set the clock again.
        app.clock().set(NOON);
    }
    // Builds a new map from the store and the clock as they are now, so progress() and any change
    // to the store must come first. It may be called again within a test: the new map and scene
    // replace the old ones.
    void show() {
        map = levelselectLayer::create(app.app());
        // Records curLevel at the moment of the call, which also proves that the map stores the
        // chosen level before it calls back.
        map->startGame = [this] { started.push_back(app.store().curLevel); };
        auto scene = eng::Scene::create();
        scene->addChild(map, 0);
        app.runScene(scene);
        app.stepFrames(1);
    }
    // Searches depth first, testing each child before going into it. The start node itself is not
    // compared, and null means that nothing below it has the name.
    static eng::Node* below(eng::Node* n, const std::string& name) {
        for (const auto& c : n->getChildren()) {
            if (c->getName() == name) return c.get();
            if (eng::Node* deeper = below(c.get(), name)) return deeper;
        }
        return nullptr;
    }
    // A missing child is recorded as a failure and the point itself is returned, so the caller has
    // a node to go on with. If the point is missing too the result is null, which is why the state
    // test asserts point() first.
    eng::Node* named(int level, const std::string& name) const {
        eng::Node* p = map->point(level);
        eng::Node* n = p ? below(p, name) : nullptr;
        if (!n) ADD_FAILURE() << "level " << level << " has no " << name;
        return n ? n : p;
    }
    // The point's position is in its parent's space, so the parent converts it. The result changes
    // as the map scrolls and has to be read again after each move.
    eng::Vec2 screenPos(int level) const {
        return map->point(level)->getParent()->convertToWorldSpace(map->pointPosOf(level));
    }
};

}  // namespace

TEST_F(LayoutMapTest, EachPointShowsItsStateAndOnlyWalkedPathsShow) {
    progress(app.store(), 6);
    ::userInfo& info = app.store().getUserInfo();
    // One level for each state: won with 0, 1, 2 and 3 stars, then open, then locked. They replace
    // what progress() wrote for levels 1 to 6.
    const int data[] = {0, 1, 2, 3, -1, -2};
    for (int l = 1; l <= 6; ++l) info.levelData[l] = data[l - 1];
    info.headPos = 5;
    for (long long when : {NOON, MIDNIGHT}) {
        app.clock().set(when);
        show();
        const bool night = when == MIDNIGHT;
        ASSERT_EQ(map->night(), night);
        EXPECT_EQ(map->getName(), "levelLayer");
        struct row {
            int level;
            bool tappable, glow;
            int litStars;  // -1: no stars shown
        };
        // A win with 0 stars differs from a level not yet won: level 1 shows three unlit stars,
        // while levels 5 and 6 show none at all.
        for (const row& r : {row{1, true, false, 0}, row{2, true, false, 1}, row{3, true, false, 2},
                             row{4, true, false, 3}, row{5, true, true, -1}, row{6, false, false, -1}}) {
            SCOPED_TRACE("level " + std::to_string(r.level) + (night ? " at night" : " by day"));
            ASSERT_NE(map->point(r.level), nullptr);
            EXPECT_EQ(map->tapTarget(r.level) != nullptr, r.tappable);
            EXPECT_EQ(named(r.level, "bg2")->isVisible(), r.tappable);
            EXPECT_EQ(static_cast<eng::Label*>(named(r.level, "label"))->getString(), std::to_string(r.level));
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(named(r.level, "guang" + std::to_string(k))->isVisible(), r.glow);
                auto* star = static_cast<eng::Sprite*>(named(r.level, "star" + std::to_string(k)));
                EXPECT_EQ(star->isVisible(), r.litStars >= 0);
                if (r.litStars >= 0) {
                    // With litStars = 2, stars 1 and 2 have the lit picture and star 3 the unlit
                    // one.
                    EXPECT_EQ(star->getTextureFile(), k <= r.litStars ? "map_star_over.png" : "map_star_out.png");
                }
            }
            // Paths up to the head show, in the pictures of the time of day only.
            ASSERT_TRUE(map->pathOf(r.level, false) && map->pathOf(r.level, true));
            // The head stands at 5, so path 5 is the last one to show and path 6 stays hidden.
            EXPECT_EQ(map->pathOf(r.level, night)->isVisible(), r.level <= 5);
            EXPECT_FALSE(map->pathOf(r.level, !night)->isVisible());
        }
        EXPECT_EQ(static_cast<eng::Sprite*>(named(7, "level_type"))->getTextureFile(),
                  "icon_top_star_" + std::to_string(app.store().tables.levelConfig.at(7).bType) + ".png");
    }
}

TEST_F(LayoutMapTest, TheMarkerAndTheFirstOffset) {
    progress(app.store(), 60);
    show();
    // 568 is half the screen height of 1136: the current level opens in the middle.
    EXPECT_NEAR(screenPos(60).y, 568, 1e-2);
    EXPECT_EQ(map->headMarker()->getPosition(), map->pointPosOf(60) + eng::Vec2(0, 80));
    progress(app.store(), 120);
    show();
    EXPECT_DOUBLE_EQ(map->offset(), levelselectLayer::MIN_OFFSET);  // the top clamps
    progress(app.store(), 60);
    app.store().enterGame = true;
    show();
    EXPECT_DOUBLE_EQ(map->offset(), 0);
    // A new player starts at the start place, the path of level 1 hidden.
    progress(app.store(), 1, 0, 1);
    show();
    EXPECT_FALSE(map->pathOf(1, false)->isVisible());
    // Although headPos is 1, the marker waits at the start place and not on level 1, with the same
    // 80 above it as on a point.
    EXPECT_EQ(map->headMarker()->getPosition(), map->startPos() + eng::Vec2(0, 80));
}

TEST_F(LayoutMapTest, DragGlideAndTheCloudsParallax) {
    progress(app.store(), 60);
    show();
    const double before = map->offset();
    std::vector<float> clouds;
    for (int i = 0; i < 4; ++i) clouds.push_back(map->cloud(i)->getPositionY());
    app.touch(TouchPhase::Began, 320, 400);
    app.touch(TouchPhase::Moved, 320, 440);  // one frame after the press: 40 in 1/60 s
    EXPECT_NEAR(map->offset(), before + 40, 1e-3);
    for (int i = 0; i < 4; ++i) {
        // Clouds 0 and 1 follow at half the map's pace and clouds 2 and 3 at three quarters, so a
        // drag of 40 moves them by 20 and 30.
        double want = clouds[static_cast<std::size_t>(i)] + 40 * (i < 2 ? 0.5 : 0.75);
        // A cloud that rises past 1864 comes back 2592 lower, twice the 1296 in the limit: one
        // that would reach 1870 is expected at -722.
        if (want > 568 + 1296) want -= 2592;
        EXPECT_NEAR(map->cloud(i)->getPositionY(), want, 1e-3) << "cloud " << i;
    }
    app.touch(TouchPhase::Ended, 320, 440);
    EXPECT_TRUE(map->isGliding());
    // 40 per 1/60 s is 2400 a second; the release frame already slowed it once by 1/50.
    EXPECT_NEAR(map->glideSpeed(), 2400 - 2400.0 / 50, 1e-6);
    double v = map->glideSpeed();
    int frames = 0;
    // The limit turns a glide that never ends into a failed check below instead of a test that
    // hangs.
    while (map->isGliding() && frames < 1000) {
        // Each frame takes off a fiftieth of the speed but at least 10, so 2352 drops by 47.04 to
        // 2304.96, and below 500 the loss is a steady 10. Without that floor the speed would only
        // creep towards zero.
        const double drop = std::max(std::fabs(v) / 50, 10.0);
        // Plain subtraction is enough because this fling goes upward and v is never negative.
        v = std::fabs(v) <= drop ? 0 : v - drop;
        app.stepFrames(1);
        ++frames;
        ASSERT_NEAR(map->glideSpeed(), v, 1e-6) << "frame " << frames;
    }
    EXPECT_FALSE(map->isGliding());

    // A drag past the bottom stops at it, and the clouds move only by what the map followed.
    map = nullptr;
    progress(app.store(), 1);
    show();
    // Offset 0 is the bottom of the map; scrolling further up the map makes the offset more
    // negative.
    ASSERT_DOUBLE_EQ(map->offset(), 0);
    const float cloud0 = map->cloud(0)->getPositionY();
    app.touch(TouchPhase::Began, 320, 600);
    app.touch(TouchPhase::Moved, 320, 700);
    EXPECT_DOUBLE_EQ(map->offset(), 0);
    EXPECT_FLOAT_EQ(map->cloud(0)->getPositionY(), cloud0);
    app.touch(TouchPhase::Moved, 320, 600);
    // Counted from the last move and not from the press: the 100 lost against the bound are not
    // owed, so the way back from 700 to 600 moves the map by the full 100.
    EXPECT_DOUBLE_EQ(map->offset(), -100);
    // Half of the 100 the map really moved; the blocked drag before it left no trace on the cloud.
    EXPECT_FLOAT_EQ(map->cloud(0)->getPositionY(), cloud0 - 50);
    app.touch(TouchPhase::Ended, 320, 600);
}

TEST_F(LayoutMapTest, TappingAnOpenOrWonPointChoosesItLockedDoesNothing) {
    progress(app.store(), 3);
    show();
    // The locked level 4 is tapped first and must add nothing, so the list starts with the open
    // level 3, followed by the won level 2.
    for (int level : {4, 3, 2}) {
        const eng::Vec2 at = screenPos(level);
        app.touch(TouchPhase::Began, at.x, at.y);
        app.touch(TouchPhase::Ended, at.x, at.y);
    }
    EXPECT_EQ(started, (std::vector<int>{3, 2}));
}

TEST_F(LayoutMapTest, TheWalkUncoversThePathAndEndsHalfASecondLater) {
    // Level 10 is open while the head is still on 9, which is the state that gives first()
    // something to walk.
    progress(app.store(), 10, 3, 9);
    show();
    int ends = 0;
    map->firstEnd = [&] { ++ends; };
    eng::Sprite* seg = map->pathOf(10, false);
    ASSERT_TRUE(seg);
    EXPECT_FALSE(seg->isVisible());
    const eng::Vec2 anchor = seg->getAnchorPoint();
    // An anchor at the bottom edge means that the segment grows upward and its height is what
    // changes; otherwise its width does.
    const bool upward = anchor.y < 0.01f;
    // Read before first(), which cuts the segment down to zero.
    const float full = upward ? seg->getContentSize().height : seg->getContentSize().width;
    map->first();
    EXPECT_TRUE(seg->isVisible());
    EXPECT_EQ(upward ? seg->getContentSize().height : seg->getContentSize().width, 0);
    // The new head position is stored as the walk starts, not when it ends.
    EXPECT_EQ(app.store().getUserInfo().headPos, 10);
    // One second of walking at 60 frames a second, and one frame over.
    app.stepFrames(61);
    EXPECT_EQ(upward ? seg->getContentSize().height : seg->getContentSize().width, full);
    EXPECT_EQ(app.store().curLevel, 10);
    EXPECT_EQ(ends, 0);  // half a second more
    // Half a second is 30 frames, again with one to spare, so firstEnd comes within 92 frames of
    // first().
    app.stepFrames(31);
    EXPECT_EQ(ends, 1);
    const eng::Vec2 at = map->headMarker()->getPosition(), want = map->pointPosOf(10) + eng::Vec2(0, 80);
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, want.y, 1e-3);

    // With the head already there nothing walks.
    show();
    int again = 0;
    map->firstEnd = [&] { ++again; };
    map->first();
    // Two seconds, longer than the whole walk and its late ending above, so a walk started by
    // mistake would be noticed.
    app.stepFrames(120);
    EXPECT_EQ(again, 0);
}

TEST_F(LayoutMapTest, TheAutomaticScrollAndTheMyPositionStates) {
    progress(app.store(), 100);
    // Opens the map at the bottom, far below level 100, so that there is a distance to scroll.
    app.store().enterGame = true;
    show();
    std::vector<int> states;
    int ends = 0;
    map->setMypositionBtn = [&](int s) { states.push_back(s); };
    map->gotoMyPositionEnd = [&] { ++ends; };
    app.stepFrames(1);
    EXPECT_EQ(states.back(), 1);  // the next level lies above the screen
    map->gotoMyPosition();
    app.stepFrames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(screenPos(100).y, 568, 1e-2);
    // The state is sent as frames run, so one more frame is stepped to get the state for the place
    // the scroll ended at.
    app.stepFrames(1);
    EXPECT_EQ(states.back(), 0);
}

TEST_F(LayoutMapTest, PicturesOfTheLayoutMap) {
    // Pictures for a person to look at, left in the build folder: "look_layoutmap_*.png".
    struct shot {
        const char* file;
        int level;
        long long when;
    };
    for (const shot& s : {shot{"look_layoutmap_day.png", 8, NOON}, shot{"look_layoutmap_night.png", 47, MIDNIGHT}}) {
        app.clock().set(s.when);
        // The head is put on the open level itself, so no walk is pending in the picture.
        progress(app.store(), s.level, 2, s.level);
        // Gives one level a single star among the two-star ones, level 5 by day and level 44 at
        // night, so that different star rows can be compared.
        app.store().getUserInfo().levelData[s.level - 3] = 1;
        show();
        app.stepFrames(70);
        std::string error;
        EXPECT_TRUE(eng::saveScreenshot(*app.runningScene(), assets, app.director().getVisibleSize(), 640, 1136, s.file,
                                        &error))
            << error;
    }
}
