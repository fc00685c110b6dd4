// The event rules of an armature's movements, tick by tick.
#include <gtest/gtest.h>

#include "engine/anim/MovementClock.h"

using eng::anim::MovementClock;
using eng::anim::MovementEventType;

namespace {

// Runs n ticks and writes "tick:S/L/C:name" for every event.
std::vector<std::string> run(MovementClock& clock, int ticks) {
    std::vector<std::string> out;
    // Ticks count from 1 in each call, so a second run on the same clock starts its numbering
    // again.
    for (int t = 1; t <= ticks; ++t) {
        for (const auto& e : clock.tick()) {
            const char* kind = e.type == MovementEventType::Start ? "S"
                               : e.type == MovementEventType::LoopComplete ? "L"
                                                                            : "C";
            out.push_back(std::to_string(t) + ":" + kind + ":" + e.movement);
        }
    }
    return out;
}

}  // namespace

TEST(MovementClock, EventsInOrder) {
    struct Case {
        const char* what;
        int duration;
        bool loop;
        int ticks;
        std::vector<std::string> expected;
    };
    // The tick that reports the start is also the first frame, so a duration of 3 ends on tick 3,
    // not 4. Loop comes before complete, and with a duration of 1 all three events fall on one
    // tick.
    const Case cases[] = {
        {"one-shot reports both ends on its last tick", 3, false, 6, {"1:S:m", "3:L:m", "3:C:m"}},
        {"looping reports each cycle and never completes", 2, true, 6, {"1:S:m", "2:L:m", "4:L:m", "6:L:m"}},
        {"one-frame one-shot ends on the first tick", 1, false, 3, {"1:S:m", "1:L:m", "1:C:m"}},
    };
    for (const Case& c : cases) {
        MovementClock clock;
        clock.play("m", c.duration, c.loop);
        EXPECT_EQ(run(clock, c.ticks), c.expected) << c.what;
    }
}

TEST(MovementClock, OneShotHoldsItsLastFrame) {
    MovementClock clock;
    clock.play("hit", 4, false);
    EXPECT_EQ(clock.frame(), 0);
    run(clock, 2);
    EXPECT_EQ(clock.frame(), 2);
    // Ticks past the end keep the frame at the duration, 4, instead of wrapping to 0.
    run(clock, 10);
    EXPECT_EQ(clock.frame(), 4);
    EXPECT_FALSE(clock.isPlaying());
}

TEST(MovementClock, UnknownMovementReleasesBothWaitersOnTheNextTick) {
    MovementClock clock;
    clock.playUnknown("ghost");
    EXPECT_EQ(run(clock, 3), (std::vector<std::string>{"1:L:ghost", "1:C:ghost"}));
}

TEST(MovementClock, PauseHoldsFramesAndEventsUntilResume) {
    MovementClock clock;
    clock.play("m", 3, false);
    // Paused before its first tick, the clock holds back the start event too, so it appears on the
    // first tick after resume.
    clock.pause();
    EXPECT_TRUE(run(clock, 5).empty());
    EXPECT_EQ(clock.frame(), 0);
    clock.resume();
    EXPECT_EQ(run(clock, 3), (std::vector<std::string>{"1:S:m", "3:L:m", "3:C:m"}));
}

TEST(MovementClock, PlayAgainRestartsAndRewindStopsSilently) {
    MovementClock clock;
    clock.play("m", 3, false);
    run(clock, 2);
    // Playing the same name again drops the 2 ticks already run; carrying them over would end the
    // movement on tick 1.
    clock.play("m", 3, false);
    EXPECT_EQ(run(clock, 3), (std::vector<std::string>{"1:S:m", "3:L:m", "3:C:m"}));
    clock.play("m", 3, true);
    run(clock, 1);
    // The looping "m" would report every third tick. After rewind the clock shows "first" at frame
    // 0 and stays stopped, so ten ticks give no event.
    clock.rewind("first", 5, false);
    EXPECT_EQ(clock.movement(), "first");
    EXPECT_EQ(clock.frame(), 0);
    EXPECT_TRUE(run(clock, 10).empty());
}
