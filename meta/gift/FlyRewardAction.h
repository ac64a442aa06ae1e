#pragma once
// One row of the gift's reward table as the scene sets it: a weight and the action it raises.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"
#include "engine/ui/UIEvent.h"

struct FlyRewardAction {
    float weight = 0;
    engine::UIEvent<> action;
};

namespace engine {
template <>
struct FieldCodec<FlyRewardAction> {
    static void Read(const nlohmann::json& j, FlyRewardAction& a, FieldReadContext& ctx);
    static nlohmann::json Write(const FlyRewardAction& a, FieldWriteContext& ctx);
};
}  // namespace engine
