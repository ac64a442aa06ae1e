#pragma once
// One wheel of the prototype wheel vehicle (VehicleController): its physics wheel, the visible
// model and what it takes part in (drive, steering, hand-brake).
#include "engine/core/FieldContext.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelFrictionCurve.h"

struct WheelControl {
    engine::Handle<engine::WheelCollider> Collider;
    float nomralStiffness = 1;                         // forward-friction stiffness read at set-up
    engine::WheelFrictionCurve fwheelFrinctionCure;    // copy of the forward friction, edited when braking
    engine::Handle<engine::Transform> Transform;       // the visible wheel model (optional)
    float Rotation = 0;                                // roll angle of the model, degrees
    float SteerAngle = 0;
    float Torque = 0;
    bool HasSteering = false;
    bool HasTorque = false;
    bool HasEBrake = false;
};

namespace engine {
template <>
struct FieldCodec<WheelControl> {
    static void Read(const nlohmann::json& j, WheelControl& out, FieldReadContext& ctx);
    static nlohmann::json Write(const WheelControl& v, FieldWriteContext& ctx);
};
}  // namespace engine
