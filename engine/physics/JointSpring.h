#pragma once
// A spring with a damper and a rest position: the wheel suspension. `spring` in N/m, `damper` in
// N s/m, `targetPosition` where the suspension rests under the car's weight, from 0 (fully
// extended) to 1 (fully compressed). Template value: {"spring": .., "damper": .., "targetPosition": ..}.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"

namespace engine {

struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;
    bool operator==(const JointSpring&) const = default;
};

template <>
struct FieldCodec<JointSpring> {
    static void Read(const nlohmann::json& j, JointSpring& out, FieldReadContext& ctx);
    static nlohmann::json Write(const JointSpring& v, FieldWriteContext& ctx);
};

}  // namespace engine
