/*
 * Turns the local calendar into one number of seconds within the year, measures waits across the
 * new year, and converts such numbers to and from text. Until works on plain arguments; its short
 * form supplies the present time and year.
 */
#include "meta/clock/ClockTime.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/core/Engine.h"

namespace ClockTime {

// Day 2 at 01:00 gives 2 × 86400 + 3600 = 176400.
double FromDayAndSeconds(int dayOfYear, double secondsOfDay) { return dayOfYear * kDay + secondsOfDay; }

double Now() {
    engine::Clock& clock = engine::Engine::Get().clock();
    const std::tm t = clock.LocalTime();
    // The calendar carries whole seconds; the fraction comes from the millisecond count.
    const long long ms = clock.UtcMilliseconds();
    // The double modulo keeps the fraction in [0, 1) for negative counts too: -250 ms gives 750,
    // so 0.75.
    const double fraction = static_cast<double>(((ms % 1000) + 1000) % 1000) / 1000.0;
    // `tm_yday` counts from 0, the day number here from 1.
    return FromDayAndSeconds(t.tm_yday + 1, t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + fraction);
}

int CurrentYear() { return engine::Engine::Get().clock().LocalTime().tm_year + 1900; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

double YearSeconds(int year) { return (IsLeapYear(year) ? 366 : 365) * kDay; }

double Until(double stored, double now, double longestWait, int year) {
    double c = stored - now;
    // Stored on day 366 of 2024 at 86000 s and read on day 1 of 2025 at 100 s, the difference is
    // 31621900; less the 31622400 s of 2024 it is -500, so the moment passed 500 s ago.
    if (c > longestWait + kYearChangeSlack) c -= YearSeconds(year - 1);
    return c;
}

double Until(double stored, double longestWait) { return Until(stored, Now(), longestWait, CurrentYear()); }

std::string ToText(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::optional<double> Parse(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
    // from_chars does not accept a leading plus sign.
    if (first < last && *first == '+') ++first;
    if (first == last) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // The end check refuses trailing text such as "12abc"; the finite check refuses "inf" and
    // "nan", which from_chars reads.
    if (ec != std::errc() || end != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace ClockTime
