#pragma once
// Writes the level templates: each is a world (ground, roads, buildings, obstacles) plus the
// composition list of mission steps that the level unfolds when it is built.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
    static bool WriteAll(const assetgen::OutputFolder& out, std::string& error);

    static nlohmann::json Level(const std::string& name, const WorldBuilder& world, const std::vector<LevelStep>& steps);
    static WorldBuilder Level1World();
    static WorldBuilder Level3World();
    static WorldBuilder FreeCarWorld();
    static std::vector<LevelStep> Level1Steps();
    static std::vector<LevelStep> Level3Steps();
    static std::vector<LevelStep> FreeCarSteps();
};

}  // namespace prefabgen
