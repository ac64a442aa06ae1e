/*
 * Reads and writes one wheel as a JSON object. Both directions spell out the same eight keys, so a
 * key changed in one must be changed in the other or saved wheels lose that value.
 */
#include "gameplay/vehicles/WheelControl.h"

#include "engine/core/FieldKeyRead.h"

namespace engine {

void FieldCodec<WheelControl>::Read(const nlohmann::json& j, WheelControl& out, FieldReadContext& ctx) {
    // Anything but an object leaves `out` exactly as the caller passed it.
    if (!j.is_object()) {
        ctx.Warn("a wheel must be a JSON object, got " + j.dump());
        return;
    }
    ReadKey(j, "Collider", out.Collider, ctx);
    ReadKey(j, "Transform", out.Transform, ctx);
    ReadKey(j, "Rotation", out.Rotation, ctx);
    ReadKey(j, "SteerAngle", out.SteerAngle, ctx);
    ReadKey(j, "Torque", out.Torque, ctx);
    ReadKey(j, "HasSteering", out.HasSteering, ctx);
    ReadKey(j, "HasTorque", out.HasTorque, ctx);
    ReadKey(j, "HasEBrake", out.HasEBrake, ctx);
}

nlohmann::json FieldCodec<WheelControl>::Write(const WheelControl& v, FieldWriteContext& ctx) {
    // The two friction members have no key here, so a written wheel does not carry them.
    return {{"Collider", FieldCodec<Handle<WheelCollider>>::Write(v.Collider, ctx)},
            {"Transform", FieldCodec<Handle<Transform>>::Write(v.Transform, ctx)},
            {"Rotation", v.Rotation},
            {"SteerAngle", v.SteerAngle},
            {"Torque", v.Torque},
            {"HasSteering", v.HasSteering},
            {"HasTorque", v.HasTorque},
            {"HasEBrake", v.HasEBrake}};
}

}  // namespace engine
