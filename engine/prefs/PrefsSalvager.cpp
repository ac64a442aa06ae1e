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
    // A row of ours: key text, type name, a value that type decodes. Cells found by searching a
    // damaged page must have exactly these three columns.
    auto decode = [](const SqliteFileWalker::Record& row) -> std::optional<std::pair<std::string, PrefsValue>> {
        if (row.size() < 3) return std::nullopt;
        const auto* key = std::get_if<std::string>(&row[0]);
        const auto* type = std::get_if<std::string>(&row[1]);
        if (!key || !type) return std::nullopt;
        std::optional<PrefsValue> value = DecodeStored(*type, row[2]);
        if (!value) return std::nullopt;
        return std::make_pair(*key, std::move(*value));
    };
    auto wellFormed = [&](const SqliteFileWalker::Record& row) { return row.size() == 3 && decode(row).has_value(); };
    for (const SqliteFileWalker::Record& row : walker.ReadTable("prefs", 2, wellFormed)) {
        auto decoded = decode(row);
        if (!decoded) continue;
        std::optional<PrefsValue> value = std::move(decoded->second);
        const std::string* key = &decoded->first;
        // What SQLite read wins: it saw the same pages through its own checks.
        if (value && outcome.rows.try_emplace(*key, std::move(*value)).second) ++outcome.readFromPages;
    }
    return outcome;
}

}  // namespace engine::prefs
