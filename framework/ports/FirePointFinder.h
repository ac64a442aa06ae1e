#pragma once
// Where the helicopter's equipment (gameplay/vehicles) finds the fires of the scene, which belong
// to the world (gameplay/world, above it). The world's fire points register the lookup; with none
// registered there are no fires.
#include <vector>

namespace engine {
class Transform;
}

class FirePointFinder {
public:
    // The transforms of every fire point of the loaded scenes.
    static std::vector<engine::Transform*> All() { return finder_ ? finder_() : std::vector<engine::Transform*>{}; }
    static void Register(std::vector<engine::Transform*> (*finder)()) { finder_ = finder; }

private:
    static inline std::vector<engine::Transform*> (*finder_)() = nullptr;
};
