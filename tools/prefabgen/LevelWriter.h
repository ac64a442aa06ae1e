#pragma once
// Writes the level templates from the level files (assetgen::LevelTable): each is a world (the
// town or a ground of its own, plus the pieces the file lists, placed from the town's named
// places) and the composition list of mission steps that the level unfolds when it is built.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/LevelFiles.h"
#include "tools/assetgen/OutputFolder.h"
#include "tools/prefabgen/TemplateNode.h"
#include "tools/prefabgen/WorldBuilder.h"

namespace prefabgen {

// One entry of a level's composition list.
struct LevelStep {
    std::string name;
    std::string prefab;          // step template, e.g. "Level/Steps/ParkCar"
    int depth = 0;
    Vec3 position, angle;
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> exData;  // Name -> (type, value)
};

class LevelWriter {
public:
    // The game's level folder and step templates.
    static bool WriteAll(const assetgen::OutputFolder& out, std::string& error);
    // Builds every level of `table` first and writes only when all of them are sound, so a
    // rejected table writes nothing; `error` names the level and the entry at fault.
    static bool WriteAll(const assetgen::LevelTable& table, const std::string& stepTemplates,
                         const assetgen::OutputFolder& out, std::string& error);

    // One level's world and steps; false with `error` "<entry>: <fault>" (an unknown piece, place,
    // step template or step field, a malformed value).
    static bool BuildWorld(const assetgen::LevelFile& file, WorldBuilder& world, std::string& error);
    static bool BuildSteps(const assetgen::LevelFile& file, const std::string& stepTemplates,
                           std::vector<LevelStep>& steps, std::string& error);
    // The whole template; its references are checked (UnresolvedReference).
    static bool Build(const assetgen::LevelFile& file, const std::string& stepTemplates, nlohmann::json& level,
                      std::string& error);

    // Empty when every {"ref": path} in `root` names a node of `root`; otherwise the first that
    // does not.
    static std::string UnresolvedReference(const nlohmann::json& root);

    static nlohmann::json Level(const std::string& name, const WorldBuilder& world, const std::vector<LevelStep>& steps);
    // The fire-and-land script: fires (put out by the helicopter's water) and the landing pad
    // that appears after the last one. `path` is the template path of the node it is added to.
    static TemplateNode FireMission(const std::string& path, const std::vector<Vec3>& fires, Vec3 pad);

    // The game's own table and step templates; the world of one of its levels (throws when the
    // level is missing or broken).
    static const assetgen::LevelTable& GameTable();
    static std::string GameStepTemplates();
    static WorldBuilder GameWorld(const std::string& name);
};

}  // namespace prefabgen
