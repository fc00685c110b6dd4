/*
 * Supplies time from either the operating system or a hand-driven counter, each with conversions
 * between seconds and calendar readings. The system clock leaves calendar rules to the C library.
 * The manual clock does its own arithmetic with a fixed offset, so its results don't depend on the
 * machine's time zone; its two conversions are inverses as long as the offset stays the same.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace eng {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (month and day may overflow).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
    // The remainder keeps the sign of a negative month: month 0 arrives here as 0 and becomes
    // December of the year before.
    if (m <= 0) { m += 12; y -= 1; }
    // Years are counted from March, which puts the leap day last and lets one formula give the day
    // offset of every month.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 1970-01-01 the era is 4 and the day within it
    // 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

LocalDate fromTm(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
            t.tm_sec,         t.tm_wday,    t.tm_yday + 1};
}

}  // namespace

std::int64_t SystemClock::now() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}

double SystemClock::monotonic() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalDate SystemClock::localDate(std::int64_t seconds) const {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out{};
    localtime_r(&t, &out);
    return fromTm(out);
}

std::int64_t SystemClock::fromLocalDate(const LocalDate& date) const {
    std::tm t{};
    t.tm_year = date.year - 1900;
    t.tm_mon = date.month - 1;
    t.tm_mday = date.day;
    t.tm_hour = date.hour;
    t.tm_min = date.minute;
    t.tm_sec = date.second;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

ManualClock::ManualClock(std::int64_t now, int utcOffsetSeconds)
    : m_time(static_cast<double>(now)), m_offset(utcOffsetSeconds) {}

std::int64_t ManualClock::now() const {
    // Sixty steps of 1/60 s must make a whole second despite rounding.
    return static_cast<std::int64_t>(std::floor(m_time + 1e-6));
}

double ManualClock::monotonic() const { return m_mono; }

void ManualClock::set(std::int64_t seconds) { m_time = static_cast<double>(seconds); }

void ManualClock::advance(double seconds) {
    // Ignoring negative steps keeps the monotonic reading from going backwards.
    if (seconds <= 0) return;
    m_time += seconds;
    m_mono += seconds;
}

LocalDate ManualClock::localDate(std::int64_t seconds) const {
    const std::int64_t local = seconds + m_offset;
    std::int64_t days = local / 86400;
    std::int64_t rem = local % 86400;
    // Division truncates toward zero, so times before 1970 need this: -1 becomes day -1 with 86399
    // seconds, or 23:59:59.
    if (rem < 0) { rem += 86400; days -= 1; }
    // Civil date from days (inverse of daysFromCivil).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // Month index 0 is March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    LocalDate out;
    out.year = static_cast<int>(y);
    out.month = static_cast<int>(m);
    out.day = static_cast<int>(d);
    out.hour = static_cast<int>(rem / 3600);
    out.minute = static_cast<int>(rem / 60 % 60);
    out.second = static_cast<int>(rem % 60);
    // Adding 11 keeps the sum positive for negative days: day -1 gives 10 % 7 = 3, a Wednesday.
    out.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    out.yearDay = static_cast<int>(days - daysFromCivil(y, 1, 1) + 1);
    return out;
}

std::int64_t ManualClock::fromLocalDate(const LocalDate& date) const {
    // Days are added linearly from the first of the month, so January 32 lands on February 1.
    const std::int64_t days = daysFromCivil(date.year, date.month, 1) + (date.day - 1);
    return days * 86400 + date.hour * 3600 + date.minute * 60 + date.second - m_offset;
}

}  // namespace eng
