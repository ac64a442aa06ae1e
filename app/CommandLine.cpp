#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {
bool ParseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!end || *end || end == s) return false;
    out = static_cast<int>(v);
    return true;
}
bool ParseWhole(const char* s, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (!end || *end || end == s || errno == ERANGE) return false;
    out = v;
    return true;
}
bool ParseDouble(const char* s, double& out) {
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (!end || *end || end == s) return false;
    out = v;
    return true;
}
}  // namespace

const char* CommandLine::Usage() {
    return "Usage: parkrescue [options]\n"
           "  --headless          run without window, GPU or audio device\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        virtual clock: every frame advances exactly S seconds\n"
           "  --seed N            seed of the random source (whole number, 0 to 4294967295)\n"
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
        } else if (a == "--seed") {
            const char* v = value("--seed");
            long long n = 0;
            if (!v || !ParseWhole(v, n) || n < 0 || n > 4294967295LL) return "--seed needs a whole number";
            seed = static_cast<uint32_t>(n);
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
    return std::nullopt;
}
