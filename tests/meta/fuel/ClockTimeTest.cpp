// The meta game's clock time: the encoding of the calendar, its text, and the reading of a stored
// moment across New Year.
#include <gtest/gtest.h>

#include "meta/clock/ClockTime.h"
#include "tests/meta/fuel/FuelFixture.h"

using fueltest::FuelTest;

TEST(ClockTimeText, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    // The fractions are exact in binary, so the round trip can be compared without a tolerance; a
    // refused text gives an empty optional, which equals no number.
    for (double v : {0.0, 18.0, 86410.25, 31622390.5, 123456789.125, -20.0})
        EXPECT_EQ(ClockTime::Parse(ClockTime::ToText(v)), v) << ClockTime::ToText(v);
    // A decimal comma, units, an empty text or a number with rubbish after it are no clock time.
    for (const char* bad : {"", " ", "86410,25", "86410s", "abc", "nan", "inf", "1e999", "12 34"})
        EXPECT_FALSE(ClockTime::Parse(bad).has_value()) << "'" << bad << "'";
    // Blanks around a number are accepted, unlike the blank inside "12 34" above.
    EXPECT_EQ(ClockTime::Parse(" 42 "), 42.0);
}

TEST(ClockTimeYears, AMomentFromBeforeNewYearIsReadWithThatYearsLength) {
    // A moment is the day of the year, counted from 1, times 86400 plus the seconds of that day,
    // so 00:00:10 on 1 January is 86410. The year itself is not stored.
    struct Case {
        const char* what;
        double stored, now, longestWait;
        int year;
        double until;
    } cases[] = {
        {"due later today", 86400 + 100, 86400 + 90, 18, 2026, 10},
        {"overdue today", 86400 + 80, 86400 + 90, 18, 2026, -10},
        {"within one unit and the slack", 86400 + 90 + 28, 86400 + 90, 18, 2026, 28},
        {"20 s before midnight of 2025, read at 00:00:10", 365 * 86400.0 + 86390, 86400 + 10, 18, 2026, -20},
        {"the same after the leap year 2024", 366 * 86400.0 + 86390, 86400 + 10, 18, 2025, -20},
        {"a cool-down over New Year", 365 * 86400.0 + 86000, 86400 + 100, 600, 2026, -500},
        {"a cool-down still running over New Year", 365 * 86400.0 + 86300 + 600, 86400 + 100, 600, 2026, 400},
        {"a clock set back a minute", 86400 + 1000 + 18, 86400 + 940, 18, 2026, 78 - 365 * 86400.0},
    };
    // A gap longer than the longest wait plus a slack is taken as last year's, and that year's
    // length comes off. For 2025 the gap is 366 * 86400 - 20, less the 366 days of 2024: -20.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ClockTime::Until(c.stored, c.now, c.longestWait, c.year), c.until) << c.what;
    EXPECT_TRUE(ClockTime::IsLeapYear(2024));
    EXPECT_TRUE(ClockTime::IsLeapYear(2000));
    EXPECT_FALSE(ClockTime::IsLeapYear(1900));
    EXPECT_FALSE(ClockTime::IsLeapYear(2026));
}

TEST_F(FuelTest, NowFollowsTheEngineCalendarWithItsFraction) {
    SetDate(2026, 1, 1, 0, 0, 10);
    EXPECT_NEAR(ClockTime::Now(), 86410, 1e-3);
    EXPECT_EQ(ClockTime::CurrentYear(), 2026);
    engine::Engine::Get().virtualClock()->Advance(0.25);
    EXPECT_NEAR(ClockTime::Now(), 86410.25, 1e-3);
    SetDate(2024, 12, 31, 23, 59, 50);
    // 31 December is day 366 in a leap year, and 23:59:50 is second 86390 of it.
    EXPECT_NEAR(ClockTime::Now(), 366 * 86400.0 + 86390, 1e-3);
    EXPECT_EQ(ClockTime::CurrentYear(), 2024);
}
