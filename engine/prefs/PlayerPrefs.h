#pragma once
// The player's key-value preference store. Every write goes through to the SQLite file
// `prefs.db` in the profile folder at once; reads come from memory.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Opens (creating when missing) `<profileDir>/prefs.db` and loads every row into memory.
    // Before any Open, or after Close, the store lives in memory only.
    // The values in memory become the file's (another folder's values are not carried over);
    // opening the folder already open only retries pending writes. A file SQLite reports
    // corrupt is replaced by one holding every readable row, the old one kept beside it as
    // `prefs.db.corrupt-<UTC time>`. Any other failure (another program's lock) leaves the file
    // alone and returns false; the store then keeps the values in memory and tries the file again
    // at writes, Save() and Close() (at most every few seconds, without waiting for the lock but at
    // Close). Once it opens, the file's values join memory, this run's own changes winning key by
    // key, and writes go through as usual.
    // A file deleted or replaced while open is noticed at the next write or Save() and written
    // afresh from memory.
    static bool Open(const std::filesystem::path& profileDir);
    // Retries pending writes first; the values stay readable in memory afterwards.
    static void Close();
    static bool IsOpen();
    // Open failed and the file is being tried again.
    static bool IsWaitingToOpen();
    static std::filesystem::path ProfileDir();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);

    // Each returns false when the value could not be written to the file; the value is kept
    // in memory and the write is retried at the next write, at Save() and at Close().
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();

    // Retries writes that failed earlier (called at scene changes and at quit).
    static bool Save();
    static int PendingWriteCount();

    // The file's name inside the profile folder.
    static constexpr const char* kFileName = "prefs.db";
    // `$XDG_DATA_HOME/parkrescue`, or `$HOME/.local/share/parkrescue` when that is not set.
    static std::filesystem::path DefaultProfileDir();
    // How long a write waits for another connection's lock before it counts as failed (2 s).
    // After a failure, attempts stop waiting for locks until one succeeds; Close() waits once more.
    static void SetBusyTimeout(std::chrono::milliseconds timeout);
    // How often a store that could not open tries the file again (3 s).
    static void SetReopenInterval(std::chrono::milliseconds interval);

    // What the player should be told about saving, each once: saving has failed for longer than
    // kFailingNoticeMs, or a corrupt file was replaced. None when there is nothing to tell.
    enum class Notice { None, SaveFailing, CorruptFileReplaced };
    static Notice TakeNotice();
    static constexpr int kFailingNoticeMs = 5000;
};

}  // namespace engine
