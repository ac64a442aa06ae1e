/*
 * Turns each event into a JSON line, queues it and moves the queue to the profile's file when one
 * is open. Deliver and Flush first check which profile folder is current, so the file can change
 * between two events. One mutex guards the queue, the path and the stream, while the quit listener
 * is renewed outside it.
 */
#include "framework/ports/LocalAnalyticsSink.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

LocalAnalyticsSink::LocalAnalyticsSink() { WatchQuit(); }

LocalAnalyticsSink::~LocalAnalyticsSink() {
    // The listener captures this, so it has to go before the object does.
    Engine::Get().RemoveQuitListener(quitListener_);
    FlushQuietly();
}

void LocalAnalyticsSink::FlushQuietly() {
    std::lock_guard lock(mutex_);
    if (!file_.is_open()) return;
    while (!pending_.empty()) {
        file_ << pending_.front() << '\n';
        pending_.pop_front();
    }
    file_.flush();
}

std::string LocalAnalyticsSink::ToJsonLine(const AnalyticsHit& hit) {
    nlohmann::ordered_json j;
    j["event"] = hit.eventName;
    // The name decides, not the value, so a parameter of 0 is still written.
    if (!hit.parameterName.empty()) {
        j["param"] = hit.parameterValue;
        j["paramName"] = hit.parameterName;
    }
    j["time"] = hit.realtime;
    j["utc"] = hit.utcMilliseconds;
    if (!hit.userId.empty()) j["user"] = hit.userId;
    // Names come from game texts; a broken UTF-8 sequence must not lose the event.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalyticsSink::Deliver(const AnalyticsHit& hit) {
    {
        std::lock_guard lock(mutex_);
        FollowProfileLocked();
        // Queued behind older lines before draining, so lines that waited in memory reach the file
        // first and in order.
        pending_.push_back(ToJsonLine(hit));
        if (file_.is_open()) {
            while (!pending_.empty()) {
                file_ << pending_.front() << '\n';
                pending_.pop_front();
            }
        }
        while (pending_.size() > kMemoryLimit) pending_.pop_front();
    }
    // Called with the lock released, because the listener's Flush takes the same non-recursive
    // mutex.
    WatchQuit();
}

void LocalAnalyticsSink::Flush() {
    std::lock_guard lock(mutex_);
    FollowProfileLocked();
    FlushLocked();
}

// The caller must already hold mutex_; locking it again here would deadlock.
void LocalAnalyticsSink::FlushLocked() {
    if (!file_.is_open()) return;
    while (!pending_.empty()) {
        file_ << pending_.front() << '\n';
        pending_.pop_front();
    }
    file_.flush();
    if (!file_ && !reportedFailure_) {
        reportedFailure_ = true;
        Log::Error("Analytics: could not write " + path_.string());
    }
    // A stream left in a failed state would ignore later writes.
    file_.clear();
}

void LocalAnalyticsSink::FollowProfileLocked() {
    fs::path dir = PlayerPrefs::ProfileDir();
    fs::path wanted = dir.empty() ? fs::path() : dir / kFileName;
    // Nothing to do when the right file is open, or when there is neither a folder nor a file.
    if (wanted == path_ && (file_.is_open() || wanted.empty())) return;
    if (file_.is_open()) {
        file_.flush();
        file_.close();
    }
    // Stays empty if opening fails, so the next call sees a different path and tries again.
    path_.clear();
    if (wanted.empty()) return;  // memory only until a profile folder is open
    file_.clear();
    // Append mode keeps the lines of earlier runs, and binary mode keeps each line end a single
    // byte on Windows too.
    file_.open(wanted, std::ios::out | std::ios::app | std::ios::binary);
    if (!file_.is_open()) {
        if (!reportedFailure_) {
            reportedFailure_ = true;
            Log::Error("Analytics: could not open " + wanted.string() + "; events are kept in memory");
        }
        return;
    }
    path_ = wanted;
    reportedFailure_ = false;
}

bool LocalAnalyticsSink::writing() const {
    std::lock_guard lock(mutex_);
    return file_.is_open() && file_.good();
}

fs::path LocalAnalyticsSink::filePath() const {
    std::lock_guard lock(mutex_);
    return path_;
}

size_t LocalAnalyticsSink::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void LocalAnalyticsSink::WatchQuit() {
    // The engine forgets its listeners when it shuts down (tests start it afresh), so the
    // listener is renewed with every event rather than added once.
    Engine& engine = Engine::Get();
    // Removing the old listener first keeps this sink at one registration; otherwise each event
    // would add another Flush at quit.
    if (quitListener_) engine.RemoveQuitListener(quitListener_);
    quitListener_ = engine.AddQuitListener([this] { Flush(); });
}
