/*
 * Checks a link, then either records it or starts the system opener with it. Open calls IsAllowed
 * first and reads launchEnabled under the mutex of the shared state. When it is off the link joins
 * the recorded queue; otherwise the mutex is released and Launch spawns the command from
 * CommandFor. A detached thread waits for the child, so Open returns without waiting for the
 * opener to end.
 */
#include "framework/ports/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

extern char** environ;

using namespace engine;

namespace {

constexpr size_t kRecordLimit = 100;

struct OpenerState {
    std::mutex mutex;
    bool launchEnabled = false;
    std::deque<std::string> recorded;
    // Atomic because Launch and launchCount use it without taking the mutex.
    std::atomic<int> launches{0};
};

OpenerState& State() {
    static OpenerState* s = new OpenerState();  // outlives objects torn down at exit
    return *s;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    return text.size() >= n && ToLower(text.substr(0, n)) == prefix;
}

// A refused link as it may appear in the log: printable ASCII only, and short.
std::string Printable(const std::string& url) {
    std::string out;
    // Replacing control bytes keeps a line break in a refused link from starting a new log line. A
    // character of several bytes gives one '?' per byte.
    for (unsigned char c : url.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    if (url.size() > 200) out += "...";
    return out;
}

bool Launch(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    // These pointers borrow the strings of command, which must stay unchanged until the spawn call
    // returns.
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The browser it starts must not hold the game's files (preferences, analytics, log) open.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc) below.
    // Zero means that the process was started, not that the link was shown.
    if (rc != 0) {
        Log::Error(std::string("UrlOpener: could not start ") + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    ++State().launches;
    // Reap the opener when it ends so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        // A wait interrupted by a signal is repeated; another failure ends the thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    // Bytes from 0x80 up pass, so a link with unescaped UTF-8 text is accepted.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    for (const char* scheme : {"http://", "https://", "market://"}) {
        if (!StartsWithNoCase(url, scheme)) continue;
        std::string rest = url.substr(std::strlen(scheme));
        // A web link needs a host; a store link needs something to show.
        return !rest.empty() && rest.front() != '/';
    }
    return false;
}

std::vector<std::string> UrlOpener::CommandFor(const std::string& url) { return {"xdg-open", url}; }

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Error("UrlOpener: refused a link that is not an http, https or market link: " + Printable(url));
        return false;
    }
    OpenerState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.launchEnabled) {
            s.recorded.push_back(url);
            while (s.recorded.size() > kRecordLimit) s.recorded.pop_front();
            Log::Info("UrlOpener: not starting the system opener in this run: " + url);
            return true;
        }
    }
    return Launch(CommandFor(url));
}

void UrlOpener::SetLaunchEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().launchEnabled = enabled;
}

bool UrlOpener::launchEnabled() {
    std::lock_guard lock(State().mutex);
    return State().launchEnabled;
}

std::vector<std::string> UrlOpener::RecordedUrls() {
    std::lock_guard lock(State().mutex);
    return {State().recorded.begin(), State().recorded.end()};
}

void UrlOpener::ClearRecordedUrls() {
    std::lock_guard lock(State().mutex);
    State().recorded.clear();
}

int UrlOpener::launchCount() { return State().launches.load(); }
