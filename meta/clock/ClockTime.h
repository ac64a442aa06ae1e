#pragma once
// The meta game's clock time: one number of seconds, the local date's day of the year (1 on
// January 1) × 86400 plus the seconds since local midnight with their fraction. The fuel clock's
// deadline and the advertisement cool-downs are stored as its decimal text.
//
// The number restarts every January 1. A stored moment that lies further ahead than its reader's
// longest wait (plus 10 s of slack) cannot have been written this year, so it is taken as written
// in the previous year and that year's true length (365 or 366 days) is subtracted:
//
//   double c = ClockTime::Until(deadline, ClockTime::Now(), oneUnitSeconds);
//
// A clock set back by more than the longest wait is read the same way; that moment then lies far
// in the past.
#include <optional>
#include <string>

namespace ClockTime {

constexpr double kDay = 86400;
// Slack beyond the longest wait before a moment is taken as last year's.
constexpr double kYearChangeSlack = 10;

// Now, from the engine clock's local calendar.
double Now();
// The calendar year of now (for the length of the previous one).
int CurrentYear();
// The clock time of a calendar moment (tm_yday, tm_hour, tm_min, tm_sec) plus a fraction.
double FromDayAndSeconds(int dayOfYear, double secondsOfDay);

bool IsLeapYear(int year);
// 365 or 366 days, in seconds.
double YearSeconds(int year);

// Seconds from `now` to `stored` (negative once it has passed). A stored moment more than
// longestWait + 10 s ahead is moved back by the length of the year before `year`.
double Until(double stored, double now, double longestWait, int year);
// The same against Now() and CurrentYear().
double Until(double stored, double longestWait);

// Shortest decimal text that reads back as the same number, whatever the locale.
std::string ToText(double value);
// The number in a text written by ToText (or any plain decimal); nothing for text that is not
// one whole finite number.
std::optional<double> Parse(const std::string& text);

}  // namespace ClockTime
