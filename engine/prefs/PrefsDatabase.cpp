/*
 * Opens one SQLite connection, checks the file, and keeps three compiled statements that later
 * writes reuse. Open compiles them only once the table exists and the quick check has passed, so a
 * write after a damaged open is refused while the raw handle can still be read. Writes bind their
 * parameters, run one step and reset. SQLite codes come back as a Result whose text is taken
 * before the statement is reset or finalized. WriteFreshFile takes a separate route: it fills a
 * new file through a temporary connection of its own.
 */
#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <system_error>

#include <fmt/format.h>

namespace engine::prefs {
namespace {

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// sqlite3_errmsg describes the connection's latest failure only, so it is used just when that
// failure has the same code. Otherwise, or with no connection, the generic text for the code is
// used. A busy file gives "database is locked [5]".
std::string Message(sqlite3* db, int code) {
    if (db && sqlite3_errcode(db) == code) return fmt::format("{} [{}]", sqlite3_errmsg(db), code);
    return fmt::format("{} [{}]", sqlite3_errstr(code), code);
}

StoredValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_TEXT: {
            // The text is fetched before its length, because the fetch may convert the value to
            // UTF-8 and sqlite3_column_bytes then counts the converted bytes. Passing the length
            // keeps embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        }
        case SQLITE_BLOB: {
            // SQLite returns a null pointer for a zero-length blob, so an empty literal stands in
            // for it and the result is an empty StoredBlob.
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return StoredBlob{std::string(blob ? blob : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)))};
        }
        default: return std::monostate{};
    }
}

int BindValue(sqlite3_stmt* statement, int index, const PrefsValue& value) {
    // The cases follow the order of the alternatives in PrefsValue: int, float, string. Reordering
    // the variant would bind values as the wrong type.
    switch (value.index()) {
        case 0: return sqlite3_bind_int(statement, index, std::get<int>(value));
        // Widening a float to double is exact, so the same float comes back on loading. SQLite
        // turns a bound NaN into NULL, which DecodeStored reads back as NaN.
        case 1: return sqlite3_bind_double(statement, index, static_cast<double>(std::get<float>(value)));
        default: {
            const std::string& text = std::get<std::string>(value);
            return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text must stay alive and
// unchanged until the statement has been stepped. Upsert and Delete bind and step within one call,
// which keeps the caller's strings valid long enough.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void RemoveDatabaseFiles(const std::filesystem::path& file) {
    // Errors land in `ec` and are ignored; a side file that does not exist is no error. The side
    // files must go too, since SQLite could otherwise apply an old WAL or journal to the new
    // database of the same name.
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(std::filesystem::path(file.string() + suffix), ec);
}

}  // namespace

bool PrefsDatabase::IsCorruptCode(int code) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

PrefsDatabase::~PrefsDatabase() { Close(); }

PrefsDatabase::Result PrefsDatabase::Error(int code) const { return {code, Message(db_, code)}; }

PrefsDatabase::Result PrefsDatabase::Exec(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Result{} : Error(rc);
}

PrefsDatabase::Result PrefsDatabase::Prepare(const char* sql, sqlite3_stmt** statement) {
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    // The length of -1 makes it read up to the terminating zero.
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    return rc == SQLITE_OK ? Result{} : Error(rc);
}

PrefsDatabase::Result PrefsDatabase::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    // The message is built before the reset, while the connection still describes this step. The
    // reset then runs on success and failure alike, so that the statement ends its transaction and
    // can be bound again.
    Result result = rc == SQLITE_DONE || rc == SQLITE_ROW ? Result{} : Error(rc);
    sqlite3_reset(statement);
    return result;
}

PrefsDatabase::Result PrefsDatabase::Open(const std::filesystem::path& file, int busyTimeoutMs) {
    Close();
    // NOMUTEX leaves out the connection's own lock, so two threads must not use this connection at
    // the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message is read from it
        // first, and it is then closed so that IsOpen() reports false.
        Result result = Error(rc);
        Close(false);
        return result;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first statement, because switching to WAL and creating the table can already
    // meet another connection's lock.
    sqlite3_busy_timeout(db_, busyTimeoutMs);

    // The first statements read the header: a file that is not a database fails here.
    if (Result r = Exec("PRAGMA journal_mode=WAL"); !r.Ok()) return r;
    // With WAL, NORMAL syncs at checkpoints and not at each commit. A power cut can lose the
    // latest writes but does not corrupt the file.
    if (Result r = Exec("PRAGMA synchronous=NORMAL"); !r.Ok()) return r;
    if (Result r = Exec(kCreateTable); !r.Ok()) return r;

    sqlite3_stmt* check = nullptr;
    if (Result r = Prepare("PRAGMA quick_check", &check); !r.Ok()) return r;
    // One step is enough: a sound file gives a single row "ok", and a damaged one gives a
    // description of the damage in the first row.
    rc = sqlite3_step(check);
    Result checked;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::string verdict = text ? text : "";
        if (verdict != "ok") {
            // The report can run to many lines; the first names the damage well enough for the log.
            size_t end = verdict.find('\n');
            if (end != std::string::npos) verdict = verdict.substr(0, end) + " (and more)";
            checked = {SQLITE_CORRUPT, "quick_check: " + verdict};
        }
    } else if (rc != SQLITE_DONE) {
        checked = Error(rc);
    }
    // The verdict and any error text have been copied by now; finalizing frees the column text
    // they came from.
    sqlite3_finalize(check);
    if (!checked.Ok()) return checked;

    if (Result r = Prepare(kUpsert, &upsert_); !r.Ok()) return r;
    if (Result r = Prepare(kDelete, &delete_); !r.Ok()) return r;
    if (Result r = Prepare(kDeleteAll, &deleteAll_); !r.Ok()) return r;
    return {};
}

