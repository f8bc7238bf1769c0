/*
 * Converts between an instant in microseconds, calendar fields and ISO 8601 text. Civil floors the
 * instant to seconds, adds the local offset if needed, and splits the result into a day number and
 * a second of the day; ToString formats those fields. Parse goes the other way, computing the
 * instant from the day number when the text carries an offset or Z, and leaving it to FromCivil
 * when it does not. Local results depend on the time zone rules of the C library.
 */
#include "game/foundation/drovane/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/clock.h"

namespace Drovane {

namespace Calendar {
// Day numbers counted in 400-year eras of 146097 days, with years starting in March so that the leap
// day falls at the end of a year.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count as the last months of the previous year, so year, era and day of
    // year must all use this shifted y.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    // The fraction yields the days before each month counted from March: mp = 1 (April) gives 155
    // / 5 = 31, mp = 2 (May) gives 308 / 5 = 61.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01, era is 4 and doe
    // is 135080, so 584388 + 135080 − 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t doe = days - era * 146097;
    // The leap days are taken out before dividing by 365. Without that the last day of an era, doe
    // = 146096, would give year 400; here it becomes 145999 / 365 = 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}
}  // namespace Calendar

namespace {
constexpr std::int64_t kMicros = 1000000;

// The offset is in seconds, positive east of UTC. If the conversion fails the result is 0, so
// local time then reads like UTC.
int LocalOffsetAt(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

// Reads exactly `digits` decimal digits.
bool ReadNumber(std::string_view text, std::size_t& pos, int digits, int& out) {
    // Both `pos` and `out` stay unchanged on failure. Signs and spaces are refused, since only the
    // characters 0 to 9 pass.
    if (pos + static_cast<std::size_t>(digits) > text.size()) return false;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(digits);
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}
}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    // Rounding to the nearest microsecond keeps a binary fraction just below the intended value
    // from losing one.
    return {static_cast<std::int64_t>(std::llround(seconds * 1e6)), kind};
}

DateTime DateTime::FromUnixMicros(std::int64_t micros, DateTimeKind kind) {
    return {micros, kind};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value tells mktime to work out for itself whether daylight-saving time applies.
    fields.tm_isdst = -1;
    const std::time_t t = kind == DateTimeKind::Utc ? timegm(&fields) : std::mktime(&fields);
    return {static_cast<std::int64_t>(t) * kMicros, kind};
}

DateTime DateTime::UtcNow() {
    return FromUnixSeconds(engine::DeviceClock::UnixSeconds(), DateTimeKind::Utc);
}
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

const DateTime& DateTime::Epoch() {
    static const DateTime epoch{0, DateTimeKind::Utc};
    return epoch;
}

DateTime DateTime::AddSeconds(double seconds) const {
    return {unixMicros + static_cast<std::int64_t>(std::llround(seconds * 1e6)), kind};
}

CivilTime DateTime::Civil() const {
    CivilTime c;
    // Flooring keeps the microsecond field from 0 to 999999 before the epoch too: unixMicros = −1
    // gives second −1 and microsecond 999999, which reads as 23:59:59.999999 on 1969-12-31.
    const std::int64_t seconds = Calendar::FloorDiv(unixMicros, kMicros);
    c.microsecond = static_cast<int>(unixMicros - seconds * kMicros);
    c.utcOffsetSeconds = kind == DateTimeKind::Local ? LocalOffsetAt(seconds) : 0;
    const std::int64_t wall = seconds + c.utcOffsetSeconds;
    const std::int64_t days = Calendar::FloorDiv(wall, 86400);
    const std::int64_t secondOfDay = wall - days * 86400;
    Calendar::CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(secondOfDay / 3600);
    c.minute = static_cast<int>(secondOfDay / 60 % 60);
    c.second = static_cast<int>(secondOfDay % 60);
    // Adding 7 before the second remainder keeps days before 1970 in range: days = −5 gives −1,
    // then 6, a Saturday.
    c.dayOfWeek = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    c.dayOfYear = static_cast<int>(days - Calendar::DaysFromCivil(c.year, 1, 1) + 1);
    return c;
}

double DateTime::WallSeconds() const {
    const std::int64_t seconds = Calendar::FloorDiv(unixMicros, kMicros);
    const int offset = kind == DateTimeKind::Local ? LocalOffsetAt(seconds) : 0;
    return static_cast<double>(unixMicros) / 1e6 + offset;
}

std::string DateTime::ToString() const {
    const CivilTime c = Civil();
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                          c.hour, c.minute, c.second);
    std::string text(buffer, static_cast<std::size_t>(n));
    if (c.microsecond != 0) {
        n = std::snprintf(buffer, sizeof buffer, ".%06d", c.microsecond);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else {
        const int offset = c.utcOffsetSeconds;
        // The sign is split off because division would give negative hours and minutes, and an
        // offset of minus half an hour would lose its sign in the hours. For −19800 the text is
        // "-05:30".
        const int magnitude = offset < 0 ? -offset : offset;
        n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 3600,
                          magnitude / 60 % 60);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, day))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, second))
        return std::nullopt;
    // The ranges must be checked here because FromCivil would roll 30 February into March instead
    // of refusing it. The month is tested before DaysInMonth uses it.
    if (month < 1 || month > 12 || day < 1 || day > Calendar::DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;

    std::int64_t micros = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        // Each digit is worth a tenth of the one before, so ".25" gives 200000 + 50000 = 250000.
        // Digits seven to nine are accepted but dropped; an empty or longer fraction is refused.
        std::int64_t scale = 100000;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 6) {
                micros += (text[pos] - '0') * scale;
                scale /= 10;
            }
            ++digits;
            ++pos;
        }
        if (digits == 0 || digits > 9) return std::nullopt;
    }

    // This is the written clock reading counted as if it were UTC; it becomes the true instant
    // only after the offset is subtracted.
    const std::int64_t wall =
        Calendar::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    if (pos == text.size()) {
        DateTime local = FromCivil(year, month, day, hour, minute, second, DateTimeKind::Local);
        local.unixMicros += micros;
        return local;
    }
    if (text[pos] == 'Z' || text[pos] == 'z') {
        if (pos + 1 != text.size()) return std::nullopt;
        return DateTime{wall * kMicros + micros, DateTimeKind::Utc};
    }
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offsetHours, offsetMinutes;
    if (!ReadNumber(text, pos, 2, offsetHours)) return std::nullopt;
    // The colon is optional, so "+01:00" and "+0100" both parse.
    if (pos < text.size() && text[pos] == ':') ++pos;
    if (!ReadNumber(text, pos, 2, offsetMinutes) || pos != text.size() || offsetHours > 23 ||
        offsetMinutes > 59)
        return std::nullopt;
    const std::int64_t offset = sign * (offsetHours * 3600 + offsetMinutes * 60);
    // Only the instant survives from the written offset: 09:00:00+01:00 is stored as 08:00:00 UTC,
    // and printing it later uses the offset of the process's own zone.
    return DateTime{(wall - offset) * kMicros + micros, DateTimeKind::Local};
}

}  // namespace Drovane
