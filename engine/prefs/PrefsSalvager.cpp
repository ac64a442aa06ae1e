#include "engine/prefs/PrefsSalvager.h"

#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/SqliteFileWalker.h"

namespace engine::prefs {

PrefsSalvager::Outcome PrefsSalvager::Salvage(sqlite3* connection, const std::filesystem::path& file) {
    Outcome outcome;
    int skipped = 0;
    if (connection) PrefsDatabase::LoadRows(connection, outcome.rows, skipped);  // keeps the rows read before an error
    outcome.readBySqlite = static_cast<int>(outcome.rows.size());

    // A file this store created has the table on page 2.
    SqliteFileWalker walker(file);
    for (const SqliteFileWalker::Record& row : walker.ReadTable("prefs", 2)) {
        if (row.size() < 3) continue;
        const auto* key = std::get_if<std::string>(&row[0]);
        const auto* type = std::get_if<std::string>(&row[1]);
        if (!key || !type) continue;
        std::optional<PrefsValue> value = DecodeStored(*type, row[2]);
        // What SQLite read wins: it saw the same pages through its own checks.
        if (value && outcome.rows.try_emplace(*key, std::move(*value)).second) ++outcome.readFromPages;
    }
    return outcome;
}

}  // namespace engine::prefs
