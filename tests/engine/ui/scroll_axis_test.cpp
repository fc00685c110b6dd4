// Scrolled content: drag, fling, bounce and pages along one axis.
#include <gtest/gtest.h>

#include "engine/ui/ScrollAxis.h"

using eng::ui::ScrollAxis;

namespace {

// The tick limit keeps a content that does not come to rest from hanging the test; the checks that
// follow then fail instead.
void settle(ScrollAxis& axis, int maxTicks = 1000) {
    for (int i = 0; i < maxTicks && axis.isMoving(); ++i) axis.tick();
}

// A drag of `steps` moves of `delta`, one per tick, then release.
void drag(ScrollAxis& axis, float delta, int steps) {
    // One tick follows each move, so the moves are spread over time and the axis has a speed at
    // release: `delta` per tick. Nothing ticks after the release, so the caller sees the first
    // step of the fling.
    axis.touchBegan();
    for (int i = 0; i < steps; ++i) {
        axis.touchMoved(delta);
        axis.tick();
    }
    axis.touchEnded();
}

}  // namespace

TEST(ScrollAxis, DragFollowsTheFingerInsideTheRange) {
    ScrollAxis axis;
    axis.setRange(-500, 0);
    axis.touchBegan();
    axis.touchMoved(-120);
    // There is no tick here: a move changes the offset at once, and the next one adds to it (-120
    // + 40 = -80).
    EXPECT_FLOAT_EQ(axis.offset(), -120);
    axis.touchMoved(40);
    EXPECT_FLOAT_EQ(axis.offset(), -80);
}

TEST(ScrollAxis, EndsBounceOrClamp) {
    struct Case {
        const char* what;
        bool bounce;
        float pull;
        float whileHeld;
        float after;
    };
    // Pulling to -700 goes 200 past the end at -500, and half of that counts, so -600 is held
    // until release. In the same way a pull of 100 past the top shows as 50.
    const Case cases[] = {
        {"past the top at half speed, then back", true, 100, 50, 0},
        {"past the bottom at half speed, then back", true, -700, -500 - 100, -500},
        {"no bounce: held at the end", false, 100, 0, 0},
    };
    for (const Case& c : cases) {
        ScrollAxis axis;
        axis.setRange(-500, 0);
        axis.setBounce(c.bounce);
        axis.touchBegan();
        axis.touchMoved(c.pull);
        EXPECT_FLOAT_EQ(axis.offset(), c.whileHeld) << c.what;
        axis.touchEnded();
        settle(axis);
        EXPECT_FLOAT_EQ(axis.offset(), c.after) << c.what;
        EXPECT_FALSE(axis.isMoving()) << c.what;
    }
}

TEST(ScrollAxis, FlingCarriesOnAndSlows) {
    ScrollAxis axis;
    axis.setRange(-5000, 0);
    drag(axis, -20, 10);
    float released = axis.offset();
    axis.tick();
    // The offset falls as the content runs on, so the difference is positive. The drag went 20 per
    // tick, and the first free tick must keep more than 15 of that.
    float first = released - axis.offset();
    axis.tick();
    // Taking `first` away leaves the distance of the second tick alone.
    float second = released - axis.offset() - first;
    EXPECT_GT(first, 15);
    EXPECT_LT(second, first);  // slowing
    settle(axis);
    EXPECT_LT(axis.offset(), released - 100);
    EXPECT_GE(axis.offset(), -5000);
}

TEST(ScrollAxis, FlingIsCappedAndStopsAtTheEnd) {
    ScrollAxis axis;
    axis.setRange(-300, 0);
    // The moves add up to -600, twice the range, yet the content must end exactly at -300.
    drag(axis, -200, 3);  // far beyond the cap and past the end
    axis.tick();
    settle(axis);
    EXPECT_FLOAT_EQ(axis.offset(), -300);
}

TEST(ScrollAxis, PagesSettleOnWholePages) {
    struct Case {
        const char* what;
        float delta;
        int steps;
        int page;
    };
    // Half a page is 200. Slow drags go by distance: 2 x 20 = 40 stays, 6 x 40 = 240 turns. The
    // flick covers just 30 x 3 = 90, so it is its speed that turns the page. The last case has no
    // page before the first to go to.
    const Case cases[] = {
        {"slow short drag stays", -2, 20, 0},
        {"slow drag past half turns", -6, 40, 1},
        {"quick flick turns one page", -30, 3, 1},
        {"flick back at the first page stays", 30, 3, 0},
    };
    for (const Case& c : cases) {
        ScrollAxis axis;
        axis.setPaging(400);
        axis.setRange(-1200, 0);  // four pages
        drag(axis, c.delta, c.steps);
        settle(axis);
        EXPECT_EQ(axis.page(), c.page) << c.what;
        EXPECT_FLOAT_EQ(axis.offset(), -400.0f * c.page) << c.what;
    }
    ScrollAxis axis;
    axis.setPaging(400);
    axis.setRange(-1200, 0);
    // A range of 1200 holds three steps of 400, which makes four pages, 0 to 3.
    EXPECT_EQ(axis.pageCount(), 4);
    // Page 9 is past the end, so the last page is taken instead.
    axis.scrollToPage(9);
    settle(axis);
    EXPECT_EQ(axis.page(), 3);
    EXPECT_FLOAT_EQ(axis.offset(), -1200);
}
