#pragma once
#include <cstdint>

namespace eng {

/// A local calendar reading of the device clock.
struct LocalDate {
    int year = 1970;
    int month = 1;    ///< 1..12
    int day = 1;      ///< 1..31
    int hour = 0;     ///< 0..23
    int minute = 0;   ///< 0..59
    int second = 0;   ///< 0..59
    int weekday = 4;  ///< 0 = Sunday .. 6 = Saturday
    int yearDay = 1;  ///< 1..366
};

/// The device clock (whole seconds since the Unix epoch), a monotonic clock and the local
/// calendar behind one interface. Game code reads time only through this, so tests inject a
/// ManualClock. Owned by whoever provides the services (the application or a test).
class Clock {
public:
    virtual ~Clock() = default;
    /// Device time in whole seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t now() const = 0;
    /// Seconds since an arbitrary start; never goes backwards.
    virtual double monotonic() const = 0;
    /// The local calendar reading of `seconds` (device time).
    virtual LocalDate localDate(std::int64_t seconds) const = 0;
    /// The device time of a local calendar reading (weekday and yearDay are ignored;
    /// out-of-range fields roll over, so day + 1 past the month end is the next month).
    virtual std::int64_t fromLocalDate(const LocalDate& date) const = 0;

    /// The local calendar reading of now().
    LocalDate today() const { return localDate(now()); }
};

/// The real device clock and the system's local time zone.
class SystemClock final : public Clock {
public:
    std::int64_t now() const override;
    double monotonic() const override;
    LocalDate localDate(std::int64_t seconds) const override;
    std::int64_t fromLocalDate(const LocalDate& date) const override;
};

/// A clock that moves only when told to, with a fixed offset from UTC as its local time zone.
class ManualClock final : public Clock {
public:
    /// Starts at `now` seconds; local time is UTC + `utcOffsetSeconds`.
    explicit ManualClock(std::int64_t now = 1'700'000'000, int utcOffsetSeconds = 0);

    std::int64_t now() const override;
    double monotonic() const override;
    LocalDate localDate(std::int64_t seconds) const override;
    std::int64_t fromLocalDate(const LocalDate& date) const override;

    /// Sets the device time; the monotonic clock does not move.
    void set(std::int64_t seconds);
    /// Moves both clocks forward by `seconds` (fractions accumulate into whole seconds).
    void advance(double seconds);
    void setUtcOffset(int seconds) { m_offset = seconds; }

private:
    double m_time;
    double m_mono = 0.0;
    int m_offset;
};

}  // namespace eng
