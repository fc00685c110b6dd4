// The sign-in calendar's day arithmetic on local calendar dates, with the device in a zone that
// changes its clocks (both 2026 changes of Europe/Berlin).
#include "app/layers/signLayer.h"
#include "app/userData/records.h"
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Calendar days are counted by local date, not by elapsed seconds, and tables of inputs and
// expected counts hold signLayer's static functions to that. The zone tests first switch the
// process to Europe/Berlin, then turn local date fields into epoch seconds through the clock and
// pass those in. The order matters because the conversion depends on TZ; the scope object puts the
// old zone back when the test ends.
struct zoneScope {
    std::optional<std::string> old;
    explicit zoneScope(const char* zone) {
        // Copied into a string before setenv, since the pointer from getenv may not survive a
        // change of the environment. If TZ was unset, old stays empty and the destructor removes
        // the variable again.
        if (const char* tz = std::getenv("TZ")) old = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~zoneScope() {
        if (old) setenv("TZ", old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
};

long long at(const eng::Clock& clock, int y, int m, int d, int h, int min = 0) {
    eng::LocalDate date;
    date.year = y;
    date.month = m;
    date.day = d;
    date.hour = h;
    date.minute = min;
    return static_cast<long long>(clock.fromLocalDate(date));
}

TEST(SignDays, CalendarDaysCountLocalDatesAcrossBothClockChanges) {
    zoneScope berlin("Europe/Berlin");
    eng::SystemClock clock;
    struct dayCase {
        const char* what;
        int from[5];
        int to[5];
        int days;
    };
    // Seconds mislead in several rows: 24 October 23:30 to 26 October 00:10 is 25 h 40 min, 92400
    // s, which holds one full 86400 but crosses two midnights, so 2 is expected.
    const dayCase cases[] = {
        {"same day, first and last minute", {2026, 1, 10, 0, 1}, {2026, 1, 10, 23, 59}, 0},
        {"one minute over midnight", {2026, 1, 10, 23, 59}, {2026, 1, 11, 0, 0}, 1},
        // 29 March has 23 hours: midnight to midnight is 82800 s, which divided by 86400 gives 0.
        {"over the spring change", {2026, 3, 29, 10, 0}, {2026, 3, 30, 9, 0}, 1},
        {"from the short day's midnight", {2026, 3, 29, 0, 0}, {2026, 3, 30, 0, 0}, 1},
        {"a week over the spring change", {2026, 3, 25, 8, 0}, {2026, 4, 1, 8, 0}, 7},
        // 25 October has 25 hours.
        {"over the autumn change", {2026, 10, 24, 23, 30}, {2026, 10, 26, 0, 10}, 2},
        {"the long day itself", {2026, 10, 25, 0, 0}, {2026, 10, 25, 23, 59}, 0},
        {"28 days over the autumn change", {2026, 10, 10, 12, 0}, {2026, 11, 7, 12, 0}, 28},
        {"backwards", {2026, 3, 30, 1, 0}, {2026, 3, 28, 23, 0}, -2},
    };
    for (const dayCase& c : cases) {
        SCOPED_TRACE(c.what);
        const long long from = at(clock, c.from[0], c.from[1], c.from[2], c.from[3], c.from[4]);
        const long long to = at(clock, c.to[0], c.to[1], c.to[2], c.to[3], c.to[4]);
        EXPECT_EQ(signLayer::calendarDaysBetween(clock, from, to), c.days);
    }
    // The day's local midnight, on the short and the long day.
    EXPECT_EQ(signLayer::getTmieZero(clock, at(clock, 2026, 3, 29, 15)), at(clock, 2026, 3, 29, 0));
    // 23:59 on the long day is 24 h 59 min after its midnight; going back by only 23 h 59 min
    // would stop at 01:00.
    EXPECT_EQ(signLayer::getTmieZero(clock, at(clock, 2026, 10, 25, 23, 59)), at(clock, 2026, 10, 25, 0));
}

// In these rows missed is elapsed minus signNum: 27 to 31 March is 4 days, so 2 sign-ins leave 2.
// Signing on the first day gives 0 - 1 = -1, so the value can be negative.
TEST(SignDays, CountsOfTheCalendar) {
    zoneScope berlin("Europe/Berlin");
    eng::SystemClock clock;
    const long long start = at(clock, 2026, 3, 27, 9);  // the cycle starts two days before the spring change
    struct countCase {
        const char* what;
        int signNum;
        std::optional<long long> signDate;
        long long today;
        signDays want;
    };
    const countCase cases[] = {
        {"first day, not signed", 0, std::nullopt, at(clock, 2026, 3, 27, 20), {0, 0, false, 29}},
        {"signed this morning", 1, at(clock, 2026, 3, 27, 9), at(clock, 2026, 3, 27, 23, 59), {0, -1, true, 29}},
        {"signed yesterday late", 1, at(clock, 2026, 3, 27, 23, 59), at(clock, 2026, 3, 28, 0, 1), {1, 0, false, 28}},
        {"two days missed over the change", 2, at(clock, 2026, 3, 28, 9), at(clock, 2026, 3, 31, 1), {4, 2, false, 25}},
        {"signed today after missing two", 3, at(clock, 2026, 3, 31, 1), at(clock, 2026, 3, 31, 22), {4, 1, true, 25}},
        {"a sign date ahead of today counts as signed", 3, at(clock, 2026, 4, 1, 1), at(clock, 2026, 3, 31, 22), {4, 1, true, 25}},
    };
    for (const countCase& c : cases) {
        SCOPED_TRACE(c.what);
        userInfo info;
        info.signStartDate = start;
        info.signNum = c.signNum;
        info.signDate = c.signDate;
        const signDays got = signLayer::countDays(clock, info, c.today);
        EXPECT_EQ(got.elapsed, c.want.elapsed);
        EXPECT_EQ(got.missed, c.want.missed);
        EXPECT_EQ(got.signedToday, c.want.signedToday);
        EXPECT_EQ(got.daysToRestart, c.want.daysToRestart);
    }
}

TEST(SignDays, BeforeAnyReplyTheDeviceDayStandsIn) {
    eng::ManualClock clock(1'767'225'600 + 5 * 86'400 + 3600);  // 2026-01-06 01:00 UTC
    userInfo info;
    info.signStartDate = 1'767'225'600 + 7200;  // 2026-01-01 02:00
    info.signNum = 3;
    // With no day passed in, the clock supplies it. The span is 428400 s, one hour short of 5
    // days, so division would give 4 where the dates are 5 apart.
    const signDays got = signLayer::countDays(clock, info, std::nullopt);
    EXPECT_EQ(got.elapsed, 5);
    EXPECT_EQ(got.missed, 2);
    EXPECT_FALSE(got.signedToday);
}

TEST(SignDays, SlotsSnakeAndTooltipsOpenAwayFromTheEdges) {
    struct slotCase {
        int slot, column, side;
    };
    // Rows hold seven slots and turn direction each time: 7 and 8 share column 6, 14 and 15 share
    // column 0. The side is 2 at column 0, 3 at column 6 and 1 in between.
    for (const slotCase& c : {slotCase{1, 0, 2}, {3, 2, 1}, {7, 6, 3}, {8, 6, 3}, {14, 0, 2}, {15, 0, 2},
                              {21, 6, 3}, {22, 6, 3}, {25, 3, 1}, {28, 0, 2}}) {
        EXPECT_EQ(signLayer::columnOf(c.slot), c.column) << c.slot;
        EXPECT_EQ(signLayer::sideOf(c.slot), c.side) << c.slot;
    }
}

}  // namespace
