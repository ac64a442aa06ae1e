/*
 * Decides how the surface values of two touching colliders merge, and converts materials to and
 * from JSON. Combine ranks both modes, lets the higher rank choose the formula and applies it to
 * the two values. The order of the arguments does not matter, since equal ranks mean equal modes.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>

namespace engine {

namespace {
// The more specific mode of the two wins.
int Rank(PhysicMaterialCombine m) {
    // The enum's numbers cannot serve as the rank: Multiply is 1 and Minimum is 2, yet Multiply
    // must win over Minimum.
    switch (m) {
        case PhysicMaterialCombine::Average: return 0;
        case PhysicMaterialCombine::Minimum: return 1;
        case PhysicMaterialCombine::Multiply: return 2;
        case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
}
}  // namespace

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // For example, 0.6 with Average against 0.2 with Multiply: rank 2 beats 0, so the result is
    // 0.6 * 0.2 = 0.12, not the average 0.4.
    PhysicMaterialCombine mode = Rank(modeA) >= Rank(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

void FieldCodec<PhysicMaterial>::Read(const nlohmann::json& j, PhysicMaterial& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("expected a material object, got " + j.dump());
        return;
    }
    auto read = [&](const char* key, float& v) {
        if (auto it = j.find(key); it != j.end()) FieldCodec<float>::Read(*it, v, ctx);
    };
    read("dynamicFriction", out.dynamicFriction);
    read("staticFriction", out.staticFriction);
    read("bounciness", out.bounciness);
    auto readMode = [&](const char* key, PhysicMaterialCombine& m) {
        if (auto it = j.find(key); it != j.end()) {
            // Starts from the current mode, so if the int reader leaves `v` alone the mode stays
            // too. The range is checked before the cast, which keeps values outside the enum out
            // of the material.
            int v = static_cast<int>(m);
            FieldCodec<int>::Read(*it, v, ctx);
            if (v >= 0 && v <= 3) m = static_cast<PhysicMaterialCombine>(v);
            else ctx.Warn("combine mode out of range: " + it->dump());
        }
    };
    readMode("frictionCombine", out.frictionCombine);
    readMode("bounceCombine", out.bounceCombine);
}

nlohmann::json FieldCodec<PhysicMaterial>::Write(const PhysicMaterial& v, FieldWriteContext&) {
    // Modes are written as their enum numbers, the form Read takes, so renumbering the enum would
    // change the meaning of stored materials.
    return {{"dynamicFriction", v.dynamicFriction},
            {"staticFriction", v.staticFriction},
            {"bounciness", v.bounciness},
            {"frictionCombine", static_cast<int>(v.frictionCombine)},
            {"bounceCombine", static_cast<int>(v.bounceCombine)}};
}

}  // namespace engine
