#pragma once
// A scripted run's input (--input FILE): one event a line, timed in seconds of real time since
// start-up (virtual under --fixed-dt):
//   <t> key down|up <KEY>                 SDL key names: Left, Escape, W, Space, Left Shift
//   <t> touch down|move|up <finger> <x> <y>
//   <t> tap <x> <y>                       down, then up one frame later
// Positions are virtual-screen pixels (origin bottom left). Lines starting with # and blank
// lines are ignored; a malformed line is logged with its number and its first 120 characters (the
// first 20 such lines, then a count) and skipped. Events fire in
// time order (lines with the same time in file order).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputScriptEvent {
    enum class Kind { Key, Touch, Tap };
    double time = 0;
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;                       // key down / up
    TouchPhase phase = TouchPhase::Began;    // touch down (Began), move (Moved), up (Ended)
    int finger = 0;
    Vector2 position;
    int line = 0;
};

class InputScript {
public:
    // `sourceName` names the script in log lines.
    static InputScript Parse(std::string_view text, const std::string& sourceName);
    // Logs an error and gives nothing when the file cannot be read.
    static std::optional<InputScript> LoadFile(const std::filesystem::path& path);

    const std::vector<InputScriptEvent>& events() const { return events_; }
    int skippedLines() const { return skipped_; }
    const std::string& sourceName() const { return source_; }

    // The events due at `now` (seconds since start-up) that have not fired yet, in order.
    std::vector<InputScriptEvent> TakeDue(double now);
    bool finished() const { return next_ >= events_.size(); }
    // Starts again from the first event.
    void Rewind() { next_ = 0; }

    // One event as a script line ("2.016667 key down W"). The time is cut down to the
    // microsecond, never rounded up, so a replay under the same fixed frame step fires the event
    // in the frame that first reached it; positions keep every digit of their float.
    static std::string FormatLine(const InputScriptEvent& e);

private:
    std::vector<InputScriptEvent> events_;
    size_t next_ = 0;
    int skipped_ = 0;
    std::string source_;
};

}  // namespace engine
