// Save writes per second: PlayerPrefs::SetInt against the bare statement it is built on (the
// same prepared autocommit upsert on the same kind of file with the same pragmas), in one run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
constexpr int kKeys = 16;  // a handful of keys, as a level's record fields are

// A fresh folder on disk (the system temporary folder, or PR_BENCH_DIR).
fs::path FreshDir(const char* name) {
    const char* base = std::getenv("PR_BENCH_DIR");
    fs::path dir = (base && *base ? fs::path(base) : fs::temp_directory_path()) /
                   ("parkrescue-prefs-bench-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("UserData_field" + std::to_string(i));
    return keys;
}

void BM_PlayerPrefsSetInt(benchmark::State& state) {
    fs::path dir = FreshDir("store");
    if (!engine::PlayerPrefs::Open(dir)) {
        state.SkipWithError("could not open the store");
        return;
    }
    auto keys = Keys();
    int value = 0, failed = 0;
    for (auto _ : state) {
        failed += !engine::PlayerPrefs::SetInt(keys[value % kKeys], value);
        ++value;
    }
    engine::PlayerPrefs::Close();
    if (failed) state.SkipWithError("writes failed");
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(dir);
}

void BM_BareSqliteUpsert(benchmark::State& state) {
    fs::path dir = FreshDir("bare");
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_open_v2((dir / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value)", nullptr, nullptr,
                 nullptr);
    sqlite3_prepare_v3(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (!upsert) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    auto keys = Keys();
    int value = 0, failed = 0;
    for (auto _ : state) {
        const std::string& key = keys[value % kKeys];
        sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text64(upsert, 2, "int", 3, SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert, 3, value);
        failed += sqlite3_step(upsert) != SQLITE_DONE;
        sqlite3_reset(upsert);
        ++value;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    if (failed) state.SkipWithError("writes failed");
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(dir);
}

// A write while another program holds the file locked: after the first failure (which waits the
// busy time-out, outside the timing) each write keeps its value in memory without waiting, so the
// frame goes on. The unlocked write above is the baseline.
void BM_PlayerPrefsSetIntWhileLocked(benchmark::State& state) {
    fs::path dir = FreshDir("locked");
    if (!engine::PlayerPrefs::Open(dir)) {
        state.SkipWithError("could not open the store");
        return;
    }
    engine::PlayerPrefs::SetInt("first", 1);
    sqlite3* locker = nullptr;
    sqlite3_open_v2((dir / "prefs.db").c_str(), &locker, SQLITE_OPEN_READWRITE, nullptr);
    if (sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("could not take the lock");
        sqlite3_close(locker);
        engine::PlayerPrefs::Close();
        return;
    }
    engine::Log::SetStderr(false);  // every failed write logs a line
    engine::PlayerPrefs::SetInt("first", 2);  // the first failure waits the full time-out
    auto keys = Keys();
    int value = 0, written = 0;
    for (auto _ : state) {
        written += engine::PlayerPrefs::SetInt(keys[value % kKeys], value);
        ++value;
    }
    sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    engine::PlayerPrefs::Close();
    engine::Log::SetStderr(true);
    if (written) state.SkipWithError("a write went through the lock");
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(dir);
}

BENCHMARK(BM_BareSqliteUpsert)->MinTime(1.0);
BENCHMARK(BM_PlayerPrefsSetIntWhileLocked)->MinTime(1.0);
BENCHMARK(BM_PlayerPrefsSetInt)->MinTime(1.0);

// Prints the usual table, then the writes per second of each and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && run.real_accumulated_time > 0)
                rates_[run.run_name.function_name] = double(run.iterations) / run.real_accumulated_time;
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double store = rates_["BM_PlayerPrefsSetInt"], bare = rates_["BM_BareSqliteUpsert"];
        if (store > 0 && bare > 0)
            std::printf("PlayerPrefs::SetInt: %.0f writes/s (wall clock); bare upsert: %.0f writes/s; "
                        "a store write takes %.2fx the bare one\n",
                        store, bare, bare / store);
    }

private:
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("parkrescue-prefs-bench-" + std::to_string(::getpid())), ec);
    return 0;
}
