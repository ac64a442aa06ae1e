#include "engine/prefs/PlayerPrefs.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <system_error>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsSalvager.h"
#include "engine/prefs/PrefsValue.h"

namespace engine {
namespace {

using prefs::PrefsDatabase;
using prefs::PrefsTable;
using prefs::PrefsValue;
namespace fs = std::filesystem;

struct Store {
    std::recursive_mutex mutex;
    PrefsTable values;
    bool open = false;
    fs::path dir;
    fs::path file;
    PrefsDatabase db;
    // Writes the file has not taken yet. A key stands for "write what memory holds now"
    // (its value, or its deletion when memory has none); a pending DeleteAll runs first.
    std::unordered_set<std::string> pendingKeys;
    bool pendingDeleteAll = false;
    bool needsRewrite = false;  // the file vanished or was replaced; memory is written whole
    std::string lastError;
    int busyTimeoutMs = 2000;
    // After a write or an open failed, attempts do not wait for a lock (the frame goes on) until
    // one succeeds; only the last attempt at Close waits the full time-out.
    bool quickAttempts = false;
    // The file could not be opened (a lock, most likely): the store keeps `dir` and `file` and
    // tries again at writes, Save() and Close(), at most once every `reopenIntervalMs`.
    bool waitingToOpen = false;
    std::chrono::steady_clock::time_point nextOpenAttempt;
    int reopenIntervalMs = 3000;
    // The identity of the open file, to notice it being deleted or replaced behind our back.
    dev_t device = 0;
    ino_t inode = 0;
    // When saving started failing (zero while it works), and what the player should be told once.
    std::chrono::steady_clock::time_point failingSince;
    bool failureNoticed = false;
    PlayerPrefs::Notice notice = PlayerPrefs::Notice::None;
};

void CloseStore(Store& s);

// Never destroyed, so objects torn down at exit can still use the store (in memory by then);
// pending writes get a last try from an exit hook in case nobody called Close().
Store& S() {
    static Store* store = [] {
        auto* s = new Store();
        std::atexit([] {
            Store& st = S();
            std::lock_guard lock(st.mutex);
            CloseStore(st);
        });
        return s;
    }();
    return *store;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.string() + suffix); }

int PendingCount(const Store& s) { return static_cast<int>(s.pendingKeys.size()) + (s.pendingDeleteAll ? 1 : 0); }

using SteadyClock = std::chrono::steady_clock;

int AttemptTimeout(const Store& s) { return s.quickAttempts ? 0 : s.busyTimeoutMs; }

void NoteFailure(Store& s) {
    if (s.failingSince == SteadyClock::time_point{}) s.failingSince = SteadyClock::now();
    if (!s.quickAttempts) {
        s.quickAttempts = true;
        s.db.SetBusyTimeout(0);
    }
}

void NoteSuccess(Store& s) {
    s.failingSince = {};
    s.failureNoticed = false;
    if (s.quickAttempts) {
        s.quickAttempts = false;
        s.db.SetBusyTimeout(s.busyTimeoutMs);
    }
}

bool FileIdentity(const fs::path& file, dev_t& device, ino_t& inode) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

void RememberIdentity(Store& s) {
    if (!FileIdentity(s.file, s.device, s.inode)) s.device = 0, s.inode = 0;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ea, eb;
    fs::path ca = fs::weakly_canonical(a, ea), cb = fs::weakly_canonical(b, eb);
    return !ea && !eb ? ca == cb : a == b;
}

// `prefs.db.corrupt-yyyyMMdd-HHmmss`, with a counter when that name (or its WAL) is taken.
fs::path BackupName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = fmt::format("{}.corrupt-{}", file.string(), stamp);
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string name = n == 1 ? base : fmt::format("{}-{}", base, n);
        if (!fs::exists(name, ec) && !fs::exists(name + "-wal", ec)) return name;
    }
}

void LogWriteFailure(Store& s, const std::string& what, const PrefsDatabase::Result& r) {
    s.lastError = r.message;
    Log::Error(fmt::format(
        "PlayerPrefs: could not save {} to \"{}\" ({}); {} unsaved change(s) kept in memory, retried at the next "
        "write, Save() and Close()",
        what, s.file.string(), r.message, PendingCount(s)));
}

