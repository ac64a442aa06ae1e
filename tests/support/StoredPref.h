#pragma once
// One preference as it stands in a prefs.db file, read straight from the file (not through the
// open store), so a test sees what a later run would load.
//
//   EXPECT_EQ(testsupport::StoredPref(dir / engine::PlayerPrefs::kFileName, "UserData_money"), "500");
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace testsupport {

// The stored value of `key` as text; "" when the key or the file is missing.
inline std::string StoredPref(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "select value from prefs where key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                if (const unsigned char* v = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(v);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace testsupport