void PrefsDatabase::Close(bool checkpoint) {
    // Statements are finalized before the connection closes, since sqlite3_close_v2 would
    // otherwise keep it alive until the last one is gone. Finalizing null does nothing, so a
    // repeated Close is harmless.
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (!db_) return;
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsDatabase::SetBusyTimeout(int milliseconds) {
    // The value lasts until the next Open, which sets its own timeout.
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

// Takes a raw handle, so it also works on a connection whose Open failed after the handle was
// made. Rows are merged into `out`, replacing equal keys, and `skipped` is added to, not reset;
// the caller starts both as it needs them.
PrefsDatabase::Result PrefsDatabase::LoadRows(sqlite3* db, PrefsTable& out, int& skipped) {
    if (!db) return {SQLITE_MISUSE, "no connection"};
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return {rc, Message(db, rc)};
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        StoredValue key = ColumnValue(select, 0);
        StoredValue type = ColumnValue(select, 1);
        const auto* keyText = std::get_if<std::string>(&key);
        const auto* typeText = std::get_if<std::string>(&type);
        std::optional<PrefsValue> value;
        // The value column is decoded only when key and type are both text; a row with a NULL key,
        // for instance, counts as skipped.
        if (keyText && typeText) value = DecodeStored(*typeText, ColumnValue(select, 2));
        if (value)
            out.insert_or_assign(*keyText, std::move(*value));
        else
            ++skipped;
    }
    Result result = rc == SQLITE_DONE ? Result{} : Result{rc, Message(db, rc)};
    sqlite3_finalize(select);
    return result;
}

PrefsDatabase::Result PrefsDatabase::Upsert(const std::string& key, const PrefsValue& value) {
    if (!upsert_) return {SQLITE_MISUSE, "the preference file is not open"};
    // Each bind runs only if the one before it succeeded, so `rc` holds the first failure and the
    // statement is never stepped with some of its parameters missing.
    int rc = BindText(upsert_, 1, key);
    if (rc == SQLITE_OK) rc = BindText(upsert_, 2, TypeName(value));
    if (rc == SQLITE_OK) rc = BindValue(upsert_, 3, value);
    if (rc != SQLITE_OK) return Error(rc);
    return Step(upsert_);  // every parameter is bound again before the next step
}

PrefsDatabase::Result PrefsDatabase::Delete(const std::string& key) {
    if (!delete_) return {SQLITE_MISUSE, "the preference file is not open"};
    if (int rc = BindText(delete_, 1, key); rc != SQLITE_OK) return Error(rc);
    return Step(delete_);
}

PrefsDatabase::Result PrefsDatabase::DeleteAll() {
    if (!deleteAll_) return {SQLITE_MISUSE, "the preference file is not open"};
    return Step(deleteAll_);
}

PrefsDatabase::Result PrefsDatabase::WriteFreshFile(const std::filesystem::path& file, const PrefsTable& rows) {
    RemoveDatabaseFiles(file);
    // On an early return the destructor closes this connection, and SQLite rolls back a
    // transaction that was not committed.
    PrefsDatabase fresh;
    int rc = sqlite3_open_v2(file.c_str(), &fresh.db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) return fresh.Error(rc);
    // A rollback journal while filling it, so that closing leaves one complete, synced file behind.
    for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL", "BEGIN IMMEDIATE", kCreateTable})
        if (Result r = fresh.Exec(sql); !r.Ok()) return r;
    // Compiled inside the transaction, after the table was created there; before that, the
    // statement would name a table that does not exist.
    if (Result r = fresh.Prepare(kUpsert, &fresh.upsert_); !r.Ok()) return r;
    for (const auto& [key, value] : rows)
        if (Result r = fresh.Upsert(key, value); !r.Ok()) return r;
    // The rows become durable here, so a full disk or a failed sync may only show up at this
    // point.
    if (Result r = fresh.Exec("COMMIT"); !r.Ok()) return r;
    fresh.Close();
    return {};
}

}  // namespace engine::prefs