// Replaces a file SQLite reported corrupt by a fresh one holding `rows`. The fresh file is
// complete before anything is moved; the damaged file (and its WAL, which belongs to it and must
// never be replayed onto the new file) is kept aside under the backup name.
bool ReplaceCorruptFile(Store& s, const fs::path& file, const std::string& reason, const PrefsTable& rows,
                        const std::string& salvageNote) {
    fs::path fresh = WithSuffix(file, ".salvage");
    auto removeFresh = [&] {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(fresh, suffix), ec);
    };
    auto fail = [&](const std::string& why) {
        removeFresh();
        Log::Error(fmt::format("PlayerPrefs: \"{}\" is corrupt ({}) and could not be replaced: {}; the file is left "
                               "as it is and {} salvaged key(s) are kept in memory",
                               file.string(), reason, why, rows.size()));
        return false;
    };

    if (PrefsDatabase::Result r = PrefsDatabase::WriteFreshFile(fresh, rows); !r.Ok())
        return fail("writing a fresh file failed: " + r.message);

    s.db.Close(/*checkpoint=*/false);
    fs::path backup = BackupName(file);
    std::error_code ec;
    fs::create_hard_link(file, backup, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(file, backup, ec);
    }
    if (ec) return fail("keeping a copy failed: " + ec.message());
    fs::path wal = WithSuffix(file, "-wal");
    bool hadWal = fs::exists(wal, ec);
    if (hadWal) {
        fs::rename(wal, WithSuffix(backup, "-wal"), ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(backup, ignored);
            return fail("moving its WAL aside failed: " + ec.message());
        }
    }
    fs::remove(WithSuffix(file, "-shm"), ec);  // only an index of the WAL; rebuilt on open
    ec.clear();
    fs::rename(fresh, file, ec);
    if (ec) {
        std::error_code ignored;
        if (hadWal) fs::rename(WithSuffix(backup, "-wal"), wal, ignored);
        fs::remove(backup, ignored);
        return fail("putting the fresh file in place failed: " + ec.message());
    }
    removeFresh();

    Log::Error(fmt::format("PlayerPrefs: \"{}\" is corrupt ({}); {} readable key(s){} were copied into a fresh file "
                           "and the damaged file was kept as \"{}\"",
                           file.string(), reason, rows.size(), salvageNote, backup.filename().string()));
    s.notice = PlayerPrefs::Notice::CorruptFileReplaced;
    PrefsDatabase::Result r = s.db.Open(file, s.busyTimeoutMs);
    RememberIdentity(s);
    if (!r.Ok()) {
        // The fresh file holds the rows; writes will reconnect and retry.
        s.lastError = r.message;
        Log::Error(fmt::format("PlayerPrefs: could not reopen the fresh \"{}\" ({})", file.string(), r.message));
        s.db.Close();
    }
    return true;
}

// The file went bad while open: memory holds everything (it was loaded whole), so it is what
// the fresh file gets.
bool RecoverFromMemory(Store& s, const std::string& reason) {
    if (!ReplaceCorruptFile(s, s.file, reason, s.values, " (from memory)")) return false;
    s.pendingKeys.clear();  // the fresh file holds all of them
    s.pendingDeleteAll = false;
    return true;
}

bool Reconnect(Store& s) {
    PrefsDatabase::Result r = s.db.Open(s.file, AttemptTimeout(s));
    if (r.Ok()) {
        s.db.SetBusyTimeout(AttemptTimeout(s));
        RememberIdentity(s);
        return true;
    }
    if (r.Corrupt()) return RecoverFromMemory(s, r.message);
    s.db.Close();
    LogWriteFailure(s, "pending changes", r);
    return false;
}

PrefsDatabase::Result WriteKey(Store& s, const std::string& key) {
    auto it = s.values.find(key);
    return it != s.values.end() ? s.db.Upsert(key, it->second) : s.db.Delete(key);
}

enum class OpenOutcome { Opened, Failed, CorruptKeptInMemory };

// Opens `s.file` and reads its rows into `loaded`; a corrupt file is salvaged and replaced first.
OpenOutcome OpenFile(Store& s, int timeoutMs, PrefsTable& loaded) {
    PrefsDatabase::Result r = s.db.Open(s.file, timeoutMs);
    int skipped = 0;
    if (r.Ok()) r = PrefsDatabase::LoadRows(s.db.Handle(), loaded, skipped);
    if (r.Corrupt()) {
        prefs::PrefsSalvager::Outcome salvage = prefs::PrefsSalvager::Salvage(s.db.Handle(), s.file);
        std::string note = salvage.readFromPages
                               ? fmt::format(" ({} read from the pages SQLite could not read)", salvage.readFromPages)
                               : std::string();
        loaded = std::move(salvage.rows);
        if (!ReplaceCorruptFile(s, s.file, r.message, loaded, note)) {
            s.db.Close(/*checkpoint=*/false);
            return OpenOutcome::CorruptKeptInMemory;
        }
        return OpenOutcome::Opened;
    }
    if (!r.Ok()) {
        s.lastError = r.message;
        s.db.Close(/*checkpoint=*/false);
        return OpenOutcome::Failed;
    }
    if (skipped)
        Log::Warning(fmt::format("PlayerPrefs: ignored {} row(s) of \"{}\" that are not int, float or string values",
                                 skipped, s.file.string()));
    s.db.SetBusyTimeout(AttemptTimeout(s));
    RememberIdentity(s);
    return OpenOutcome::Opened;
}

