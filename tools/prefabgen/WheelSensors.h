#pragma once
// The wheel sensors of a player's car: a WheelColiiderEnter on each of its wheel colliders, so
// what the wheels stand on hears "OnWheelHitEnter" / "OnWheelHitExit" (the crushable cars).
#include <string>

#include <nlohmann/json.hpp>

namespace prefabgen {

class WheelSensors {
public:
    // `car` is a car template whose wheel colliders are the children of "WheelColliders".
    static void Add(nlohmann::json& car);
};

}  // namespace prefabgen
