#pragma once
// The town's small details, laid from the town map: street lamps along every road (a pole, a head
// whose visibility switches its projector's pool of light), sign boards that pulse at the named
// places, bobbing and turning markers, scrolling banners, litter bins snapped onto the pavement
// when the level starts, and a confetti burst on the central square that removes itself.
#include <string>

#include "tools/prefabgen/TownMap.h"
#include "tools/prefabgen/WorldBuilder.h"

namespace prefabgen {

class TownDetails {
public:
    static constexpr double kLampSpacing = 70;
    // Adds the node "Details" to the town node `w` of the level whose root is `levelRoot`.
    static void Add(const TownMap& map, const std::string& levelRoot, WorldBuilder& w);
};

}  // namespace prefabgen
