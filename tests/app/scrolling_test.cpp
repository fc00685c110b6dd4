// The map's tap target and the table list, driven through the real touch dispatcher.
#include <gtest/gtest.h>

#include "support/TestApp.h"
#include "app/ScrollMenu.h"
#include "app/tableView.h"

namespace {

using eng::TouchPhase;

struct step {
    TouchPhase phase;
    float x, y;
};

// A target on top of a layer that claims touches, so each gesture shows both whether the target
// was pressed and whether the touch still reached what lies below. app is declared before scene
// because the scene's initialiser uses it.
struct menuFixture : testing::Test {
    test::TestApp app;
    std::shared_ptr<eng::Scene> scene = app.runScene();
    int presses = 0;
    int dragTouches = 0;  // the map's own drag under the target
    std::shared_ptr<ScrollMenu> button;

    menuFixture() {
        auto drag = eng::Layer::create();
        auto l = std::make_shared<eng::TouchListener>();
        l->onBegan = [this](const eng::Touch&) {
            ++dragTouches;
            return true;
        };
        drag->addTouchListener(l);
        scene->addChild(drag, 0);
        // A level point as the map places it: node at (x - 30, y - 30), hit box (-60, -60, 120 x 140).
        button = ScrollMenu::create({-60, -60, 120, 140}, {}, {}, {}, [this](ScrollMenu* b) {
            ++presses;
            EXPECT_EQ(b, button.get());
        });
        // Together with the hit box this covers x from 240 to 360 and y from 440 to 580, the
        // limits that the edge cases below touch.
        button->setPosition(300, 500);
        button->setTag(42);
        scene->addChild(button, 1);
    }

