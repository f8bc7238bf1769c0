/*
 * Compares two time helper classes, Drovane::TimeUtil and Foundation::TimeUtil, and checks the
 * DateTime type they work with. Both agree on where a week begins, but their IsSameDay methods
 * follow different calendars, UTC in the first and local time in the second. Results depend on two
 * pieces of global state, the TZ variable and the pinned device clock. The fixture therefore
 * starts each test in UTC, tests change zone through SetZone, and the destructor restores the
 * earlier zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "game/foundation/drovane/time_util.h"
#include "game/foundation/time_util.h"
#include "tests/support/engine_fixture.h"

namespace {

using Drovane::DateTime;
using Drovane::DateTimeKind;

// Unix seconds of a UTC wall-clock time.
std::int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // The kind is Utc, so the zone chosen with SetZone has no influence on the result.
    return DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Utc).UnixSecondsTruncated();
}

// Runs a test in a fixed time zone (POSIX rule text, so no zone database is needed) on a pinned clock.
class TimeUtilTest : public mf::test::EngineTest {
protected:
    TimeUtilTest() {
        // The text is copied because a later setenv may invalidate the pointer from getenv. An
        // unset TZ leaves savedTz empty, so the destructor can remove the variable again instead
        // of setting it to an empty text.
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
        SetZone("UTC0");
    }
    ~TimeUtilTest() override {
        if (savedTz)
            setenv("TZ", savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        // Without this the C library could keep using the zone of the test that just ended.
        tzset();
    }
    static void SetZone(const char* tz) {
        setenv("TZ", tz, 1);
        // Changing the variable is not enough: tzset makes the C library read it again.
        tzset();
    }
    std::optional<std::string> savedTz;
};

TEST_F(TimeUtilTest, TimeTexts) {
    using D = Drovane::TimeUtil;
    using F = Foundation::TimeUtil;
    // The largest unit is not wrapped: 6000 s is 100:00 and 360000 s is 100:00:00. The day form
    // starts one second after 86400. In the days-or-hours form hours are cut off, so 7199 s is 1
    // hour, and days take over at 90000 s, which is 25 hours. Days are rounded instead: 302400 /
    // 86400 = 3.5 becomes 4.
    const std::pair<std::string, std::string> cases[] = {
        {D::TimeFormatInMinSec(65), "01:05"},
        {D::TimeFormatInMinSec(6000), "100:00"},
        {D::TimeFormatInMinSec(59.9), "00:59"},
        {F::TimeFormatInMinSec(0), "00:00"},
        {D::TimeFormatInHrsMinSec(3725), "01:02:05"},
        {F::TimeFormatInHrsMinSec(360000), "100:00:00"},
        {F::TimeFormatInHrsMin(3725), "01:02"},
        {D::TimeFormatDayOrInHrsMinSec(86400), "24:00:00"},
        {D::TimeFormatDayOrInHrsMinSec(86401), "1d 0h"},
        {D::TimeFormatDayOrInHrsMinSec(86400 + 5400), "1d 2h"},  // 1.5 h goes to the even 2
        {D::TimeFormatDayOrInHrsMinSec(86400 + 9000), "1d 2h"},  // 2.5 h goes to the even 2
        {D::TimeFormatDaysOrHours(3599), "0 hour"},
        {D::TimeFormatDaysOrHours(7199), "1 hour"},
        {D::TimeFormatDaysOrHours(7200), "2 hours"},
        {D::TimeFormatDaysOrHours(89999), "24 hours"},
        {D::TimeFormatDaysOrHours(90000), "1 day"},
        {D::TimeFormatDaysOrHours(216000), "2 days"},  // 2.5 days, the half to the even neighbour
        {D::TimeFormatDaysOrHours(302400), "4 days"},  // 3.5 days
        {D::TimeFormatInYearMonthDay(Utc(2025, 3, 2, 23, 30)), "March,2th,2025"},
        {D::TimeFormatInMonthDay(Utc(2024, 12, 31)), "December,31th"},
    };
    for (const auto& [got, want] : cases)
        EXPECT_EQ(got, want);
}

TEST_F(TimeUtilTest, WeeksBeginOnSundayAtEightUtc) {
    const std::int64_t saturdayEvening = Utc(2025, 3, 8, 20, 0);  // a Saturday
    // The boundary is tested from both sides: 07:59:59 on Sunday 9 March belongs to the old week
    // and 08:00:00 to the new one. The last row is -43200 and 43200 seconds, both in the week that
    // began on Sunday 28 December 1969.
    const struct {
        std::int64_t a, b;
        bool same;
    } cases[] = {
        {saturdayEvening, Utc(2025, 3, 9, 7, 59, 59), true},
        {saturdayEvening, Utc(2025, 3, 9, 8, 0, 0), false},
        {Utc(2025, 3, 9, 8, 0, 0), Utc(2025, 3, 16, 7, 59, 59), true},
        {Utc(2025, 3, 2, 8, 0, 0), Utc(2025, 3, 2, 7, 59, 59), false},
        {Utc(1969, 12, 31, 12), Utc(1970, 1, 1, 12), true},  // before the epoch: still the same week
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Drovane::TimeUtil::IsSameWeek(c.a, c.b), c.same) << c.a << " " << c.b;
        // The arguments are swapped here, so the order of the two times is shown not to matter.
        EXPECT_EQ(Foundation::TimeUtil::IsSameWeek(c.b, c.a), c.same) << c.a << " " << c.b;
    }
}

TEST_F(TimeUtilTest, SameDayFollowsEachClassOwnCalendar) {
    // POSIX offsets are what must be added to local time to get UTC, so a zone east of Greenwich
    // has a minus sign.
    SetZone("JST-9");                                   // UTC+9, no daylight saving
    const std::int64_t lateUtc = Utc(2025, 3, 1, 14);   // 23:00 on the 1st in Tokyo
    const std::int64_t laterUtc = Utc(2025, 3, 1, 16);  // 01:00 on the 2nd in Tokyo
    // Only the local calendar puts midnight between these two times; in UTC both fall on 1 March.
    EXPECT_FALSE(Foundation::TimeUtil::IsSameDay(lateUtc, laterUtc));
    EXPECT_TRUE(Foundation::TimeUtil::IsSameDayUTC(lateUtc, laterUtc));
    EXPECT_TRUE(Drovane::TimeUtil::IsSameDay(lateUtc, laterUtc));
    EXPECT_TRUE(Foundation::TimeUtil::IsLater(static_cast<double>(laterUtc), static_cast<double>(lateUtc)));
    EXPECT_FALSE(Foundation::TimeUtil::IsLater(static_cast<double>(lateUtc), static_cast<double>(laterUtc)));

    // An unknown (negative) time counts as the same day in the library class only.
    EXPECT_TRUE(Drovane::TimeUtil::IsSameDay(-1, Utc(2030, 1, 1)));
    EXPECT_FALSE(Drovane::TimeUtil::IsSameDay(Utc(2025, 1, 1), Utc(2025, 1, 2)));
    // This class takes -1 as a real time, one second before 1970.
    EXPECT_FALSE(Foundation::TimeUtil::IsSameDayUTC(-1, Utc(2030, 1, 1)));
}

TEST_F(TimeUtilTest, ClockReadingsFollowThePinnedDeviceClock) {
    // The rule text puts summer time between the last Sunday of March and the last Sunday of
    // October.
    SetZone("CET-1CEST,M3.5.0,M10.5.0/3");  // UTC+1 in winter
    engine::DeviceClock::Pin(1000.5);
    EXPECT_EQ(Drovane::TimeUtil::GetCurrentUnixTimeStamp(), 1000);
    EXPECT_EQ(Foundation::TimeUtil::GetCurrentUnixTimeStamp(), 1000);
    EXPECT_EQ(Foundation::TimeUtil::GetCurrentUnixTimeStampStr(), "1000")
        << "a half goes to the even neighbour";
    EXPECT_DOUBLE_EQ(Foundation::TimeUtil::GetCurrentUnixTimeStampMil(), 1000500.0);
    // The wall clock is an hour ahead of UTC, so 1000.5 s reads as 4600.5 s, or 4600500 ms.
    EXPECT_EQ(Drovane::TimeUtil::GetMillionSeconds(), (1000 + 3600) * 1000 + 500)
        << "read on the local wall clock";
    Step(1, 1.0);  // the pinned clock advances with the engine's real time
    // The clock now stands at 1001.5, whose even neighbour is 1002; cutting the fraction off would
    // give 1001.
    EXPECT_EQ(Foundation::TimeUtil::GetCurrentUnixTimeStampStr(), "1002");

    // 30.5 seconds before local midnight (23:00 UTC is midnight in Paris in winter).
    engine::DeviceClock::Pin(static_cast<double>(Utc(2025, 1, 15, 22, 59, 29)) + 0.5);
    // The remaining 30.5 seconds are reported as whole seconds, without rounding up.
    EXPECT_EQ(Foundation::TimeUtil::SecondsToTomorrow(), 30);
    // The night the clocks go forward has 23 hours.
    engine::DeviceClock::Pin(static_cast<double>(Utc(2025, 3, 29, 23, 0, 0)));
    // The pinned time is 00:00 on 30 March in local time. The hour from 02:00 to 03:00 is skipped
    // that day, so the next midnight comes after 82800 seconds instead of 86400.
    EXPECT_EQ(Foundation::TimeUtil::SecondsToTomorrow(), 23 * 3600);
}

TEST_F(TimeUtilTest, WeekOfYearUsesTheUsRule) {
    // Week 1 may be short, and each Sunday starts a new one. In 2000 it is a single Saturday; 31
    // December, day 366, is again a Sunday and opens week 54. In 2025 it runs from Wednesday 1 to
    // Saturday 4 January.
    const struct {
        std::int64_t t;
        int week;
    } cases[] = {
        {Utc(2000, 1, 1), 1},  // a Saturday: week 1 holds 1 January
        {Utc(2000, 1, 2), 2},  // the first Sunday starts week 2
        {Utc(2000, 12, 31), 54}, {Utc(2025, 1, 4, 23, 59, 59), 1},
        {Utc(2025, 1, 5), 2},    {Utc(2025, 12, 31), 53},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Foundation::TimeUtil::GetCurrentWeekOfYear(c.t), c.week) << c.t;

    SetZone("EST5EDT,M3.2.0,M11.1.0");  // the local date decides: 03:00 UTC on 2 January is still the 1st
    EXPECT_EQ(Foundation::TimeUtil::GetCurrentWeekOfYear(Utc(2000, 1, 2, 3)), 1);
    // 06:00 UTC is 01:00 on Sunday 2 January in this zone. The call without an argument takes its
    // time from the device clock.
    engine::DeviceClock::Pin(static_cast<double>(Utc(2000, 1, 2, 6)));
    EXPECT_EQ(Foundation::TimeUtil::GetCurrentWeekOfYear(), 2);
}

TEST_F(TimeUtilTest, CalculateDays) {
    auto at = [](int y, int mo, int d, int h = 0) {
        return DateTime::FromCivil(y, mo, d, h, 0, 0, DateTimeKind::Utc);
    };
    // In these rows the result equals the elapsed time cut to whole days. An end 22 hours before
    // its start gives 0, and noon on 30 December to midnight on 2 January is 2.5 days, which gives
    // 2.
    const struct {
        DateTime end, start;
        std::int64_t days;
    } cases[] = {
        {at(2025, 3, 10), at(2025, 3, 1), 9},
        {at(2025, 3, 10, 1), at(2025, 3, 10, 23), 0},
        {at(2026, 1, 2), at(2025, 12, 30), 3},
        {at(2026, 1, 2), at(2025, 12, 30, 12), 2},  // the part from start counts with its fraction
        {at(2027, 3, 1), at(2025, 3, 1), 730},
        {at(2025, 3, 1), at(2024, 2, 29), 366},  // 29 February counts as the 28th of a common year
        {at(2025, 2, 28), at(2024, 2, 29), 365},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drovane::TimeUtil::CalculateDays(c.end, c.start), c.days)
            << c.end.ToString() << " - " << c.start.ToString();
}

TEST_F(TimeUtilTest, DateTimeConversionsAndTextForm) {
    SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::int64_t summer = Utc(2025, 7, 1, 10, 30);
    const DateTime local = Foundation::TimeUtil::UnixTimeStampToDateTime(static_cast<double>(summer));
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local.Civil().hour, 12) << "summer time is UTC+2";
    EXPECT_EQ(Foundation::TimeUtil::ConverToUnixTimestamp(local), summer);
    EXPECT_EQ(
        Foundation::TimeUtil::ConverToUnixTimestamp(Foundation::TimeUtil::UnixTimeStampToDateTimeUTC(-1.5)),
        -1)
        << "whole seconds, the fraction dropped toward zero";

    EXPECT_EQ(local.ToString(), "2025-07-01T12:30:00+02:00");
    EXPECT_EQ(local.ToUniversalTime().ToString(), "2025-07-01T10:30:00Z");
    EXPECT_EQ(DateTime::FromUnixSeconds(0.25).ToString(), "1970-01-01T00:00:00.250000Z");
    // The value -86399.75 lies a quarter second after midnight on 31 December 1969, so its text
    // must count the fraction forward from the second even though the number is negative.
    for (const DateTime& d :
         {local, local.ToUniversalTime(), DateTime::FromUnixSeconds(-86399.75),
          DateTime::FromUnixSeconds(static_cast<double>(Utc(2025, 1, 1)), DateTimeKind::Local)}) {
        const std::optional<DateTime> back = DateTime::Parse(d.ToString());
        ASSERT_TRUE(back) << d.ToString();
        EXPECT_EQ(back->unixMicros, d.unixMicros) << d.ToString();
        // The kind survives because the text carries it: Z reads back as Utc and a numeric offset
        // as Local.
        EXPECT_EQ(back->kind, d.kind) << d.ToString();
    }
    EXPECT_EQ(DateTime::Parse("2025-07-01 12:30:00")->unixMicros, summer * 1000000)
        << "no offset: local time";
    // A clock at -01:30 is behind UTC, so 10:30 there is 12:00 UTC, 5400 seconds after summer.
    EXPECT_EQ(DateTime::Parse("2025-07-01T10:30:00-0130")->unixMicros, (summer + 5400) * 1000000);
    // The whole text has to fit the form: a date alone, trailing characters, a decimal point
    // without digits, and fields out of range are refused, not read in part or carried over.
    for (const char* bad :
         {"", "2025-02-29T00:00:00Z", "2025-13-01T00:00:00Z", "2025-01-01T24:00:00Z", "2025-01-01",
          "2025-01-01T00:00:00Zjunk", "2025-01-01T00:00:00.Z", "01/02/2025", "2025-01-01T00:00:00+25:00"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

}  // namespace
