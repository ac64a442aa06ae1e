#include "engine/physics/GameLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine {

const std::vector<GameLayers::Entry>& GameLayers::Table() {
    static const std::vector<Entry> table = {
        {Ground, "Ground"},
        {Road, "Road"},
        {NpcCar, "NpcCar"},
        {Building, "Building"},
    };
    return table;
}

void GameLayers::Apply() {
    for (const Entry& e : Table()) LayerMask::SetLayerName(e.layer, e.name);
    // Every named layer collides with every other: a bumped traffic car is a dynamic body that
    // must land on the ground and roads and hit walls, buildings, other traffic and the player.
    for (const Entry& a : Table())
        for (const Entry& b : Table()) Physics::IgnoreLayerCollision(a.layer, b.layer, false);
}

}  // namespace engine
