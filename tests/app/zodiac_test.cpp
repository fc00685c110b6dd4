/*
 * Checks the date-to-sign lookups, the day's sign group with its awards and card texts, and then
 * the helpers for day or night, the share day and the start of a local day. The zodiac tests
 * compare with literal tables, or scan constellDateRanges with arithmetic of their own, so a wrong
 * bound cannot hide behind the function under test. The clock tests construct a localZone first
 * and build their instants through localZone::at, which ties the expected values to the named
 * zone.
 */
#include <gtest/gtest.h>

#include "app/zodiac.h"
#include "localZone.h"

namespace {

// Expected result for one date. In the rows below, group is (sign - 1) % 4 + 1, so sign 7 gives 6
// % 4 + 1 = 3.
struct signCase {
    int month, day, sign, group;
};

TEST(Zodiac, SignAndGroupOfEveryRangeEdge) {
    // Rows pair the last day of one sign with the first day of the next, so a bound that is off by
    // one fails on one side. Sign 10 runs over the new year, hence the extra rows for 12/31 and
    // 1/1.
    const signCase cases[] = {
        {3, 20, 12, 4}, {3, 21, 1, 1},   {4, 19, 1, 1},   {4, 20, 2, 2},   {5, 20, 2, 2},
        {5, 21, 3, 3},  {6, 21, 3, 3},   {6, 22, 4, 4},   {7, 22, 4, 4},   {7, 23, 5, 1},
        {8, 22, 5, 1},  {8, 23, 6, 2},   {9, 22, 6, 2},   {9, 23, 7, 3},   {10, 23, 7, 3},
        {10, 24, 8, 4}, {11, 22, 8, 4},  {11, 23, 9, 1},  {12, 21, 9, 1},  {12, 22, 10, 2},
        {12, 31, 10, 2}, {1, 1, 10, 2},  {1, 19, 10, 2},  {1, 20, 11, 3},  {2, 18, 11, 3},
        {2, 19, 12, 4}, {2, 29, 12, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
        const constellOfDay today = constellOfDate(c.month, c.day);
        EXPECT_EQ(today.constellDate, c.sign);
        EXPECT_EQ(today.curConsetellAward, c.group);
        EXPECT_EQ(today.curConsetell[0], c.sign);
    }
}

TEST(Zodiac, EveryDayOfALeapYearHasExactlyOneSign) {
    const int monthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= monthDays[m - 1]; ++d) {
            int holders = 0;
            for (const auto& r : constellDateRanges) {
                // month * 100 + day sorts dates within a year: 1/19 becomes 119 and 12/22 becomes
                // 1222.
                const int key = m * 100 + d, first = r.firstMonth * 100 + r.firstDay,
                          last = r.lastMonth * 100 + r.lastDay;
                // A range whose first key is above its last wraps over the new year. For 1222 to
                // 119, 1231 passes the first half of the "or" and 105 the second; an "and" would
                // match nothing.
                holders += first <= last ? (key >= first && key <= last) : (key >= first || key <= last);
            }
            // Zero holders would be a gap between ranges, two an overlap.
            EXPECT_EQ(holders, 1) << m << "/" << d;
            EXPECT_NE(constellSignOf(m, d), 0) << m << "/" << d;
        }
    }
    // Key 230 lies between 219 and 320, so a bare range comparison would answer 12; a day the
    // month does not have must give 0.
    EXPECT_EQ(constellSignOf(2, 30), 0);
    EXPECT_EQ(constellSignOf(13, 1), 0);
    EXPECT_EQ(constellSignOf(0, 0), 0);
}

TEST(Zodiac, GroupOfTheDayPutsTodaysSignFirst) {
    // Row sign - 1 is the ascending group with the day's sign swapped into first place: 1, 5, 9
    // becomes 9, 5, 1 for sign 9, not 9, 1, 5.
    const std::array<int, 3> rows[12] = {{1, 5, 9},  {2, 6, 10}, {3, 7, 11}, {4, 8, 12},
                                         {5, 1, 9},  {6, 2, 10}, {7, 3, 11}, {8, 4, 12},
                                         {9, 5, 1},  {10, 6, 2}, {11, 7, 3}, {12, 8, 4}};
    for (int sign = 1; sign <= 12; ++sign) EXPECT_EQ(curConsetellOf(sign), rows[sign - 1]) << sign;
}

