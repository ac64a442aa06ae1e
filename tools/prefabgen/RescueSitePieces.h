#pragma once
// Props of the helicopter rescue sites: a landing pad's deck with its "H" (a look only: the ground
// under it carries the helicopter) and a stack of supply crates beside a drop zone.
#include "tools/prefabgen/TemplateNode.h"
#include "tools/prefabgen/WorldBuilder.h"

namespace prefabgen {

class RescueSitePieces {
public:
    static constexpr int kMostCrates = 12;
    // A round deck 9 m across with a yellow "H" along z, on the ground at `centre`.
    static void Pad(WorldBuilder& w, Vec3 centre, double yaw);
    // `count` crates (1 to kMostCrates; the level file's reader checks it) in layers of up to four, each a solid 1.2 m box.
    static void Crates(WorldBuilder& w, Vec3 centre, int count);
};

}  // namespace prefabgen
