#pragma once
// Tyre grip against slip: rises from 0 to `extremumValue` at `extremumSlip`, falls to
// `asymptoteValue` at `asymptoteSlip` and stays there. The value times `stiffness` times the load
// on the wheel is the most force the tyre can give. Forward slip is the slip ratio (wheel surface
// speed against ground speed), sideways slip the slip angle in radians.
// Template value: {"extremumSlip": .., "extremumValue": .., "asymptoteSlip": .., "asymptoteValue": ..,
// "stiffness": ..}.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"

namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    static WheelFrictionCurve ForwardDefault() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static WheelFrictionCurve SidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

    // The curve at |slip| (without stiffness): smooth through both points.
    float Evaluate(float slip) const;
    // The grip a tyre can hold at |slip|: the peak while not yet sliding past it, the falling
    // curve beyond (without stiffness).
    float Grip(float slip) const;
    bool operator==(const WheelFrictionCurve&) const = default;
};

template <>
struct FieldCodec<WheelFrictionCurve> {
    static void Read(const nlohmann::json& j, WheelFrictionCurve& out, FieldReadContext& ctx);
    static nlohmann::json Write(const WheelFrictionCurve& v, FieldWriteContext& ctx);
};

}  // namespace engine
