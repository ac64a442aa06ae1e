/*
 * Converts a JointSpring to and from a JSON object; reading overwrites the keys that are present,
 * so a partial object keeps the values `out` already held.
 */
#include "engine/physics/JointSpring.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void FieldCodec<JointSpring>::Read(const nlohmann::json& j, JointSpring& out, FieldReadContext& ctx) {
    // Any other JSON type, null included, warns and leaves `out` as it was.
    if (!j.is_object()) {
        ctx.Warn("expected a spring object, got " + j.dump());
        return;
    }
    auto read = [&](const char* key, float& v) {
        if (auto it = j.find(key); it != j.end()) FieldCodec<float>::Read(*it, v, ctx);
    };
    read("spring", out.spring);
    read("damper", out.damper);
    read("targetPosition", out.targetPosition);
}

nlohmann::json FieldCodec<JointSpring>::Write(const JointSpring& v, FieldWriteContext&) {
    return {{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
}

}  // namespace engine
