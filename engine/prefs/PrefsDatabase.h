#pragma once
// One SQLite connection to a preference file: pragmas, the table, the prepared statements
// every write reuses, and the loading of rows. Knows nothing about pending writes or recovery.
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs {

class PrefsDatabase {
public:
    struct Result {
        int code = 0;         // SQLite result code, extended; 0 is success
        std::string message;  // what SQLite said, for the log
        bool Ok() const { return code == 0; }
        bool Corrupt() const { return IsCorruptCode(code); }
    };

    // SQLITE_CORRUPT or SQLITE_NOTADB (any extended form): the only codes that mean "this file is damaged".
    static bool IsCorruptCode(int code);

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens (creating when missing) the file in WAL mode with synchronous=NORMAL, makes sure the
    // table exists and runs quick_check. A failing quick_check is reported as SQLITE_CORRUPT.
    // On failure the handle may stay open so a caller can still read what is readable.
    Result Open(const std::filesystem::path& file, int busyTimeoutMs);
    // Closes the connection. Without a checkpoint the WAL is left exactly as it is (used on
    // damaged files, which are kept aside untouched).
    void Close(bool checkpoint = true);
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }
    void SetBusyTimeout(int milliseconds);

    // Every row of ours in the table. Rows it cannot decode are counted in `skipped`.
    // On an error `out` keeps the rows read before it.
    static Result LoadRows(sqlite3* db, PrefsTable& out, int& skipped);

    // Each is one autocommit statement.
    Result Upsert(const std::string& key, const PrefsValue& value);
    Result Delete(const std::string& key);
    Result DeleteAll();

    // Creates a new file holding exactly `rows`, written in one transaction and synced.
    // Any earlier file of that name (and its side files) is removed first.
    static Result WriteFreshFile(const std::filesystem::path& file, const PrefsTable& rows);

private:
    Result Error(int code) const;
    Result Exec(const char* sql);
    Result Step(sqlite3_stmt* statement);
    Result Prepare(const char* sql, sqlite3_stmt** statement);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine::prefs
