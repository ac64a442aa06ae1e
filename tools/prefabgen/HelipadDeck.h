#pragma once
// The look of a helicopter landing pad for the level files' worlds: a round grey deck with the
// yellow "H", a ring of edge lights and a wind sock on a pole beside it. Looks only: the ground
// under it stays what a landing touches, so the pad's zone judges the landing as anywhere else.
#include <string>

#include "tools/prefabgen/TemplateNode.h"

namespace prefabgen {

class HelipadDeck {
public:
    // The pad centred on `at` (its deck on the ground at at.y), the wind sock on the side of
    // `sockSide` (+1 east, -1 west).
    static TemplateNode Make(const std::string& name, Vec3 at, int sockSide);
};

}  // namespace prefabgen