// A store whose file could not be opened tries again. The file's values join memory without
// overriding what this run changed meanwhile (those changes are all pending and win key by key;
// a pending DeleteAll means the run dropped everything the file held).
bool RetryOpen(Store& s, bool last) {
    SteadyClock::time_point now = SteadyClock::now();
    if (!last && now < s.nextOpenAttempt) return false;
    s.nextOpenAttempt = now + std::chrono::milliseconds(s.reopenIntervalMs);
    PrefsTable loaded;
    OpenOutcome outcome = OpenFile(s, last ? s.busyTimeoutMs : 0, loaded);
    if (outcome == OpenOutcome::Failed) return false;
    if (!s.pendingDeleteAll)
        for (auto& [key, value] : loaded)
            if (!s.pendingKeys.count(key)) s.values.insert_or_assign(key, std::move(value));
    s.waitingToOpen = false;
    if (outcome == OpenOutcome::CorruptKeptInMemory) {
        s.open = false;  // memory only, as when the first open meets such a file
        s.pendingKeys.clear();
        s.pendingDeleteAll = false;
        return false;
    }
    s.open = true;
    Log::Info(fmt::format("PlayerPrefs: opened \"{}\" after all; {} change(s) made meanwhile are written now",
                          s.file.string(), PendingCount(s)));
    return true;
}

// The file was deleted or replaced behind the store's back (writes would go to the unlinked
// file): memory holds every value, so it becomes a fresh file in its place.
bool RewriteFromMemory(Store& s) {
    s.db.Close(/*checkpoint=*/false);
    std::error_code ec;
    fs::create_directories(s.dir, ec);
    fs::path fresh = WithSuffix(s.file, ".salvage");
    PrefsDatabase::Result r = PrefsDatabase::WriteFreshFile(fresh, s.values);
    if (r.Ok()) {
        for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(WithSuffix(s.file, suffix), ec);
        ec.clear();
        fs::rename(fresh, s.file, ec);
        if (ec) r = {1, ec.message()};
    }
    if (!r.Ok()) {
        for (const char* suffix : {"", "-journal"}) fs::remove(WithSuffix(fresh, suffix), ec);
        LogWriteFailure(s, "every key to a fresh file", r);
        return false;
    }
    s.needsRewrite = false;
    s.pendingKeys.clear();
    s.pendingDeleteAll = false;
    r = s.db.Open(s.file, AttemptTimeout(s));
    if (!r.Ok()) s.db.Close();  // the file holds everything; a later write reconnects
    RememberIdentity(s);
    return true;
}

// Compares the file in the folder with the one the store opened.
void CheckFileIdentity(Store& s) {
    if (s.needsRewrite || s.inode == 0) return;
    dev_t device = 0;
    ino_t inode = 0;
    bool present = FileIdentity(s.file, device, inode);
    if (present && device == s.device && inode == s.inode) return;
    Log::Warning(fmt::format("PlayerPrefs: \"{}\" was {} while the game ran; every key ({}) is written from memory "
                             "to a fresh file",
                             s.file.string(), present ? "replaced" : "deleted", s.values.size()));
    s.needsRewrite = true;
}

bool FlushOnce(Store& s, bool last) {
    if (s.waitingToOpen && !RetryOpen(s, last)) return !s.waitingToOpen && !s.open;
    if (!s.open) return true;
    CheckFileIdentity(s);
    if (s.needsRewrite) return RewriteFromMemory(s);
    if (PendingCount(s) == 0) return true;
    if (!s.db.IsOpen() && !Reconnect(s)) return false;
    if (PendingCount(s) == 0) return true;  // a recovery wrote everything
    if (s.pendingDeleteAll) {
        PrefsDatabase::Result r = s.db.DeleteAll();
        if (r.Corrupt()) return RecoverFromMemory(s, r.message);
        if (!r.Ok()) {
            LogWriteFailure(s, "the removal of every key", r);
            return false;
        }
        s.pendingDeleteAll = false;
    }
    for (auto it = s.pendingKeys.begin(); it != s.pendingKeys.end();) {
        PrefsDatabase::Result r = WriteKey(s, *it);
        if (r.Corrupt()) return RecoverFromMemory(s, r.message);
        if (!r.Ok()) {
            LogWriteFailure(s, fmt::format("key \"{}\"", *it), r);
            return false;
        }
        it = s.pendingKeys.erase(it);
    }
    return true;
}

// Writes every pending change, stopping at the first failure. `last`: the attempt at Close,
// which may wait for a lock.
bool Flush(Store& s, bool last = false) {
    if (last && s.quickAttempts) s.db.SetBusyTimeout(s.busyTimeoutMs);
    bool ok = FlushOnce(s, last);
    if (ok) NoteSuccess(s);
    else NoteFailure(s);
    return ok;
}

