#pragma once
// The town's stunt pieces: a stunt park on the open field south of the ring, with a straight
// line of stars, a ring of fire, sky rings (one slowing the game), cones, barrels, boxes, fence
// boards and a firework at its end; a lane of two ramps (the second slowing the game); a lane of
// three crushable cars between two ramps; and a row of stars on the free ride's first street.
// Also the star's pick-up effect "Level/Effects/StarEat".
#include <string>
#include <vector>

#include "tools/assetgen/OutputFolder.h"
#include "tools/prefabgen/TemplateNode.h"
#include "tools/prefabgen/TownMap.h"
#include "tools/prefabgen/WorldBuilder.h"

namespace prefabgen {

class StuntPieces {
public:
    static constexpr const char* kParkName = "StuntPark";
    static constexpr const char* kStarEffect = "Level/Effects/StarEat";
    // The park's straight line runs along +x from the park's origin; the car starts at kLineStart.
    static constexpr double kLineStart = -80, kLineEnd = 110;

    // Adds the pieces to the town's world node (inside the level whose root is `levelRoot`); none
    // in the towns of the free ride's task levels ("Level3".."Level19"), which lie over its own.
    static void Add(const TownMap& map, const std::string& levelRoot, WorldBuilder& w);
    static bool WriteTemplates(const assetgen::OutputFolder& out, std::string& error);
};

}  // namespace prefabgen
