#pragma once
// The game's named layers, from one table: the town's ground and roads the traffic drives on, its
// buildings and walls, and the traffic cars. Apply() names them through LayerMask::SetLayerName and
// sets the collision matrix; the app calls it at start-up, before any template is read (templates
// give layer masks by name).
#include <string>
#include <vector>

namespace engine {

struct GameLayers {
    static constexpr int Ground = 8;
    static constexpr int Road = 9;
    static constexpr int NpcCar = 10;
    static constexpr int Building = 11;

    struct Entry {
        int layer;
        const char* name;
    };
    static const std::vector<Entry>& Table();
    static void Apply();
};

}  // namespace engine
