/*
 * Checks the base helpers through their results alone: a seeded random source, two clocks and the
 * affine transform. The random tests compare sequences and ranges, so they rely on drawing from
 * both generators in step. The manual clock is set and advanced by hand, which makes its calendar
 * results exact, whereas the system clock can be tested just for properties that hold at whatever
 * time the test runs. Transforms are compared with a small tolerance because of rounding.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Clock.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"

using eng::Affine;
using eng::Vec2;

TEST(Random, SameSeedSameSequenceAndStaysInRange) {
    eng::Random a(42), b(42);
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) {
        const int v = a.random(6);
        ASSERT_EQ(v, b.random(6));
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        // With 6000 draws over six values about 1000 of each are expected, and the check below
        // allows 850 to 1150. The fixed seed makes the counts the same on each run.
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (auto& [v, n] : counts) EXPECT_NEAR(n, 1000, 150) << "value " << v;
}

TEST(Random, EdgeBoundsAndReseed) {
    eng::Random r(7);
    EXPECT_EQ(r.random(1), 1);
    // A bound below 1 leaves no valid range, and the result is then 1.
    EXPECT_EQ(r.random(0), 1);
    EXPECT_EQ(r.random(-5), 1);
    for (int i = 0; i < 200; ++i) {
        // The bounds are given in reverse on purpose: range accepts them either way round and
        // includes both ends.
        const int v = r.range(5, -2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 5);
        const double d = r.real();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    r.seed(99);
    const int first = r.random(1000);
    r.seed(99);
    EXPECT_EQ(r.random(1000), first);
}

TEST(ManualClock, CalendarMatchesKnownDates) {
    // Weekdays count from Sunday as 0 and days of the year from 1. So the first row, a Thursday,
    // has 4 and 1, and 29 February 2000 is day 31 + 29 = 60.
    struct Case { std::int64_t t; int offset; int y, mo, d, h, mi, s, wd, yd; };
    const Case cases[] = {
        {0, 0, 1970, 1, 1, 0, 0, 0, 4, 1},
        {951782400, 0, 2000, 2, 29, 0, 0, 0, 2, 60},          // leap day
        {1704067199, 0, 2023, 12, 31, 23, 59, 59, 0, 365},    // last second of a year
        {1704067199, 3600, 2024, 1, 1, 0, 59, 59, 1, 1},      // a time zone pushes it over
        {-1, 0, 1969, 12, 31, 23, 59, 59, 3, 365},
    };
    for (const auto& c : cases) {
        eng::ManualClock clock(c.t, c.offset);
        const eng::LocalDate d = clock.today();
        EXPECT_EQ(d.year, c.y) << c.t;
        EXPECT_EQ(d.month, c.mo) << c.t;
        EXPECT_EQ(d.day, c.d) << c.t;
        EXPECT_EQ(d.hour, c.h) << c.t;
        EXPECT_EQ(d.minute, c.mi) << c.t;
        EXPECT_EQ(d.second, c.s) << c.t;
        EXPECT_EQ(d.weekday, c.wd) << c.t;
        EXPECT_EQ(d.yearDay, c.yd) << c.t;
        // Going back must also take off the zone offset, which the row with 3600 seconds shows.
        EXPECT_EQ(clock.fromLocalDate(d), c.t);
    }
}

TEST(ManualClock, AdvanceMovesBothClocksAndRollsOver) {
    eng::ManualClock clock(100);
    // Sixty steps of 1/60 add up to one second. The fractions must be carried between calls, or
    // the whole-second clock would stay at 100.
    for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60);
    EXPECT_EQ(clock.now(), 101);
    EXPECT_NEAR(clock.monotonic(), 1.0, 1e-9);
    // Setting the wall clock back must leave the monotonic one alone, as timers measure elapsed
    // time with it.
    clock.set(50);
    EXPECT_EQ(clock.now(), 50);
    EXPECT_NEAR(clock.monotonic(), 1.0, 1e-9);
    // The day after the last of the month is the first of the next.
    eng::LocalDate d{2024, 2, 30, 0, 0, 0};
    // February 2024 has 29 days, so the 30th becomes 1 March.
    EXPECT_EQ(clock.localDate(clock.fromLocalDate(d)).month, 3);
    EXPECT_EQ(clock.localDate(clock.fromLocalDate(d)).day, 1);
}

TEST(SystemClock, RoundTripsLocalTime) {
    eng::SystemClock clock;
    const auto now = clock.now();
    EXPECT_GT(now, 1'600'000'000);
    // The present time is turned into local fields and back, so the test works in whatever zone
    // the machine uses.
    EXPECT_EQ(clock.fromLocalDate(clock.localDate(now)), now);
    const double m = clock.monotonic();
    EXPECT_GE(clock.monotonic(), m);
}

TEST(Affine, InverseUndoesComposition) {
    const Affine t = Affine::translation(10, -4) * Affine::rotation(33) * Affine::scaling(2, 0.5f);
    const Vec2 p{3, 7};
    const Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // Clockwise positive: +90 turns the x axis to point down.
    const Vec2 r = Affine::rotation(90).apply(Vec2{1, 0});
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, -1, 1e-6);
    // A singular transform does not blow up.
    EXPECT_EQ(Affine::scaling(0, 1).inverse().apply(p), p);
}
