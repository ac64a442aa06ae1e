/*
 * Turns each log call into one formatted line and hands it to stderr, an optional file and the
 * registered sinks. All settings sit in one process-wide state behind one mutex. The two streams
 * are written under that lock, while the sinks run after it is released, on a copy of the table.
 * LogCapture is itself such a sink: it registers in its constructor, collects lines under its own
 * mutex and unregisters in its destructor.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool toStderr = true;
    LogLevel minStderr = LogLevel::Info;
    std::map<int, Log::Sink> sinks;
    // Ids count up and are not reused after RemoveSink, so an old id cannot remove a newer sink.
    int nextId = 1;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging works during static teardown
    return *state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    // The name is fetched before the lock is taken: name() is virtual, and an override that logged
    // would deadlock on the non-recursive mutex.
    LogLine line{level, std::string(text), context ? context->name() : std::string()};
    std::map<int, Sink> sinks;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        std::string out = fmt::format("[{}] {}", LevelName(level), line.text);
        if (!line.context.empty()) out += fmt::format(" (context: {})", line.context);
        out += '\n';
        // Relies on the declaration order of LogLevel, from Info up to Exception. The threshold
        // holds back stderr only; the file and the sinks get every level.
        if (s.toStderr && level >= s.minStderr) std::fwrite(out.data(), 1, out.size(), stderr);
        if (s.file) {
            std::fwrite(out.data(), 1, out.size(), s.file);
            std::fflush(s.file);
        }
        // Calling the sinks from a copy, outside the lock, lets a sink log or add and remove sinks
        // without deadlocking. Such a change counts from the next line on.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(line);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed and forgotten first, so a failed open returns false and leaves no
    // file logging at all.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "wb");
    return s.file != nullptr;
}

void Log::CloseFile() { OpenFile(""); }

void Log::SetStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

void Log::SetMinimumStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minStderr = level;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += l.text == text;
    return n;
}

int LogCapture::CountContaining(std::string_view part) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += l.text.find(part) != std::string::npos;
    return n;
}

// `from` is used as an index unchecked, so it must not be negative. To walk through all matches,
// pass the last result plus one: after a hit at 2, go on from 3. A start past the end gives -1.
int LogCapture::IndexOf(std::string_view text, int from) const {
    std::lock_guard lock(mutex_);
    for (int i = from; i < (int)lines_.size(); ++i)
        if (lines_[i].text == text) return i;
    return -1;
}

int LogCapture::IndexOfContaining(std::string_view part, int from) const {
    std::lock_guard lock(mutex_);
    for (int i = from; i < (int)lines_.size(); ++i)
        if (lines_[i].text.find(part) != std::string::npos) return i;
    return -1;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