TEST(Zodiac, AwardOnlyForASignInTodaysGroup) {
    const constellOfDay august1 = constellOfDate(8, 1);  // Leo, group 1
    ASSERT_EQ(august1.constellDate, 5);
    // The award returned is the day's group number, which is also the argument constellPrivilegeOf
    // takes.
    EXPECT_EQ(constellAwardFor(august1, 9), 1);  // Sagittarius shares the group: a free retry
    EXPECT_EQ(constellPrivilegeOf(1).kind, constellPrivilegeKind::freeRetry);
    EXPECT_EQ(constellAwardFor(august1, 3), 0);
    EXPECT_EQ(constellAwardFor(august1, 0), 0);  // no sign chosen yet
    EXPECT_EQ(constellPrivilegeOf(2).propId, 10001);
    EXPECT_EQ(constellPrivilegeOf(3).propId, 10004);
    EXPECT_EQ(constellPrivilegeOf(4).propId, 10003);
    EXPECT_EQ(constellPrivilegeOf(4).picture, "icon_skill_03.png");
}

TEST(Zodiac, NamesAndCardTexts) {
    EXPECT_EQ(constellName(1), "Aries");
    EXPECT_EQ(constellName(12), "Pisces");
    EXPECT_EQ(constellName(13), "");
    EXPECT_EQ(constellRangeText(1), "3.21-4.19");
    EXPECT_EQ(constellRangeText(10), "12.22-1.19");
    EXPECT_EQ(constellRangeText(12), "2.19-3.20");
}

TEST(DayHelpers, DayOrNightByHour) {
    // Both edges of the day are covered: 6 is still night (2), 7 to 17 is day (1), 18 is night
    // again.
    const std::pair<int, int> cases[] = {{0, 2}, {6, 2}, {7, 1}, {12, 1}, {17, 1}, {18, 2}, {23, 2}};
    for (auto [hour, expected] : cases) EXPECT_EQ(dayOrNightOf(hour), expected) << hour;
}

TEST(DayHelpers, ShareDayIsComparedWithItsYear) {
    const shareDay may5{2026, 5, 5};
    const localTime sameDay{2026, 5, 5, 23, 59, 59};
    const localTime nextDay{2026, 5, 6, 0, 0, 0};
    const localTime ayearLater{2027, 5, 5, 9, 0, 0};
    EXPECT_TRUE(shareAwardDue(std::nullopt, sameDay));
    EXPECT_FALSE(shareAwardDue(may5, sameDay));
    EXPECT_TRUE(shareAwardDue(may5, nextDay));
    EXPECT_TRUE(shareAwardDue(may5, ayearLater));
    // A record kept before the year was stored can only match by month and day.
    EXPECT_FALSE(shareAwardDue(shareDay{std::nullopt, 5, 5}, ayearLater));
}

TEST(DayHelpers, LocalMidnightAcrossDaylightSavingChanges) {
    // Must come before the conversions, since localZone::at and localMidnightOf take no zone
    // argument.
    localZone berlin("Europe/Berlin");
    struct dayCase {
        int month, day;
        int hoursLong;
    };
    // 2026: summer time starts 29 March (23 h day) and ends 25 October (25 h day).
    const dayCase cases[] = {{3, 28, 24}, {3, 29, 23}, {10, 25, 25}, {7, 1, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day);
        const std::int64_t midnight = localZone::at(2026, c.month, c.day);
        const std::int64_t nextMidnight = localZone::at(2026, c.month, c.day + 1);
        EXPECT_EQ(nextMidnight - midnight, c.hoursLong * 3600);
        // Half-hour steps sample every part of the day, 50 samples on the 25-hour one. Subtracting
        // the clock hour from t would miss midnight after the change.
        for (std::int64_t t = midnight; t < nextMidnight; t += 1800) {
            ASSERT_EQ(localMidnightOf(t), midnight) << t - midnight;
        }
        // A day is half open: its last second still belongs to it, while the next midnight starts
        // a new one.
        EXPECT_EQ(localMidnightOf(nextMidnight - 1), midnight);
        EXPECT_EQ(localMidnightOf(nextMidnight), nextMidnight);
        const localTime lt = localTimeOf(midnight);
        EXPECT_EQ(lt.hour, 0);
        EXPECT_EQ(lt.day, c.day);
    }
}

TEST(DayHelpers, DayThatStartsAfterAClockGap) {
    // Chile moves its clocks from 00:00 to 01:00 on 6 September 2026: that day has no midnight.
    localZone santiago("America/Santiago");
    const std::int64_t noon = localZone::at(2026, 9, 6, 12);
    const std::int64_t start = localMidnightOf(noon);
    const localTime first = localTimeOf(start);
    EXPECT_EQ(first.day, 6);
    EXPECT_EQ(first.hour, 1);
    EXPECT_EQ(first.minute, 0);
    // One second earlier is already the 5th, so 01:00 is the first instant of the 6th.
    EXPECT_EQ(localTimeOf(start - 1).day, 5);
}

}  // namespace
