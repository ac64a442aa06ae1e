#pragma once
// The bus stops of the levels: a shelter on the pavement (roof on posts, a glass back wall, a
// bench), one node with static colliders on its posts and wall.
#include <string>

#include "tools/prefabgen/TemplateNode.h"

namespace prefabgen {

class BusStopPieces {
public:
    // The shelter at `base` (its floor), its open side facing `yaw`'s right hand, where the bus
    // stops; `name` is the node's name.
    static TemplateNode Shelter(const std::string& name, Vec3 base, double yaw);
};

}  // namespace prefabgen
