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
    static WorldBuilder Level2World();
    static WorldBuilder Level3World();
    static WorldBuilder Level11World();
    static WorldBuilder Level16World();
    // Level 1's street and level 3's yard, added to a town world (levels that reuse them).
    static WorldBuilder Level1Street(WorldBuilder w);
    static WorldBuilder Level3Yard(WorldBuilder w);
    // The fire-and-land script: fires (put out by the helicopter's water) and the landing pad
    // that appears after the last one. `path` is the template path of the node it is added to.
    static TemplateNode FireMission(const std::string& path, const std::vector<Vec3>& fires, Vec3 pad);
    static WorldBuilder FreeCarWorld();
    static std::vector<LevelStep> Level1Steps();
    static std::vector<LevelStep> Level2Steps();
    static std::vector<LevelStep> Level3Steps();
    static std::vector<LevelStep> Level11Steps();
    static std::vector<LevelStep> Level16Steps();
    static std::vector<LevelStep> FreeCarSteps();
};

}  // namespace prefabgen
