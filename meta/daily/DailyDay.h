#pragma once
// Day numbers of the daily bonus: the local day of the year (1 on January 1) from the engine
// clock, and whether one day number follows another, across New Year too.
namespace DailyDay {

int Today();
// Whether `today` is the day after `last`: one more, or January 1 after the last day of the
// previous year (365 or 366 days long, taken from `year`, the year of `today`).
bool IsNextDay(int last, int today, int year);
bool IsNextDay(int last, int today);

}  // namespace DailyDay
