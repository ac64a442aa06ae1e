#pragma once
// Where a wheel touches the ground: contact point and normal, the suspension force pressing it
// down (N), slips (see WheelFrictionCurve), the directions the tyre rolls and slides along, and the
// collider it stands on.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0;
    float forwardSlip = 0;   // positive while braking (sliding ahead of the wheel), negative while spinning
    float sidewaysSlip = 0;  // signed, radians
    Collider* collider = nullptr;
};

}  // namespace engine
