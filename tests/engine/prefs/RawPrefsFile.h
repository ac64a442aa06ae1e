/*
 * Opens a database through its own SQLite connection and copies table rows, column definitions or
 * a single query result into plain values. A failed open leaves db_ null, and the reading methods
 * then return empty results, so ok() tells that case from an empty table. Each read finalizes its
 * own statement, which lets Close() release the connection.
 */
#pragma once
// Reads and pokes a preference file with the bare SQLite API, beside the store, so tests see
// exactly what is on disk.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace prefs_test {

struct RawRow {
    std::string type;     // the `type` column
    std::string storage;  // typeof(value): integer, real, text, blob, null
    // Both numbers are filled through SQLite's conversions whatever the storage, so text that is
    // no number reads as 0; check storage first.
    long long integer = 0;
    double real = 0;
    std::string bytes;  // text or blob, exact
};

struct RawColumn {
    std::string name, declaredType;
    // 0 for a column outside the primary key, otherwise its position in the key, counted from 1.
    int primaryKey = 0;
};

class RawPrefsFile {
public:
    explicit RawPrefsFile(const std::filesystem::path& file, bool readOnly = true) {
        // Neither mode includes the create flag, so a missing file fails to open and is not made
        // by the test.
        int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a connection even when opening fails, and it still has to
            // be closed.
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~RawPrefsFile() { Close(); }
    RawPrefsFile(const RawPrefsFile&) = delete;
    RawPrefsFile& operator=(const RawPrefsFile&) = delete;

    bool ok() const { return db_ != nullptr; }
    sqlite3* db() const { return db_; }
    void Close(bool checkpoint = true) {
        if (!db_) return;
        // Closing the last connection normally moves the write-ahead log into the database; this
        // keeps the log in place.
        if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

    int Exec(const std::string& sql) { return db_ ? sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) : SQLITE_CANTOPEN; }

    // Every row by key; an empty map when the table cannot be read.
    std::map<std::string, RawRow> Rows() const {
        std::map<std::string, RawRow> rows;
        sqlite3_stmt* s = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, "SELECT key, type, typeof(value), value FROM prefs", -1, &s, nullptr) != SQLITE_OK)
            return rows;
        while (sqlite3_step(s) == SQLITE_ROW) {
            RawRow row;
            row.type = Text(s, 1);
            row.storage = Text(s, 2);
            row.integer = sqlite3_column_int64(s, 3);
            row.real = sqlite3_column_double(s, 3);
            if (row.storage == "text" || row.storage == "blob") {
                const void* data = row.storage == "text" ? static_cast<const void*>(sqlite3_column_text(s, 3))
                                                         : sqlite3_column_blob(s, 3);
                // The length is asked for after the data is fetched, so it matches that form of
                // the value.
                row.bytes.assign(static_cast<const char*>(data), sqlite3_column_bytes(s, 3));
            }
            rows[Text(s, 0)] = row;
        }
        sqlite3_finalize(s);
        return rows;
    }

    std::vector<RawColumn> Columns() const {
        std::vector<RawColumn> columns;
        sqlite3_stmt* s = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &s, nullptr) != SQLITE_OK) return columns;
        while (sqlite3_step(s) == SQLITE_ROW) columns.push_back({Text(s, 1), Text(s, 2), sqlite3_column_int(s, 5)});
        sqlite3_finalize(s);
        return columns;
    }

    // The first column of the first row of `sql` as text ("" when none).
    std::string Scalar(const std::string& sql) const {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (db_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = Text(s, 0);
        // Finalizing null does nothing, so this also covers a closed database or bad SQL.
        sqlite3_finalize(s);
        return out;
    }

private:
    static std::string Text(sqlite3_stmt* s, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        // Uses the byte count, so text with embedded zeros stays whole; SQL NULL becomes "".
        return text ? std::string(text, sqlite3_column_bytes(s, column)) : std::string();
    }

    sqlite3* db_ = nullptr;
};

}  // namespace prefs_test
