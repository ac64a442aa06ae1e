/*
 * Turns a text script of timed input into a sorted list of events and hands them out as a clock
 * passes their times. LoadFile reads the bytes and Parse does the rest: it walks the text line by
 * line, fills one event from a line's words, and drops a malformed line with a warning instead of
 * failing the whole script. TakeDue then moves a cursor through the sorted list, so an event comes
 * out once until Rewind. FormatLine goes the other way and writes an event in the syntax Parse
 * reads.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The words are views into `line`, not copies, so they hold only while the text behind it lives.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave i == start at the end of the line; without this test they would
        // add an empty word and upset the word counts in Parse.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be the number: "1.5s" stops at the 's' and fails. from_chars also accepts
// "inf" and "nan", which the isfinite test turns away.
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

// Compares without regard to ASCII case. The casts matter because std::tolower is undefined for
// negative values, which a plain char may hold for non-ASCII bytes.
bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Finger ids a script may use; real devices stay far below this.
constexpr int kMaxScriptFinger = 99;

// No event line comes near this; longer lines are skipped unread.
constexpr size_t kMaxLineLength = 4096;
// A skipped line is logged by its start only, and only the first few of them; a count follows.
constexpr size_t kLoggedLineChars = 120;
constexpr int kLoggedSkippedLines = 20;

// The first `limit` bytes of `text`, not cutting a UTF-8 sequence, with "..." when cut.
std::string Shortened(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // text[cut] is the first byte to be dropped. If it continues a UTF-8 sequence, the cut moves
    // back to that sequence's start: with limit 120 and a two-byte letter at 119 and 120, the
    // result keeps 119 bytes plus the dots.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& sourceName) {
    InputScript script;
    script.source_ = sourceName;
    // A UTF-8 byte order mark would otherwise stick to the first word and make the first line's
    // time unreadable.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // A last line without '\n' puts pos past the end, which stops the loop. Text that ends in
        // '\n' yields one more, empty line, dropped below as blank.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto skip = [&](const std::string& why) {
            // Counts before it tests, so skipped_ stays the full total even when the warning is
            // held back.
            if (++script.skipped_ > kLoggedSkippedLines) return;
            Log::Warning("Input script " + sourceName + " line " + std::to_string(lineNo) + " skipped (" +
                         Shortened(why, kLoggedLineChars) + "): " + Shortened(line, kLoggedLineChars));
        };
        if (line.size() > kMaxLineLength) {
            // An overlong comment or blank line is ignored like a short one and does not count as
            // skipped.
            size_t start = line.find_first_not_of(" \t");
            if (start != std::string_view::npos && line[start] != '#')
                skip("longer than " + std::to_string(kMaxLineLength) + " characters");
            continue;
        }
        auto words = SplitWords(line);
        if (words.empty() || words[0].front() == '#') continue;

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
            // Runs of blanks between the words of a name shrink to one space, so "Left   Shift" is
            // looked up as "Left Shift".
            for (size_t i = 4; i < words.size(); ++i) name += " " + std::string(words[i]);
            e.key = KeyCodeFromName(name);
            if (e.key == KeyCode::None) {
                skip("unknown key '" + name + "'");
                continue;
            }
        } else if (Same(kind, "touch")) {
            // Six words exactly: time, kind, phase, finger, x and y.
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
    if (script.skipped_ > kLoggedSkippedLines)
        Log::Warning("Input script " + sourceName + ": " + std::to_string(script.skipped_ - kLoggedSkippedLines) +
                     " more skipped line(s) not shown (" + std::to_string(script.skipped_) + " in all)");
    // The sort must be stable: with "1 key down W" followed by "1 key up W", swapping the two
    // would leave W held.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& path) {
    // The error_code overload keeps a failed lookup from throwing; a missing path then falls
    // through to the open test below.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        Log::Error("Input script is a folder, not a file: " + path.string());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Input script not readable: " + path.string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // The test is on `in`, not on `ss`: streaming an empty file sets ss's failbit, yet an empty
    // file is a valid script with no events.
    if (in.bad()) {
        Log::Error("Input script not readable: " + path.string());
        return std::nullopt;
    }
    return Parse(ss.str(), path.string());
}

// Hands out copies and moves next_ past them. After a long frame several events come out together,
// and a `now` earlier than the last one gives an empty list.
std::vector<InputScriptEvent> InputScript::TakeDue(double now) {
    std::vector<InputScriptEvent> due;
    // A small tolerance: a virtual clock's sum of steps lands a hair below round times.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-6) due.push_back(events_[next_++]);
    return due;
}

std::string InputScript::FormatLine(const InputScriptEvent& e) {
    char time[32];
    // floor comes before printing because "%.6f" rounds: 2.0166667 would print as 2.016667, while
    // this gives 2.016666.
    std::snprintf(time, sizeof time, "%.6f", std::floor(e.time * 1e6) / 1e6);
    auto number = [](float v) {
        char b[32];
        // Nine significant digits are enough for a float to survive the trip to text and back.
        std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
        return std::string(b);
    };
    std::string line = time;
    switch (e.kind) {
        case InputScriptEvent::Kind::Key:
            line += std::string(" key ") + (e.down ? "down " : "up ") + KeyCodeName(e.key);
            break;
        case InputScriptEvent::Kind::Touch:
            // A script has no word for a canceled touch, so Canceled is written as "up", just like
            // Ended.
            line += std::string(" touch ") +
                    (e.phase == TouchPhase::Began ? "down" : e.phase == TouchPhase::Moved ? "move" : "up") + " " +
                    std::to_string(e.finger) + " " + number(e.position.x) + " " + number(e.position.y);
            break;
        case InputScriptEvent::Kind::Tap:
            line += " tap " + number(e.position.x) + " " + number(e.position.y);
            break;
    }
    return line;
}

}  // namespace engine
