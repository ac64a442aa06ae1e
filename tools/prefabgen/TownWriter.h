#pragma once
// Writes the town of a TownMap: the world (ground tiles on the layer "Ground", road surfaces on
// "Road" with kerbs and pavements trimmed at the junctions, blocks of buildings on "Building"
// carrying their mini-map blocks, harbour water, "AirWall"s at the edge, the dead zone), the
// traffic (two lanes per road as splines, a TrafficPointInfo with the continuations at every lane
// end, spawn points "CarTriggerPoint" every 10 m laid by the traffic's own spacing rule) and the
// named places as markers under "Places". Also the templates the traffic uses: "CarTriggerPoint"
// and the NPC cars "NpcCar/npc1".."npc4".
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/OutputFolder.h"
#include "tools/prefabgen/TownMap.h"
#include "tools/prefabgen/WorldBuilder.h"

namespace prefabgen {

class TownWriter {
public:
    static constexpr double kLaneOffset = 2.5;     // lane centre right of the road's middle
    static constexpr double kJunctionGap = 8;      // lanes stop this short of a road's end
    static constexpr double kSpawnSpacing = 10;

    // The node every piece of the town lies under, a child of the level's world.
    static constexpr const char* kNodeName = "Town";
    // Adds the town's node "Town" to the world `out` of a level template whose root is
    // `levelRoot` (references are paths from that root). Fails, with the map's fault, on an
    // unsound map.
    static bool World(const TownMap& map, const std::string& levelRoot, WorldBuilder& out, std::string& error);
    // The town node's path inside the level whose root is `levelRoot`: "<levelRoot>/World/Town".
    static std::string Path(const std::string& levelRoot);
    static nlohmann::json NpcCar(int index);
    static nlohmann::json CarTriggerPoint();
    static std::vector<std::string> NpcCarPaths();
    static bool WriteTemplates(const assetgen::OutputFolder& out, std::string& error);
};

}  // namespace prefabgen
