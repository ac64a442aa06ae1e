#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool ParseDouble(std::string_view s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Finger ids a script may use; real devices stay far below this.
constexpr int kMaxScriptFinger = 99;

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& sourceName) {
    InputScript script;
    script.source_ = sourceName;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = SplitWords(line);
        if (words.empty() || words[0].front() == '#') continue;

        auto skip = [&](const std::string& why) {
            ++script.skipped_;
            Log::Warning("Input script " + sourceName + " line " + std::to_string(lineNo) + " skipped (" + why +
                         "): " + std::string(line));
        };

        InputScriptEvent e;
        e.line = lineNo;
        if (!ParseDouble(words[0], e.time) || e.time < 0) {
            skip("time is not a number of seconds");
            continue;
        }
        if (words.size() < 2) {
            skip("no event");
            continue;
        }
        std::string_view kind = words[1];
        if (Same(kind, "key")) {
            if (words.size() < 4 || !(Same(words[2], "down") || Same(words[2], "up"))) {
                skip("expected key down|up KEY");
                continue;
            }
            e.kind = InputScriptEvent::Kind::Key;
            e.down = Same(words[2], "down");
            // Key names may hold spaces ("Left Shift"); the rest of the line is the name.
            std::string name(words[3]);
            for (size_t i = 4; i < words.size(); ++i) name += " " + std::string(words[i]);
            e.key = KeyCodeFromName(name);
            if (e.key == KeyCode::None) {
                skip("unknown key '" + name + "'");
                continue;
            }
        } else if (Same(kind, "touch")) {
            if (words.size() != 6) {
                skip("expected touch down|move|up FINGER X Y");
                continue;
            }
            e.kind = InputScriptEvent::Kind::Touch;
            if (Same(words[2], "down")) e.phase = TouchPhase::Began;
            else if (Same(words[2], "move")) e.phase = TouchPhase::Moved;
            else if (Same(words[2], "up")) e.phase = TouchPhase::Ended;
            else {
                skip("expected touch down|move|up FINGER X Y");
                continue;
            }
            double x = 0, y = 0;
            if (!ParseInt(words[3], e.finger) || e.finger < 0 || e.finger > kMaxScriptFinger) {
                skip("finger must be a whole number from 0 to " + std::to_string(kMaxScriptFinger));
                continue;
            }
            if (!ParseDouble(words[4], x) || !ParseDouble(words[5], y)) {
                skip("position is not two numbers");
                continue;
            }
            e.position = Vector2(static_cast<float>(x), static_cast<float>(y));
        } else if (Same(kind, "tap")) {
            double x = 0, y = 0;
            if (words.size() != 4 || !ParseDouble(words[2], x) || !ParseDouble(words[3], y)) {
                skip("expected tap X Y");
                continue;
            }
            e.kind = InputScriptEvent::Kind::Tap;
            e.position = Vector2(static_cast<float>(x), static_cast<float>(y));
        } else {
            skip("unknown event '" + std::string(kind) + "'");
            continue;
        }
        script.events_.push_back(e);
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Input script not readable: " + path.string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        Log::Error("Input script not readable: " + path.string());
        return std::nullopt;
    }
    return Parse(ss.str(), path.string());
}

std::vector<InputScriptEvent> InputScript::TakeDue(double now) {
    std::vector<InputScriptEvent> due;
    // A small tolerance: a virtual clock's sum of steps lands a hair below round times.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-6) due.push_back(events_[next_++]);
    return due;
}

}  // namespace engine
