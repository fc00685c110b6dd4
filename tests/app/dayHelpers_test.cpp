// The store's day operations on a fake clock, with the time zone set by each test.
#include <gtest/gtest.h>

#include "app/storeFixture.h"
#include "app/zodiac.h"
#include "localZone.h"

namespace {

// Members are built in the order written, so the zone is in place before the store loads, and env
// exists before store asks it for one. Destruction runs the other way round, the store going
// before the fixture it came from.
struct dayFixture : testing::Test {
    localZone berlin{"Europe/Berlin"};
    storeFixture env;
    std::unique_ptr<userData> store = env.loaded();

    // Turns a local wall-clock time into the value of the fake clock. The clock then counts plain
    // seconds, so a test can step over midnight or a clock change with env.clock += 1.
    void at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        env.clock = localZone::at(year, month, day, hour, minute, second);
    }
};

TEST_F(dayFixture, SignOfTheDayChangesAtLocalMidnight) {
    struct crossing {
        int month, day;  // the day before midnight
        int signBefore, signAfter;
    };
    // In 2027 the day after 20 March changes sign 12 to 1, the wrap round the end of the
    // numbering. The last row is the control: 28 February to 1 March is a midnight that leaves the
    // sign at 12.
    const crossing cases[] = {{3, 20, 12, 1}, {1, 19, 10, 11}, {12, 21, 9, 10}, {2, 28, 12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
        at(2027, c.month, c.day, 23, 59, 59);
        store->checkDate();
        EXPECT_EQ(store->constellDate, c.signBefore);
        env.clock += 1;
        store->checkDate();
        EXPECT_EQ(store->constellDate, c.signAfter);
        // The twelve signs fall into four award groups: sign 1 gives 0 % 4 + 1 = 1, sign 10 gives
        // 2, sign 11 gives 3 and sign 12 gives 4.
        EXPECT_EQ(store->curConsetellAward, ((c.signAfter - 1) % 4) + 1);
    }
}

TEST_F(dayFixture, SignOfTheDayOnTheDaysTheClocksChange) {
    // 29 March and 25 October 2026 are Aries and Scorpio days at every hour, summer time or not.
    for (auto [month, day, sign] : {std::tuple{3, 29, 1}, std::tuple{10, 25, 8}}) {
        // In Berlin 02:30 is skipped on 29 March and comes twice on 25 October, so hour 2 is the
        // awkward one; the sign must be the same however that time is resolved.
        for (int hour : {0, 1, 2, 3, 12, 23}) {
            at(2026, month, day, hour, 30);
            store->checkDate();
            EXPECT_EQ(store->constellDate, sign) << month << "/" << day << " " << hour;
        }
    }
}

TEST_F(dayFixture, PrivilegeForThePlayersSign) {
    at(2026, 8, 1, 12);
    store->checkDate();
    EXPECT_EQ(store->getConstellAward(), 0);  // no sign chosen yet
    // 1 August is a day of sign 5, whose award group is 4 % 4 + 1 = 1. Sign 9 gives 8 % 4 + 1 = 1
    // as well and has the privilege, while sign 2 gives 2 and has none.
    ASSERT_TRUE(store->setConstell(9));
    EXPECT_EQ(store->getConstellAward(), 1);
    ASSERT_TRUE(store->setConstell(2));
    EXPECT_EQ(store->getConstellAward(), 0);
}

TEST_F(dayFixture, DayOrNightByLocalHourAcrossSummerTime) {
    struct hourCase {
        int month, day, hour, minute, expected;
    };
    // Day (1) runs from 07:00 up to 17:59 and night (2) is the rest. Both edges are tried on both
    // change days, where an offset taken from the wrong side of the change would be an hour out.
    const hourCase cases[] = {
        {3, 29, 6, 59, 2}, {3, 29, 7, 0, 1},   {3, 29, 17, 59, 1}, {3, 29, 18, 0, 2},
        {10, 25, 6, 59, 2}, {10, 25, 7, 0, 1}, {10, 25, 17, 59, 1}, {10, 25, 18, 0, 2},
        {3, 29, 1, 59, 2}, {3, 29, 3, 0, 2},
    };
    for (const auto& c : cases) {
        at(2026, c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(store->getDayorNight(), c.expected) << c.month << "/" << c.day << " " << c.hour << ":" << c.minute;
    }
    // One second before summer time starts it is 01:59:59; one second later 03:00:00.
    at(2026, 3, 29, 1, 59, 59);
    env.clock += 1;
    EXPECT_EQ(localTimeOf(env.clock).hour, 3);
}

TEST_F(dayFixture, ShareRewardOncePerLocalDay) {
    EXPECT_TRUE(store->getShareAward());
    at(2026, 5, 5, 9);
    store->saveShareTime();
    EXPECT_EQ(env.store.stored("userInfo")["shareTimeYear"], 2026);
    EXPECT_EQ(env.store.stored("userInfo")["shareTimeMonth"], 5);
    EXPECT_EQ(env.store.stored("userInfo")["shareTimeDay"], 5);
    EXPECT_FALSE(store->getShareAward());
    at(2026, 5, 5, 23, 59, 59);
    EXPECT_FALSE(store->getShareAward());
    env.clock += 1;
    EXPECT_TRUE(store->getShareAward());
    // The same day a year later is a new day.
    at(2027, 5, 5, 9);
    EXPECT_TRUE(store->getShareAward());
}

TEST_F(dayFixture, ShareDayOfTheLongAutumnDay) {
    // From 00:30 summer time to 23:30 winter time is 23 hours on the clock face plus the repeated
    // one, so 24 real hours. A rule of "24 hours since the last share" would wrongly open the
    // reward here; calendar dates have to be compared.
    at(2026, 10, 25, 0, 30);  // still summer time
    store->saveShareTime();
    at(2026, 10, 25, 23, 30);  // 24 hours later by the clock, winter time, the same day
    EXPECT_FALSE(store->getShareAward());
    at(2026, 10, 26, 0, 0);
    EXPECT_TRUE(store->getShareAward());
}

TEST_F(dayFixture, ShareDayKeptInARestartedStore) {
    at(2026, 5, 5, 9);
    store->saveShareTime();
    // A second store over the same storage sees only what saveShareTime wrote, not the first
    // store's memory.
    auto again = env.loaded();
    EXPECT_FALSE(again->getShareAward());
    ASSERT_TRUE(again->userInfo.shareTimeYear.has_value());
    EXPECT_EQ(*again->userInfo.shareTimeYear, 2026);
}

TEST_F(dayFixture, ShareDayOfAnOlderRecordWithoutYear) {
    at(2026, 5, 5, 9);
    store->saveShareTime();
    auto record = env.store.stored("userInfo");
    // Without a year the month and day alone decide: 5 May still counts as shared, 6 May does not.
    record.erase("shareTimeYear");
    env.store.data["userInfo"] = record.dump();
    auto older = env.loaded();
    EXPECT_FALSE(older->userInfo.shareTimeYear.has_value());
    EXPECT_FALSE(older->getShareAward());
    at(2026, 5, 6, 9);
    EXPECT_TRUE(older->getShareAward());
}

}  // namespace
