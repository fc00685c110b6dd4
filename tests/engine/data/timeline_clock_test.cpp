// Which frame a timeline shows on which tick, with and without a tween.
#include <gtest/gtest.h>

#include "engine/data/TimelineClock.h"

using eng::ui::TimelineClock;

TEST(TimelineClock, FramesTickByTick) {
    // The length of the frame list also sets how many ticks a case runs.
    struct Case {
        const char* what;
        int duration;
        bool loop;
        int tween;
        std::vector<int> frames;  // frame after each tick; -1 while blending
        int finishTick;           // tick that reports the end, 0 for none
    };
    const Case cases[] = {
        {"one-shot stops on its last frame", 3, false, 0, {1, 2, 3, 3, 3}, 3},
        {"looping wraps to frame 0", 3, true, 0, {1, 2, 0, 1, 2, 0}, 0},
        {"tween blends first, then runs", 2, false, 2, {-1, -1, 1, 2, 2}, 4},
    };
    for (const Case& c : cases) {
        TimelineClock clock;
        clock.play(c.duration, c.loop, c.tween);
        int finished = 0;
        for (std::size_t t = 0; t < c.frames.size(); ++t) {
            // Read before tick(), because the tick that completes the blend already switches to
            // Run. In the tween case tick 2 begins in Blend and counts as -1.
            bool blending = clock.phase() == TimelineClock::Phase::Blend;
            // Keeps the first reported end as a tick number counted from 1. With a tween of 2 and
            // a duration of 2 that is tick 4.
            if (clock.tick() && finished == 0) finished = static_cast<int>(t) + 1;
            int shown = blending ? -1 : clock.frame();
            EXPECT_EQ(shown, c.frames[t]) << c.what << " tick " << t + 1;
        }
        EXPECT_EQ(finished, c.finishTick) << c.what;
    }
}

TEST(TimelineClock, BlendReachesFrameZeroOnTheLastTweenTick) {
    TimelineClock clock;
    clock.play(10, false, 4);
    std::vector<double> blends;
    for (int i = 0; i < 4; ++i) {
        clock.tick();
        blends.push_back(clock.blend());
    }
    // Quarters are exact in binary, so comparing doubles for equality is sound here.
    EXPECT_EQ(blends, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_EQ(clock.phase(), TimelineClock::Phase::Run);
    EXPECT_EQ(clock.frame(), 0);
}
