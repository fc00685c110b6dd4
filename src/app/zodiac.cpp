#include "app/zodiac.h"

#include <fmt/format.h>

#include <ctime>

namespace {

// The order of the other two signs is the game's own, not the group's: keep it as a table.
constexpr std::array<std::array<int, 3>, CONSTELL_COUNT> ROWS{{
    {1, 5, 9}, {2, 6, 10}, {3, 7, 11}, {4, 8, 12}, {5, 1, 9}, {6, 2, 10},
    {7, 3, 11}, {8, 4, 12}, {9, 5, 1}, {10, 6, 2}, {11, 7, 3}, {12, 8, 4},
}};

bool validSign(int sign) { return sign >= 1 && sign <= CONSTELL_COUNT; }

// Day number within a year for comparing dates by month and day alone.
int monthDayKey(int month, int day) { return month * 100 + day; }

bool validMonthDay(int month, int day) {
    static constexpr int MONTH_DAYS[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 && day >= 1 && day <= MONTH_DAYS[month - 1];
}

}  // namespace

std::string_view constellName(int sign) {
    return validSign(sign) ? constellNames[static_cast<std::size_t>(sign - 1)] : std::string_view{};
}

int constellSignOf(int month, int day) {
    if (!validMonthDay(month, day)) return 0;
    const int key = monthDayKey(month, day);
    for (int sign = 1; sign <= CONSTELL_COUNT; ++sign) {
        const auto& r = constellDateRanges[static_cast<std::size_t>(sign - 1)];
        const int first = monthDayKey(r.firstMonth, r.firstDay);
        const int last = monthDayKey(r.lastMonth, r.lastDay);
        const bool inside = first <= last ? (key >= first && key <= last)
                                          : (key >= first || key <= last);  // wraps the year end
        if (inside) return sign;
    }
    return 0;
}

int constellGroupOf(int sign) { return validSign(sign) ? ((sign - 1) % 4) + 1 : 0; }

std::array<int, 3> curConsetellOf(int sign) {
    if (!validSign(sign)) return {0, 0, 0};
    return ROWS[static_cast<std::size_t>(sign - 1)];
}

std::string constellRangeText(int sign) {
    if (!validSign(sign)) return {};
    const auto& r = constellDateRanges[static_cast<std::size_t>(sign - 1)];
    return fmt::format("{}.{}-{}.{}", r.firstMonth, r.firstDay, r.lastMonth, r.lastDay);
}

constellPrivilege constellPrivilegeOf(int group) {
    switch (group) {
    case 1: return {constellPrivilegeKind::freeRetry, 0, "icon_skill_08.png"};
    case 2: return {constellPrivilegeKind::freeItem, 10001, "icon_skill_02.png"};
    case 3: return {constellPrivilegeKind::freeItem, 10004, "icon_skill_04.png"};
    case 4: return {constellPrivilegeKind::freeItem, 10003, "icon_skill_03.png"};
    default: return {};
    }
}

constellOfDay constellOfDate(int month, int day) {
    const int sign = constellSignOf(month, day);
    return {sign, curConsetellOf(sign), constellGroupOf(sign)};
}

int constellAwardFor(const constellOfDay& today, int playerSign) {
    if (!validSign(playerSign)) return 0;
    for (int sign : today.curConsetell) {
        if (sign == playerSign) return today.curConsetellAward;
    }
    return 0;
}

int dayOrNightOf(int hour) { return hour >= 7 && hour <= 17 ? 1 : 2; }

localTime localTimeOf(std::int64_t t) {
    const std::time_t when = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&when, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t localMidnightOf(std::int64_t t) {
    const localTime day = localTimeOf(t);
    std::tm tm{};
    tm.tm_year = day.year - 1900;
    tm.tm_mon = day.month - 1;
    tm.tm_mday = day.day;
    tm.tm_isdst = -1;  // let the zone say whether midnight of that day is summer time
    std::int64_t midnight = static_cast<std::int64_t>(std::mktime(&tm));
    // Where a clock change skips 00:00 the library may land on the day before the gap; then the
    // day starts at the first second whose local date is ours (dates only grow with time).
    const localTime got = localTimeOf(midnight);
    if (midnight < t && (got.year != day.year || got.month != day.month || got.day != day.day)) {
        std::int64_t lo = midnight;  // on the day before
        std::int64_t hi = t;         // on our day
        while (hi - lo > 1) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            const localTime probe = localTimeOf(mid);
            if (probe.year == day.year && probe.month == day.month && probe.day == day.day) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        midnight = hi;
    }
    return midnight;
}

bool shareAwardDue(const std::optional<shareDay>& last, const localTime& today) {
    if (!last) return true;
    if (last->month != today.month || last->day != today.day) return true;
    return last->year.has_value() && *last->year != today.year;
}
