/*
 * Turns the program's arguments into the fields of a CommandLine and holds the help text. Parse
 * walks the arguments from left to right, hands number and date texts to the strict helpers below
 * and stops at the first bad option with a message; an empty result means all were accepted. The
 * helpers write their output only on success, but fields set before an error stay set, so the
 * object is of no use once a message comes back.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {
// Whole-text numbers only: no sign tricks, spaces, suffixes or values cut to fit.
bool ParseInt(std::string_view s, long long lo, long long hi, int& out) {
    // Read as long long so that a value too large for int reaches the range check instead of
    // wrapping. The bounds must lie within int for the cast to be exact: --level 41 parses, fails
    // 41 > 40 and leaves out unchanged.
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it can't use, so end must reach the end of the text:
    // "12a" parses as 12 with end on the a and is refused.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
bool ParseWhole(std::string_view s, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return false;
    out = v;
    return true;
}
bool ParseDouble(std::string_view s, double& out) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(v)) return false;
    out = v;
    return true;
}
constexpr int kMinSide = 160, kMaxSide = 16384;
constexpr int kLevelCount = 40;

// YYYY-MM-DDTHH:MM:SS, a real calendar moment, as milliseconds since 1970 UTC.
bool ParseDate(const char* s, int64_t& out) {
    int y, mo, d, h, mi, sec;
    char tail;
    // The tail conversion succeeds only when something is left after the seconds, making the count
    // 7: 2024-01-05T10:20:3x has 19 characters but is refused here.
    if (std::strlen(s) != 19 || std::sscanf(s, "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6)
        return false;
    for (int i : {4, 7}) if (s[i] != '-') return false;
    if (s[10] != 'T' || s[13] != ':' || s[16] != ':') return false;
    // sscanf's %2d also takes a leading space or sign, as in "+5", so each position between the
    // separators must hold a digit. Hour, minute and second therefore need no lower bound below.
    for (int i = 0; i < 19; ++i)
        if (i != 4 && i != 7 && i != 10 && i != 13 && i != 16 && (s[i] < '0' || s[i] > '9')) return false;
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month was checked above, so the table index is 0 to 11. 2024-02-29 passes with a limit
    // of 28 + 1; 2100 divides by 100 but not by 400, so its February ends at 28.
    if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = sec;
    // timegm reads the fields as UTC whatever the local time zone, where mktime would shift them.
    // 1970-01-02T00:00:00 gives 86400 seconds, stored as 86400000.
    out = static_cast<int64_t>(timegm(&t)) * 1000;
    return true;
}
}  // namespace

const char* CommandLine::Usage() {
    return "Usage: parkrescue [options]\n"
           "  --headless          run without window, GPU or audio device\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        virtual clock: every frame advances exactly S seconds\n"
           "  --date YYYY-MM-DDTHH:MM:SS  with --fixed-dt: the virtual calendar's start (UTC)\n"
           "  --seed N            seed of the random source (whole number, 0 to 4294967295)\n"
           "  --scene NAME        start in this scene of the build: Spalsh_ZRV (the default), Cover,\n"
           "                      Garage, ingame, Loading; DevWidgets, DevScreenshot, DevWheelVehicle\n"
           "                      with --dev\n"
           "  --level N           set the current level (1 to 40) before the scene loads\n"
           "  --profile DIR       keep the player's data (prefs.db) in DIR\n"
           "  --input FILE        play a script of timed input events, one a line, <t> in seconds\n"
           "                      since start-up, positions in virtual-screen pixels from the\n"
           "                      bottom left; # starts a comment:\n"
           "                        <t> key down|up <KEY>        SDL key names: W, Left, Space, Escape\n"
           "                        <t> touch down|move|up <finger> <x> <y>\n"
           "                        <t> tap <x> <y>\n"
           "  --record-input FILE write every key, touch and tap the run applies to FILE as\n"
           "                      --input lines, each timed by the frame that applied it\n"
           "  --screenshot FILE   write the final frame as PNG (windowed runs; a headless run\n"
           "                      writes nothing and says so in the log)\n"
           "  --size WxH          virtual screen size (default 1280x720)\n"
           "  --platform android  follow the Android branches against local stand-ins\n"
           "  --dev               show developer aids\n"
           "  --log FILE          also write the log to FILE\n"
           "  --help              show this text\n";
}

std::optional<std::string> CommandLine::Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument and moves i onto it, so the loop's own ++i then steps past the
        // value. At the end of argv it returns null and leaves i alone; each caller tests for that
        // before using the text.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--headless") headless = true;
        else if (a == "--dev") dev = true;
        else if (a == "--help" || a == "-h") help = true;
        else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v || !ParseInt(v, 0, INT_MAX, frames)) return "--frames needs a whole number >= 0";
        } else if (a == "--fixed-dt") {
            const char* v = value("--fixed-dt");
            if (!v || !ParseDouble(v, fixedDt) || !(fixedDt > 0) || fixedDt > 1) return "--fixed-dt needs seconds in (0, 1]";
        } else if (a == "--date") {
            const char* v = value("--date");
            int64_t ms = 0;
            if (!v || !ParseDate(v, ms)) return "--date needs a calendar moment YYYY-MM-DDTHH:MM:SS";
            dateUtcMs = ms;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            long long n = 0;
            if (!v || !ParseWhole(v, n) || n < 0 || n > 4294967295LL) return "--seed needs a whole number from 0 to 4294967295";
            seed = static_cast<uint32_t>(n);
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v || !ParseInt(v, 1, kLevelCount, level))
                return "--level needs a level number from 1 to " + std::to_string(kLevelCount);
        } else if (a == "--size") {
            const char* v = value("--size");
            // A missing value becomes an empty text, which has no x and ends in the same message.
            // For 1280x720 the x is at 4, giving 1280 and 720; 1280x720x2 leaves 720x2 for the
            // height, which ParseInt refuses.
            std::string_view s = v ? v : "";
            auto x = s.find('x');
            if (x == std::string_view::npos || !ParseInt(s.substr(0, x), kMinSide, kMaxSide, width) ||
                !ParseInt(s.substr(x + 1), kMinSide, kMaxSide, height))
                return "--size needs WxH with each side from " + std::to_string(kMinSide) + " to " +
                       std::to_string(kMaxSide) + ", for example 1280x720";
        } else if (a == "--platform") {
            const char* v = value("--platform");
            if (!v || (std::string_view(v) != "android" && std::string_view(v) != "desktop"))
                return "--platform takes android or desktop";
            platform = v;
        } else if (a == "--scene" || a == "--profile" || a == "--log" || a == "--input" || a == "--screenshot" ||
                   a == "--record-input") {
            const char* v = value(argv[i]);
            if (!v) return std::string(a) + " needs a value";
            // main() reads an empty profile as none given and would use the default folder.
            if (a == "--profile" && !*v) return "--profile needs a folder, not an empty text";
            // With the error code, a path that can't be examined answers false instead of
            // throwing; one that doesn't exist yet passes too, as a new recording file must.
            std::error_code ec;
            if (a == "--input" && std::filesystem::is_directory(v, ec))
                return "--input needs a script file, not the folder " + std::string(v);
            if (a == "--record-input" && std::filesystem::is_directory(v, ec))
                return "--record-input needs a file to write, not the folder " + std::string(v);
            if (a == "--scene") scene = v;
            else if (a == "--profile") profile = v;
            else if (a == "--log") logFile = v;
            else if (a == "--input") inputFile = v;
            else if (a == "--record-input") recordInputFile = v;
            else screenshot = v;
        } else {
            return "unknown option: " + std::string(a);
        }
    }
    // Tested after the loop, so --date may come before or after --fixed-dt.
    if (dateUtcMs && !(fixedDt > 0)) return "--date needs --fixed-dt (it sets the virtual clock's calendar)";
    return std::nullopt;
}
