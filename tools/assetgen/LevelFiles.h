#pragma once
// The levels' source: one JSON file per level (and per free ride) in one content folder. A file
// holds the level's record row ("record") and, for levels with a template, its world ("world")
// and mission steps ("steps"). Both generators read every file in the folder, so adding a level is
// adding a file and the records and templates come from the same entry.
// A record: "number", "mission" (a LevelMission name), "time" (countdown seconds), "stars"
// (seconds left for stars 1 to 3), "money", "itemmoney", "weather" (0 random fair weather,
// 1 clear morning, 2 bright afternoon, 3 rain, 4 evening) and "text".
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/ContentTables.h"

namespace assetgen {

struct LevelFile {
    std::string name;                 // the file's stem: "Level1", "LevelFreeCar"; the template's name
    nlohmann::ordered_json data;      // the whole file, keys in written order
    std::optional<LevelRow> record;   // the record row, when the file has one
    bool HasTemplate() const { return data.contains("world") || data.contains("steps"); }
};

struct LevelTable {
    std::vector<LevelFile> files;     // by name; numbered levels in number order first

    const LevelFile* Find(const std::string& name) const;
    // The record rows in level order.
    std::vector<LevelRow> Records() const;

    // Reads every "*.json" file in `folder`. A file that does not parse, a record with an unknown
    // or missing field, a level number used twice or not matching the file's name, fails the
    // whole table: returns false with `error` naming the level and the entry.
    static bool Load(const std::string& folder, LevelTable& out, std::string& error);
    // Parses one record row; `error` names the entry at fault.
    static bool ReadRecord(const nlohmann::ordered_json& j, LevelRow& row, std::string& error);
};

// The game's own level folder (content/levels in the source tree).
std::string GameLevelsFolder();

}  // namespace assetgen
