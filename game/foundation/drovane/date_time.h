#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Drovane {

// Which calendar a date-time is read in: UTC, or the process's local time zone (TZ).
enum class DateTimeKind { Utc, Local };

// The calendar fields of a date-time in its own kind. dayOfWeek counts from Sunday = 0; dayOfYear from 1.
struct CivilTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int microsecond = 0;
    int dayOfWeek = 4, dayOfYear = 1;
    int utcOffsetSeconds = 0;  // local minus UTC at this instant (0 for UTC)
};

// The game's date-time: an instant (microseconds since 1970-01-01 00:00:00 UTC) and the calendar it is
// read in. Converting between UTC and local time keeps the instant and changes only the calendar, so a
// conversion never loses or invents an hour at a daylight-saving change. Comparisons look at the instant.
//
// Text form (ToString / Parse), ISO 8601:
//   UTC    "2025-03-09T08:00:00Z"
//   local  "2025-03-09T09:00:00+01:00"   (the offset in force at that instant)
// Sub-second parts, when there are any, are written as six digits after the seconds (".250000").
struct DateTime {
    std::int64_t unixMicros = 0;
    DateTimeKind kind = DateTimeKind::Utc;

    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime FromUnixMicros(std::int64_t micros, DateTimeKind kind = DateTimeKind::Utc);
    // The date-time of a wall-clock reading in `kind`. Fields out of range roll over (day 32 is the 1st of
    // the next month); a local time that a daylight-saving change skips moves forward.
    static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                              DateTimeKind kind);
    // The device clock (engine::DeviceClock), in UTC and in local time.
    static DateTime UtcNow();
    static DateTime Now();
    static const DateTime& Epoch();  // 1970-01-01 00:00:00 UTC

    double UnixSeconds() const { return static_cast<double>(unixMicros) / 1e6; }
    // Whole seconds since the epoch, the fraction dropped (toward zero).
    std::int64_t UnixSecondsTruncated() const { return unixMicros / 1000000; }

    DateTime ToLocalTime() const { return {unixMicros, DateTimeKind::Local}; }
    DateTime ToUniversalTime() const { return {unixMicros, DateTimeKind::Utc}; }
    DateTime AddSeconds(double seconds) const;

    CivilTime Civil() const;
    int Year() const { return Civil().year; }
    int Month() const { return Civil().month; }
    int Day() const { return Civil().day; }
    int DayOfYear() const { return Civil().dayOfYear; }
    int DayOfWeek() const { return Civil().dayOfWeek; }
    // Seconds of the wall clock of this kind since 1970-01-01 00:00 of that wall clock (with fraction).
    double WallSeconds() const;

    std::string ToString() const;
    // Nothing when `text` is not a date in the form above. A text without an offset is local time.
    static std::optional<DateTime> Parse(std::string_view text);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.unixMicros == b.unixMicros; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.unixMicros <=> b.unixMicros;
    }
};

// Calendar arithmetic on the proleptic Gregorian calendar, shared by the time utilities.
namespace Calendar {
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Floor division, so that times before the epoch fall on the right day.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace Calendar

}  // namespace Drovane
