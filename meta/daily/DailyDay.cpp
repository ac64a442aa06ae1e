/*
 * Works out day numbers and their succession, keeping no state.
 */
#include "meta/daily/DailyDay.h"

#include "engine/core/Time.h"
#include "meta/clock/ClockTime.h"

namespace DailyDay {

int Today() { return engine::Time::LocalTime().tm_yday + 1; }

bool IsNextDay(int last, int today, int year) {
    if (today - last == 1) return true;
    // For year 2025 the previous year has 366 days, so 366 followed by 1 counts.
    const int previousYearDays = ClockTime::IsLeapYear(year - 1) ? 366 : 365;
    return today == 1 && last == previousYearDays;
}

bool IsNextDay(int last, int today) { return IsNextDay(last, today, ClockTime::CurrentYear()); }

}  // namespace DailyDay
