/*
 * Converts a camera view between JSON and the record, one key per field. Read and Write carry the
 * same set of keys, so a field added to or renamed in one has to change in the other too, or a
 * written view will not read back whole. The spelling of the keys is part of the data format,
 * "useJumpRoateEffect" included.
 */
#include "gameplay/vehicles/SmoothFollowData.h"

#include "engine/core/FieldKeyRead.h"

namespace engine {

// Anything but an object is reported with its content and leaves `out` exactly as it came in, so
// one bad entry does not stop the caller.
void FieldCodec<SmoothFollowData>::Read(const nlohmann::json& j, SmoothFollowData& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("a camera view must be a JSON object, got " + j.dump());
        return;
    }
    ReadKey(j, "name", out.name, ctx);
    ReadKey(j, "motionType", out.motionType, ctx);
    ReadKey(j, "distance", out.distance, ctx);
    ReadKey(j, "distanceDamping", out.distanceDamping, ctx);
    ReadKey(j, "rotationVec3Damping", out.rotationVec3Damping, ctx);
    ReadKey(j, "singleRotationDamping", out.singleRotationDamping, ctx);
    ReadKey(j, "usePositionDamping", out.usePositionDamping, ctx);
    ReadKey(j, "positionDamping", out.positionDamping, ctx);
    ReadKey(j, "useJumpRoateEffect", out.useJumpRoateEffect, ctx);
    ReadKey(j, "useShake", out.useShake, ctx);
    ReadKey(j, "useLineRotate", out.useLineRotate, ctx);
    ReadKey(j, "useLineMove", out.useLineMove, ctx);
    ReadKey(j, "rotateSpeed", out.rotateSpeed, ctx);
    ReadKey(j, "lineMoveSpeed", out.lineMoveSpeed, ctx);
    ReadKey(j, "jumpRotateValue", out.jumpRotateValue, ctx);
    ReadKey(j, "jumpMaxAngle", out.jumpMaxAngle, ctx);
    ReadKey(j, "jumpMinAngle", out.jumpMinAngle, ctx);
    ReadKey(j, "distanceScale", out.distanceScale, ctx);
    ReadKey(j, "angleOffset", out.angleOffset, ctx);
    ReadKey(j, "positionOffset", out.positionOffset, ctx);
    ReadKey(j, "isDetectWall", out.isDetectWall, ctx);
    ReadKey(j, "cullLayer", out.cullLayer, ctx);
}

// The nested braces become a JSON object rather than an array because every inner pair starts with
// a string. The enum goes out as its number, so AxleSingleLerpMode is written as 1, and
// renumbering the enum would change the meaning of stored views.
nlohmann::json FieldCodec<SmoothFollowData>::Write(const SmoothFollowData& v, FieldWriteContext& ctx) {
    // Vectors pass through their own codec, which keeps their JSON form in one place.
    auto vec = [&ctx](const Vector3& x) { return FieldCodec<Vector3>::Write(x, ctx); };
    return {{"name", v.name},
            {"motionType", static_cast<int>(v.motionType)},
            {"distance", v.distance},
            {"distanceDamping", v.distanceDamping},
            {"rotationVec3Damping", vec(v.rotationVec3Damping)},
            {"singleRotationDamping", v.singleRotationDamping},
            {"usePositionDamping", v.usePositionDamping},
            {"positionDamping", vec(v.positionDamping)},
            {"useJumpRoateEffect", v.useJumpRoateEffect},
            {"useShake", v.useShake},
            {"useLineRotate", v.useLineRotate},
            {"useLineMove", v.useLineMove},
            {"rotateSpeed", vec(v.rotateSpeed)},
            {"lineMoveSpeed", vec(v.lineMoveSpeed)},
            {"jumpRotateValue", v.jumpRotateValue},
            {"jumpMaxAngle", v.jumpMaxAngle},
            {"jumpMinAngle", v.jumpMinAngle},
            {"distanceScale", v.distanceScale},
            {"angleOffset", vec(v.angleOffset)},
            {"positionOffset", vec(v.positionOffset)},
            {"isDetectWall", v.isDetectWall},
            {"cullLayer", v.cullLayer}};
}

}  // namespace engine
