#pragma once
// Writes the record defaults "gde_data" from the content tables.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/assetgen/ContentTables.h"

namespace assetgen {

class RecordsWriter {
public:
    // The whole defaults document: {"records": [{"key", "schema", "fields"}, ...]} with the
    // player first, then levels, vehicles, items, stunts and unlock kinds.
    static nlohmann::ordered_json BuildDocument(const ContentTables& tables);

    // Writes `<outDir>/gde_data.json` (through a temporary file, so a reader never sees half of
    // it). Returns false, with a message on stderr, on failure.
    static bool WriteFile(const ContentTables& tables, const std::filesystem::path& outDir);

    static constexpr const char* kFileName = "gde_data.json";
};

}  // namespace assetgen
