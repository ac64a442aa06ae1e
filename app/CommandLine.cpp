#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {
bool ParseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!end || *end || end == s) return false;
    out = static_cast<int>(v);
    return true;
}
bool ParseDouble(const char* s, double& out) {
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (!end || *end || end == s) return false;
    out = v;
    return true;
}
// YYYY-MM-DDTHH:MM:SS, a real calendar moment, as milliseconds since 1970 UTC.
bool ParseDate(const char* s, int64_t& out) {
    int y, mo, d, h, mi, sec;
    char tail;
    if (std::strlen(s) != 19 || std::sscanf(s, "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6)
        return false;
    for (int i : {4, 7}) if (s[i] != '-') return false;
    if (s[10] != 'T' || s[13] != ':' || s[16] != ':') return false;
    for (int i = 0; i < 19; ++i)
        if (i != 4 && i != 7 && i != 10 && i != 13 && i != 16 && (s[i] < '0' || s[i] > '9')) return false;
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = sec;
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
           "  --scene NAME        start in this scene of the build\n"
           "  --level N           set the current level before the scene loads\n"
           "  --profile DIR       keep the player's data (prefs.db) in DIR\n"
           "  --input FILE        play a script of timed input events\n"
           "  --screenshot FILE   write the final frame as PNG\n"
           "  --size WxH          virtual screen size (default 1280x720)\n"
           "  --platform android  follow the Android branches against local stand-ins\n"
           "  --dev               show developer aids\n"
           "  --log FILE          also write the log to FILE\n"
           "  --help              show this text\n";
}

std::optional<std::string> CommandLine::Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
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
            if (!v || !ParseInt(v, frames) || frames < 0) return "--frames needs a whole number >= 0";
        } else if (a == "--fixed-dt") {
            const char* v = value("--fixed-dt");
            if (!v || !ParseDouble(v, fixedDt) || !(fixedDt > 0) || fixedDt > 1) return "--fixed-dt needs seconds in (0, 1]";
        } else if (a == "--date") {
            const char* v = value("--date");
            int64_t ms = 0;
            if (!v || !ParseDate(v, ms)) return "--date needs a calendar moment YYYY-MM-DDTHH:MM:SS";
            dateUtcMs = ms;
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v || !ParseInt(v, level) || level < 1) return "--level needs a level number >= 1";
        } else if (a == "--size") {
            const char* v = value("--size");
            std::string s = v ? v : "";
            auto x = s.find('x');
            if (x == std::string::npos || !ParseInt(s.substr(0, x).c_str(), width) ||
                !ParseInt(s.substr(x + 1).c_str(), height) || width < 64 || height < 64 || width > 16384 || height > 16384)
                return "--size needs WxH, for example 1280x720";
        } else if (a == "--platform") {
            const char* v = value("--platform");
            if (!v || (std::string_view(v) != "android" && std::string_view(v) != "desktop"))
                return "--platform takes android or desktop";
            platform = v;
        } else if (a == "--scene" || a == "--profile" || a == "--log" || a == "--input" || a == "--screenshot") {
            const char* v = value(argv[i]);
            if (!v) return std::string(a) + " needs a value";
            if (a == "--scene") scene = v;
            else if (a == "--profile") profile = v;
            else if (a == "--log") logFile = v;
            else if (a == "--input") inputFile = v;
            else screenshot = v;
        } else {
            return "unknown option: " + std::string(a);
        }
    }
    if (dateUtcMs && !(fixedDt > 0)) return "--date needs --fixed-dt (it sets the virtual clock's calendar)";
    return std::nullopt;
}
