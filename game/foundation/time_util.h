#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/drovane/time_util.h"

namespace Foundation {

using DateTime = Drovane::DateTime;
using DateTimeKind = Drovane::DateTimeKind;

// The game's time utilities. Where the utility library has the same operation this forwards to it; the
// differences are the local-calendar comparisons and the trusted server time.
class TimeUtil {
public:
    // The device clock now: whole seconds (fraction dropped), milliseconds with fraction, and seconds
    // rounded half to even as decimal text.
    static std::int32_t GetCurrentUnixTimeStamp() { return Drovane::TimeUtil::GetCurrentUnixTimeStamp(); }
    static double GetCurrentUnixTimeStampMil();
    static std::string GetCurrentUnixTimeStampStr();

    // The trusted server time (the run's ServerTimeSource), or -1 before the first sync or without one.
    static std::int32_t GetServerTimestamp();

    // Whole seconds from now until the next local midnight.
    static std::int32_t SecondsToTomorrow();

    static DateTime UnixTimeStampToDateTimeUTC(double unixTimeStamp) {
        return Drovane::TimeUtil::UnixTimeStampToDateTimeUTC(unixTimeStamp);
    }
    static DateTime UnixTimeStampToDateTime(double unixTimeStamp);
    static std::int32_t ConverToUnixTimestamp(const DateTime& date);

    // Week of the year of the local date under the US rule: week 1 holds 1 January, weeks start on Sunday.
    static int GetCurrentWeekOfYear();
    static int GetCurrentWeekOfYear(std::int64_t time);

    // Local calendar days (same year and day of year).
    static bool IsSameDay(std::int64_t a, std::int64_t b);
    static bool IsSameDayUTC(std::int64_t a, std::int64_t b);
    static bool IsSameWeek(std::int64_t a, std::int64_t b) { return Drovane::TimeUtil::IsSameWeek(a, b); }
    // Whether the local calendar day of `a` is after that of `b`.
    static bool IsLater(double a, double b);
    static std::int64_t CalculateDays(const DateTime& end, const DateTime& start) {
        return Drovane::TimeUtil::CalculateDays(end, start);
    }

    static std::string TimeFormatInMinSec(double timeLeft) {
        return Drovane::TimeUtil::TimeFormatInMinSec(timeLeft);
    }
    static std::string TimeFormatInHrsMinSec(std::int64_t seconds) {
        return Drovane::TimeUtil::TimeFormatInHrsMinSec(seconds);
    }
    // "hh:mm".
    static std::string TimeFormatInHrsMin(std::int64_t seconds);
};

}  // namespace Foundation
