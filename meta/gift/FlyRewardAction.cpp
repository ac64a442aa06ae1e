/*
 * Reads and writes one reward row as a JSON object holding its weight and action. Keys missing on
 * reading leave the row's present values in place, and anything but an object gives a warning and
 * changes nothing.
 */
#include "meta/gift/FlyRewardAction.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

void FieldCodec<FlyRewardAction>::Read(const nlohmann::json& j, FlyRewardAction& a, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("expected a reward action object, got " + j.dump());
        return;
    }
    if (j.contains("weight")) FieldCodec<float>::Read(j["weight"], a.weight, ctx);
    if (j.contains("action")) FieldCodec<UIEvent<>>::Read(j["action"], a.action, ctx);
}

nlohmann::json FieldCodec<FlyRewardAction>::Write(const FlyRewardAction& a, FieldWriteContext& ctx) {
    return {{"weight", a.weight}, {"action", FieldCodec<UIEvent<>>::Write(a.action, ctx)}};
}

}  // namespace engine
