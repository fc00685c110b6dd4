#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The zodiac of the calendar: which sign each day belongs to, the four groups of three signs,
/// the privilege a group grants, and the local-calendar helpers the player store's day
/// operations stand on. Pure functions; the store reads the clock and passes the time in.

inline constexpr int CONSTELL_COUNT = 12;

/// Sign names by `constellSign` 1 to 12; they double as the signs' figure animation names.
inline constexpr std::array<std::string_view, CONSTELL_COUNT> constellNames{
    "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
    "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

/// First and last day of a sign, both inclusive. Sign 10 wraps the year end.
struct constellDateRange {
    int firstMonth;
    int firstDay;
    int lastMonth;
    int lastDay;
};

/// `constellDateRanges` by sign 1 to 12 (index sign - 1). Together they cover every day of the
/// year once; 29 February falls to sign 12.
inline constexpr std::array<constellDateRange, CONSTELL_COUNT> constellDateRanges{{
    {3, 21, 4, 19}, {4, 20, 5, 20}, {5, 21, 6, 21}, {6, 22, 7, 22},
    {7, 23, 8, 22}, {8, 23, 9, 22}, {9, 23, 10, 23}, {10, 24, 11, 22},
    {11, 23, 12, 21}, {12, 22, 1, 19}, {1, 20, 2, 18}, {2, 19, 3, 20},
}};

/// The name of sign 1 to 12, or empty for any other number.
std::string_view constellName(int sign);

/// The sign that holds the date (month 1 to 12, day 1 to 31), or 0 for a date outside the year.
int constellSignOf(int month, int day);

/// `constellGroup` of a sign: ((sign - 1) mod 4) + 1, or 0 for no sign.
int constellGroupOf(int sign);

/// The three signs of the day's group, the day's sign first, then the other two in the game's
/// fixed order (5, 1, 9 for sign 5; 9, 5, 1 for sign 9). All zero for no sign.
std::array<int, 3> curConsetellOf(int sign);

/// The sign card's date range, month and day joined by a point: "3.21-4.19" for sign 1.
std::string constellRangeText(int sign);

/// What a group's `constellPrivilege` grants at a level start.
enum class constellPrivilegeKind { none, freeRetry, freeItem };

struct constellPrivilege {
    constellPrivilegeKind kind = constellPrivilegeKind::none;
    int propId = 0;              ///< the free item, for `freeItem`
    std::string_view picture;    ///< the privilege's picture
};

/// The privilege of group 1 to 4; `none` with no picture for 0 or any other number.
constellPrivilege constellPrivilegeOf(int group);

/// Today's sign, its group of three and the group's number, as the store keeps them for a run.
struct constellOfDay {
    int constellDate = 0;
    std::array<int, 3> curConsetell{};
    int curConsetellAward = 0;
};

/// The day fields for a local calendar date.
constellOfDay constellOfDate(int month, int day);

/// The privilege group for a player's sign on a day: `curConsetellAward` when the sign is one of
/// `curConsetell`, else 0 (also for a player without a sign).
int constellAwardFor(const constellOfDay& today, int playerSign);

/// 1 (day) for a local hour from 7 to 17 inclusive, else 2 (night).
int dayOrNightOf(int hour);

/// A local calendar date and time of day.
struct localTime {
    int year = 1970;
    int month = 1;   ///< 1 to 12
    int day = 1;     ///< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// The local calendar date and time of `t` (whole seconds since the epoch) under the process's
/// time zone.
localTime localTimeOf(std::int64_t t);

/// The first second of the local calendar day of `t`: 00:00:00 local time, or the first time of
/// that day that exists when a clock change skips midnight.
std::int64_t localMidnightOf(std::int64_t t);

/// The day of the last link share. Records written before the year was kept have no year.
struct shareDay {
    std::optional<int> year;
    int month = 0;
    int day = 0;
};

/// True when no share is stored, or the stored share was on another day than `today`. A stored
/// day without a year can only be told apart by month and day.
bool shareAwardDue(const std::optional<shareDay>& last, const localTime& today);