// Called after memory took the change for `key`.
bool Write(Store& s, const std::string& key) {
    if (!s.open && !s.waitingToOpen) return true;  // memory only
    s.pendingKeys.insert(key);
    return Flush(s);
}

void CloseStore(Store& s) {
    if (!s.open && !s.waitingToOpen) return;
    if (!Flush(s, /*last=*/true) || s.waitingToOpen)
        Log::Error(fmt::format("PlayerPrefs: {} unsaved change(s) could not be written to \"{}\" before closing and "
                               "are lost ({})",
                               PendingCount(s), s.file.string(), s.lastError));
    s.db.Close();
    s.open = false;
    s.waitingToOpen = false;
    s.needsRewrite = false;
    s.dir.clear();
    s.file.clear();
    s.pendingKeys.clear();
    s.pendingDeleteAll = false;
    s.device = 0;
    s.inode = 0;
    NoteSuccess(s);
}

template <class T>
T Get(const std::string& key, const T& fallback) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

template <class T>
bool Set(const std::string& key, T&& value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.insert_or_assign(key, PrefsValue(std::forward<T>(value)));
    return Write(s, key);
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& profileDir) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if ((s.open || s.waitingToOpen) && SameFolder(s.dir, profileDir)) {
        Flush(s);
        return s.open;
    }
    CloseStore(s);
    s.values.clear();

    std::error_code ec;
    if (profileDir.empty() || (fs::create_directories(profileDir, ec), ec)) {
        Log::Error(fmt::format("PlayerPrefs: could not create the profile folder \"{}\" ({}); preferences stay in "
                               "memory only",
                               profileDir.string(), ec ? ec.message() : "no folder given"));
        return false;
    }

    s.dir = profileDir;
    s.file = profileDir / kFileName;
    PrefsTable loaded;
    switch (OpenFile(s, s.busyTimeoutMs, loaded)) {
        case OpenOutcome::Opened:
            s.values = std::move(loaded);
            s.open = true;
            return true;
        case OpenOutcome::CorruptKeptInMemory:
            s.values = std::move(loaded);
            s.dir.clear();
            s.file.clear();
            return false;
        case OpenOutcome::Failed:
            break;
    }
    Log::Error(fmt::format("PlayerPrefs: could not open \"{}\" ({}); the file is left as it is, preferences stay in "
                           "memory and the file is tried again at the next writes, scene changes and quit",
                           s.file.string(), s.lastError));
    s.waitingToOpen = true;
    s.nextOpenAttempt = SteadyClock::now() + std::chrono::milliseconds(s.reopenIntervalMs);
    NoteFailure(s);
    return false;
}

void PlayerPrefs::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    CloseStore(s);
}

bool PlayerPrefs::IsWaitingToOpen() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.waitingToOpen;
}

bool PlayerPrefs::IsOpen() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.open;
}

fs::path PlayerPrefs::ProfileDir() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.dir;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) > 0;
}

bool PlayerPrefs::SetInt(const std::string& key, int value) { return Set(key, value); }
bool PlayerPrefs::SetFloat(const std::string& key, float value) { return Set(key, value); }
bool PlayerPrefs::SetString(const std::string& key, const std::string& value) { return Set(key, std::string(value)); }

bool PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.erase(key);
    return Write(s, key);
}

bool PlayerPrefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    if (!s.open && !s.waitingToOpen) return true;
    s.pendingKeys.clear();  // all superseded
    s.pendingDeleteAll = true;
    return Flush(s);
}

bool PlayerPrefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return Flush(s);
}

int PlayerPrefs::PendingWriteCount() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return PendingCount(s);
}

fs::path PlayerPrefs::DefaultProfileDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data && fs::path(data).is_absolute()) return fs::path(data) / "parkrescue";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "parkrescue";
}

void PlayerPrefs::SetBusyTimeout(std::chrono::milliseconds timeout) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.busyTimeoutMs = static_cast<int>(timeout.count());
    s.db.SetBusyTimeout(AttemptTimeout(s));
}

void PlayerPrefs::SetReopenInterval(std::chrono::milliseconds interval) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.reopenIntervalMs = static_cast<int>(interval.count());
    s.nextOpenAttempt = {};
}

PlayerPrefs::Notice PlayerPrefs::TakeNotice() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.notice != Notice::None) {
        Notice n = s.notice;
        s.notice = Notice::None;
        return n;
    }
    if (s.failingSince != SteadyClock::time_point{} && !s.failureNoticed &&
        SteadyClock::now() - s.failingSince >= std::chrono::milliseconds(kFailingNoticeMs)) {
        s.failureNoticed = true;
        return Notice::SaveFailing;
    }
    return Notice::None;
}

}  // namespace engine
