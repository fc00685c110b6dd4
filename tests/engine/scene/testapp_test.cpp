/*
 * Checks the test harness itself: stepUntil must stop on its condition or fail at its cap, and
 * tapping an unknown name must fail the calling test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/TestApp.h"

TEST(TestApp, StepUntilStopsWhenTheConditionHolds) {
    test::TestApp app;
    app.runScene();
    // Starts at -1 so that the 5 below must have been written by stepUntil.
    int ticks = -1;
    EXPECT_TRUE(app.stepUntil([&] { return app.director().getFrameCount() >= 5; }, 10, &ticks));
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(app.clock().now(), 1'700'000'000);  // 5/60 s later: still the same second
    EXPECT_NEAR(app.clock().monotonic(), 5.0 / 60, 1e-9);
}

TEST(TestApp, StepUntilFailsTheTestAtTheCap) {
    // The macro's statement cannot use local variables of the enclosing function, so the app is
    // built inside it.
    EXPECT_NONFATAL_FAILURE(
        {
            test::TestApp app;
            app.runScene();
            int ticks = 0;
            EXPECT_FALSE(app.stepUntil([] { return false; }, 7, &ticks));
            EXPECT_EQ(ticks, 7);
        },
        "not met after 7 ticks");
}

TEST(TestApp, TapOfAMissingNodeFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::TestApp app;
            app.runScene();
            app.tap("nothing-here");
        },
        "no such node");
}
