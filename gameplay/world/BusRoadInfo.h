#pragma once
// A vehicle's boarding path, on its parking probe ("ParkCube"): the points passengers walk in
// order; the last one is the top of the climb. A usable path has at least two points.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class BusRoadInfo : public engine::MonoBehaviour {
    PR_TYPE(BusRoadInfo, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::Transform>> list;

    bool usable() const;
    // The probe's usable path, or nullptr after an error naming the vehicle (the probe's parent)
    // and `who` asked.
    static BusRoadInfo* PathOf(engine::GameObject* probe, const std::string& who);
};
