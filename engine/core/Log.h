#pragma once
// The engine's log: levelled lines, an optional context object, exact UTF-8 text.
// Lines go to stderr, to an optional file (--log FILE) and to any capture a test installs.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
    LogLevel level;
    std::string text;
    std::string context;  // name of the context object, empty when none
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    static void Info(std::string_view text, const Object* context = nullptr) { Write(LogLevel::Info, text, context); }
    static void Warning(std::string_view text, const Object* context = nullptr) { Write(LogLevel::Warning, text, context); }
    static void Error(std::string_view text, const Object* context = nullptr) { Write(LogLevel::Error, text, context); }
    static void Exception(std::string_view text, const Object* context = nullptr) { Write(LogLevel::Exception, text, context); }

    // "{0}" placeholder texts format through fmt's positional arguments.
    template <class... A>
    static void InfoF(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void WarningF(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void ErrorF(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    // Opens (truncates) a file that receives every line from now on. Empty path closes it.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetStderr(bool enabled);
    static void SetMinimumStderrLevel(LogLevel level);

    using Sink = std::function<void(const LogLine&)>;
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

// Collects every line written while it lives. Tests use it to pin exact log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    // Number of lines whose text equals `text` exactly.
    int Count(std::string_view text) const;
    // Number of lines whose text contains `part`.
    int CountContaining(std::string_view part) const;
    bool Has(std::string_view text) const { return Count(text) > 0; }
    bool HasContaining(std::string_view part) const { return CountContaining(part) > 0; }
    // Index of the first line equal to `text` at or after `from`, -1 when none.
    int IndexOf(std::string_view text, int from = 0) const;
    int IndexOfContaining(std::string_view part, int from = 0) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int id_ = -1;
};

}  // namespace engine
