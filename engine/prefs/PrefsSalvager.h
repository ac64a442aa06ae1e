#pragma once
// Gathers every readable row of a damaged preference file: what SQLite itself can still read
// through the open connection, then what the page walker finds on the pages SQLite gave up on.
#include <filesystem>

#include "engine/prefs/PrefsValue.h"

struct sqlite3;

namespace engine::prefs {

class PrefsSalvager {
public:
    struct Outcome {
        PrefsTable rows;
        int readBySqlite = 0;    // rows SQLite returned before it hit the damage
        int readFromPages = 0;   // further rows only the page walker found
    };

    // `connection` may be null (the file could not be opened at all).
    static Outcome Salvage(sqlite3* connection, const std::filesystem::path& file);
};

}  // namespace engine::prefs
