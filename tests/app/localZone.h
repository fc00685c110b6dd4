#pragma once
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

/// Sets the process's time zone for the life of the object and restores the old one.
class localZone {
public:
    explicit localZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~localZone() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    localZone(const localZone&) = delete;
    localZone& operator=(const localZone&) = delete;

    /// Seconds since the epoch of a local wall-clock time in this zone (`isdst` -1: let the
    /// zone decide).
    static std::int64_t at(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&tm));
    }

private:
    std::optional<std::string> m_old;
};