    void run(const std::vector<step>& steps) {
        for (const auto& s : steps) app.touch(s.phase, s.x, s.y);
    }
};

TEST_F(menuFixture, PressCountsOnlyWithinFourPixelsOfTheStart) {
    struct pressCase {
        const char* name;
        std::vector<step> steps;
        int presses;
    };
    // The moved distance fits the sum of both axes: 3 + 1 = 4 still presses, while 3 + 2 = 5 does
    // not, although the straight line is only about 3.6. A press lost by moving away is not
    // regained by coming back, and the edges of the hit box belong to it.
    const pressCase cases[] = {
        {"tap", {{TouchPhase::Began, 300, 500}, {TouchPhase::Ended, 300, 500}}, 1},
        {"3 right 1 up", {{TouchPhase::Began, 300, 500}, {TouchPhase::Moved, 303, 501}, {TouchPhase::Ended, 303, 501}}, 1},
        {"3 right 2 up", {{TouchPhase::Began, 300, 500}, {TouchPhase::Moved, 303, 502}, {TouchPhase::Ended, 303, 502}}, 0},
        {"drag away and back",
         {{TouchPhase::Began, 300, 500}, {TouchPhase::Moved, 340, 500}, {TouchPhase::Moved, 300, 500},
          {TouchPhase::Ended, 300, 500}},
         0},
        {"cancelled", {{TouchPhase::Began, 300, 500}, {TouchPhase::Cancelled, 300, 500}}, 0},
        {"edge of the hit box", {{TouchPhase::Began, 240, 440}, {TouchPhase::Ended, 240, 440}}, 1},
        {"beside the hit box", {{TouchPhase::Began, 239, 500}, {TouchPhase::Ended, 239, 500}}, 0},
        {"top of the hit box", {{TouchPhase::Began, 300, 580}, {TouchPhase::Ended, 300, 580}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one button and its counters, so the counts start afresh here, and the
        // button must be released after each case for the next to begin clean.
        presses = 0;
        dragTouches = 0;
        run(c.steps);
        EXPECT_EQ(presses, c.presses);
        EXPECT_FALSE(button->isSelect());
        EXPECT_EQ(dragTouches, 1);  // the map always sees the touch too
    }
}

TEST_F(menuFixture, PressedLookFollowsThePress) {
    auto looks = ScrollMenu::create({0, 0, 100, 100}, "point_on.png", "point_down.png", "point_off.png");
    // Covers 100 to 200 on both axes, clear of the fixture's own button, which starts at x 240.
    looks->setPosition(100, 100);
    scene->addChild(looks, 2);
    ASSERT_TRUE(looks->normal && looks->select && looks->disable);
    EXPECT_TRUE(looks->normal->isVisible());
    EXPECT_FALSE(looks->select->isVisible());
    EXPECT_FALSE(looks->disable->isVisible());

    app.touch(TouchPhase::Began, 150, 150);
    EXPECT_TRUE(looks->isSelect());
    EXPECT_TRUE(looks->select->isVisible());
    EXPECT_FALSE(looks->normal->isVisible());
    app.touch(TouchPhase::Moved, 160, 150);  // a drag: released
    EXPECT_FALSE(looks->isSelect());
    EXPECT_TRUE(looks->normal->isVisible());
    // Closes the gesture, so that no finger is still down while the target is disabled and
    // enabled.
    app.touch(TouchPhase::Ended, 160, 150);

    looks->setEnable(false);
    EXPECT_TRUE(looks->disable->isVisible());
    EXPECT_FALSE(looks->normal->isVisible());
    looks->setEnable(true);
    EXPECT_FALSE(looks->disable->isVisible());
    EXPECT_TRUE(looks->normal->isVisible());
}

TEST_F(menuFixture, CancelledTouchReleasesThePressedButton) {
    app.touch(TouchPhase::Began, 300, 500);
    ASSERT_TRUE(button->isSelect());
    app.touch(TouchPhase::Cancelled, 300, 500);
    EXPECT_FALSE(button->isSelect());
    // The next finger starts a fresh press.
    run({{TouchPhase::Began, 300, 500}, {TouchPhase::Ended, 300, 500}});
    // One press in all: the cancelled touch added none, and it did not block the next one.
    EXPECT_EQ(presses, 1);
}

TEST_F(menuFixture, NoPressOnADisabledTargetOrOffTheScreen) {
    button->setEnable(false);
    run({{TouchPhase::Began, 300, 500}, {TouchPhase::Ended, 300, 500}});
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(button->isSelect());
    button->setEnable(true);

    // A target half off the left edge: its part beyond the screen takes no press.
    button->setPosition(20, 500);
    // At x 20 the hit box runs from -40 to 80, so -20 lies inside the box but off the screen.
    // Where the finger is lifted does not matter, as the press never began.
    run({{TouchPhase::Began, -20, 500}, {TouchPhase::Ended, 10, 500}});
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(button->checkInView({-20, 500}));
    // The corners of the 640 x 1136 screen still count as in view.
    EXPECT_TRUE(button->checkInView({0, 0}));
    EXPECT_TRUE(button->checkInView({640, 1136}));
    run({{TouchPhase::Began, 10, 500}, {TouchPhase::Ended, 10, 500}});
    EXPECT_EQ(presses, 1);
}

TEST_F(menuFixture, CallbackMayRemoveTheTarget) {
    // The target leaves its parent while its own touch is being handled. The fixture's pointer
    // keeps it alive, so its parent can still be read afterwards.
    button->callBack = [this](ScrollMenu* b) {
        ++presses;
        b->removeFromParent();
    };
    run({{TouchPhase::Began, 300, 500}, {TouchPhase::Ended, 300, 500}});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->getParent(), nullptr);
    run({{TouchPhase::Began, 300, 500}, {TouchPhase::Ended, 300, 500}});
    EXPECT_EQ(presses, 1);
}

TEST_F(menuFixture, CallbackMayClearItself) {
    auto counted = std::make_shared<int>(0);
    // The captures live inside the function that is being cleared, so using them after that line
    // works only if the caller runs a copy or otherwise keeps the function alive.
    button->callBack = [this, counted](ScrollMenu* b) {
        b->callBack = nullptr;  // drops this very function while it runs
        ++*counted;
        ++presses;
    };
    run({{TouchPhase::Began, 300, 500}, {TouchPhase::Ended, 300, 500}});
    // A press with no callback set must pass quietly; both counts stay at 1.
    run({{TouchPhase::Began, 300, 500}, {TouchPhase::Ended, 300, 500}});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(*counted, 1);
}

// A list of cells of the given heights in a 200 x 300 view.
struct listFixture : testing::Test {
    test::TestApp app;
    std::shared_ptr<eng::Scene> scene = app.runScene();
    // The height and count callbacks read this member long after make has returned, so a second
    // make in the same test would change the heights under the first list.
    std::vector<float> heights;
    int cellsMade = 0;

    std::shared_ptr<tableView> make(std::vector<float> h) {
        heights = std::move(h);
        auto view = tableView::create(
            {200, 300}, [this](tableView&, int i) { return heights[static_cast<std::size_t>(i - 1)]; },
            [this](tableView&, int i) {
                ++cellsMade;
                auto n = eng::Node::create();
                n->setTag(i);
                return n;
            },
            [this](tableView&) { return static_cast<int>(heights.size()); });
        // Only the layer joins the scene. The caller has to hold the returned view, because the
        // layer does not scroll without it.
        scene->addChild(view->bgLayer);
        return view;
    }
    std::vector<int> shown(const tableView& v) const {
        std::vector<int> out;
        for (std::size_t i = 0; i < v.cell.size(); ++i) {
            if (v.cell[i].show) out.push_back(static_cast<int>(i) + 1);
        }
        return out;
    }
};

TEST_F(listFixture, CellsStackUpwardAndOnlyThoseInViewExist) {
    auto view = make({100, 100, 100, 100, 100});
    ASSERT_EQ(view->cell.size(), 5u);
    EXPECT_EQ(view->cell[0].y, 0);
    EXPECT_EQ(view->cell[4].y, 400);
    // Five cells of 100 in a view of 300 give 300 - 500 = -200 as the lowest offset.
    EXPECT_EQ(view->offyMin, -200);
    // A cell is shown by where its lower edge lies: cell 4 starts at 300, the top of the view, and
    // is left out. At -150 below, cell 2 starts at -50 and is left out too.
    EXPECT_EQ(shown(*view), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(view->container->getChildrenCount(), 3u);
    view->setOffY(-150);
    EXPECT_EQ(shown(*view), (std::vector<int>{3, 4, 5}));  // lower edges 50, 150, 250
    EXPECT_EQ(view->container->getPositionY(), -150);
    EXPECT_EQ(view->container->getChildrenCount(), 3u);
}

TEST_F(listFixture, EmptyListBuildsAndScrollsNothing) {
    auto view = make({});
    // The view's height less the content's would be 300 here; a list shorter than its view is held
    // at 0 instead.
    EXPECT_EQ(view->offyMin, 0);
    app.touch(TouchPhase::Began, 100, 100);
    app.touch(TouchPhase::Moved, 100, 40);
    app.touch(TouchPhase::Ended, 100, 40);
    app.stepFrames(10);
    EXPECT_EQ(view->offy, 0);
    EXPECT_EQ(cellsMade, 0);
}

TEST_F(listFixture, DragFollowsTheFingerWithinTheEnds) {
    auto view = make({100, 100, 100, 100, 100});
    app.touch(TouchPhase::Began, 100, 250);
    // The finger goes from 250 to 170, so the list follows by -80. The next move would make it
    // -250, beyond the limit of -200.
    app.touch(TouchPhase::Moved, 100, 170);
    EXPECT_FLOAT_EQ(view->offy, -80);
    app.touch(TouchPhase::Moved, 100, 0);  // past the last cell: held at offyMin
    EXPECT_FLOAT_EQ(view->offy, -200);
    app.touch(TouchPhase::Moved, 100, 400);  // past the first: held at 0
    EXPECT_FLOAT_EQ(view->offy, 0);
    app.touch(TouchPhase::Ended, 100, 400);
}

TEST_F(listFixture, FlingStartsAtTheSpeedLimitAndSlowsEachFrame) {
    std::vector<float> h(40, 100.0f);
    auto view = make(h);
    // Far enough from both ends for the whole fling: losing 0.5 a frame from 50, it covers 50 +
    // 49.5 + ... + 0.5 = 2525 pixels in 100 frames and rests near -415, short of 0.
    view->setOffY(-3000);
    app.touch(TouchPhase::Began, 100, 100);
    // A 60 px move and the release in one frame: a 60 px-per-frame fling.
    app.director().queueTouch(TouchPhase::Moved, 0, {100, 160});
    app.director().queueTouch(TouchPhase::Ended, 0, {100, 160});
    app.stepFrames(1);
    // The drag of 60 and the first fling step of 50 fall in the same frame, and the speed drops by
    // 0.5 after that step. The measured 57.6 is 60 pixels times 0.016 s times 60 frames a second.
    EXPECT_FLOAT_EQ(view->offy, -3000 + 60 + 50);  // 57.6 px measured, held at 50
    EXPECT_FLOAT_EQ(view->speed, 49.5f);
    app.stepFrames(1);
    EXPECT_FLOAT_EQ(view->offy, -3000 + 60 + 50 + 49.5f);
    EXPECT_FLOAT_EQ(view->speed, 49.0f);
    // It keeps slowing to rest.
    app.stepFrames(200);
    EXPECT_EQ(view->speed, 0);
    const float rest = view->offy;
    app.stepFrames(5);
    EXPECT_EQ(view->offy, rest);
}

TEST_F(listFixture, FlingStopsAtOnceAtAnEnd) {
    auto view = make({100, 100, 100, 100, 100});
    view->setOffY(-120);
    app.touch(TouchPhase::Began, 100, 100);
    app.director().queueTouch(TouchPhase::Moved, 0, {100, 140});
    app.director().queueTouch(TouchPhase::Ended, 0, {100, 140});
    app.stepFrames(1);
    // Released at 40 px per frame, measured over a 0.016 s step: 38.4.
    EXPECT_FLOAT_EQ(view->offy, -80 + 38.4f);
    float lastSpeed = view->speed;
    // From -41.6 the steps are 37.9, to -3.7, and then 37.4, which would overshoot and is held at
    // 0. The speed is noted before each frame, so the last one noted is that of the frame that hit
    // the end.
    for (int frame = 0; frame < 10 && view->offy < 0; ++frame) {
        lastSpeed = view->speed;
        app.stepFrames(1);
    }
    EXPECT_EQ(view->offy, 0);
    EXPECT_GT(lastSpeed, 30);  // still fast the frame before: no slowing into the end
    EXPECT_EQ(view->speed, 0);
}

TEST_F(listFixture, DroppedListLeavesItsLayerInert) {
    // Something under the list that counts the touches reaching it.
    auto below = eng::Layer::create();
    int touchesBelow = 0;
    auto l = std::make_shared<eng::TouchListener>();
    l->onBegan = [&](const eng::Touch&) {
        ++touchesBelow;
        return true;
    };
    below->addTouchListener(l);
    scene->addChild(below, -1);

    auto view = make({100, 100, 100, 100, 100});
    auto layer = view->bgLayer;
    // Read after the view is gone, so the container has to be kept alive by the layer, which the
    // scene and this test both still hold.
    eng::Node* container = view->container.get();
    const eng::Vec2 before = container->getPosition();
    const std::size_t children = container->getChildrenCount();
    const int made = cellsMade;
    view.reset();
    // A drag over the layer and a fling's worth of frames: the layer stays, nothing in it moves,
    // no cell is made or dropped, and the touch is not claimed.
    app.touch(TouchPhase::Began, 100, 100);
    app.touch(TouchPhase::Moved, 100, 40);
    app.touch(TouchPhase::Ended, 100, 40);
    app.stepFrames(30);
    EXPECT_TRUE(layer->isRunning());
    EXPECT_EQ(container->getPosition().x, before.x);
    EXPECT_EQ(container->getPosition().y, before.y);
    EXPECT_EQ(container->getChildrenCount(), children);
    EXPECT_EQ(cellsMade, made);
    // The touch passed through the list's layer to the one below, so a listener left behind did
    // not claim it.
    EXPECT_EQ(touchesBelow, 1);
}

}  // namespace
