#pragma once
// Surface properties of a collider. Two touching colliders combine their values by the combine
// modes (the more specific mode wins: Average < Minimum < Multiply < Maximum).
// Template field value: {"dynamicFriction": 0.6, "staticFriction": 0.6, "bounciness": 0,
// "frictionCombine": 0, "bounceCombine": 0} (any subset).
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"

namespace engine {

enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The value two surfaces touch with.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
    bool operator==(const PhysicMaterial&) const = default;
};

template <>
struct FieldCodec<PhysicMaterial> {
    static void Read(const nlohmann::json& j, PhysicMaterial& out, FieldReadContext& ctx);
    static nlohmann::json Write(const PhysicMaterial& v, FieldWriteContext& ctx);
};

}  // namespace engine
