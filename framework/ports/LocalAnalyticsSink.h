#pragma once
// The analytics sink of a machine without an analytics service: one JSON line per event,
//   {"event": name, "param": value, "paramName": name, "time": realtime, "utc": ms, "user": id}
// ("param" and "paramName" only for an event with a parameter, "user" only when the hit names
// one), appended to `analytics.jsonl`
// in the profile folder. Lines are buffered and written out at quit (an engine quit listener),
// at normal process end (an exit hook, or the sink's destruction) and on Flush(). Before a profile folder is open the
// lines wait in memory and go to the file once one is; the folder is looked up at every event,
// so a profile opened later (or another one) is followed.
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "framework/ports/AnalyticsSink.h"

class LocalAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Lines kept while no file can take them; the oldest go first beyond this.
    static constexpr size_t kMemoryLimit = 10000;

    LocalAnalyticsSink();
    ~LocalAnalyticsSink() override;

    void Deliver(const AnalyticsHit& hit) override;
    void Flush() override;
    // Late in the process (exit hooks, destruction): writes what the open file can take, with
    // no log line and no profile look-up.
    void FlushQuietly();

    // The JSON line of one event (no line end).
    static std::string ToJsonLine(const AnalyticsHit& hit);
    // The file the lines go to; empty while memory-only.
    std::filesystem::path filePath() const;
    // True while the lines go to an open file that has taken every line so far; false while
    // memory-only or when the file could not be opened or written.
    bool writing() const;
    // Lines not yet in a file.
    size_t pendingCount() const;

private:
    void FlushLocked();
    void FollowProfileLocked();
    void WatchQuit();

    mutable std::mutex mutex_;
    std::deque<std::string> pending_;
    std::filesystem::path path_;
    std::ofstream file_;
    bool reportedFailure_ = false;
    int quitListener_ = 0;
};
