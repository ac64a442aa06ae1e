/*
 * Turns slip into a grip factor with two joined pieces, a parabola up to the peak and an eased
 * fall to the asymptote, and converts the curve to and from JSON. Stiffness is stored but not
 * applied here.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Smooth step between two points with flat ends (no overshoot past either value).
float Ease(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t * t * (3 - 2 * t);
}
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::fabs(slip);
    const float e = std::max(extremumSlip, 1e-6f);
    // An asymptote set before the peak moves onto it, so the curve drops in one step there.
    const float a = std::max(asymptoteSlip, e);
    if (slip <= e) {
        // Rises steepest at zero slip and flattens into the peak.
        float t = slip / e;
        // With the forward defaults, slip 0.2 gives t = 0.5 and a value of 0.75.
        return extremumValue * t * (2 - t);
    }
    if (slip >= a || a - e < 1e-6f) return asymptoteValue;
    return Ease(extremumValue, asymptoteValue, (slip - e) / (a - e));
}

float WheelFrictionCurve::Grip(float slip) const {
    slip = std::fabs(slip);
    // Evaluate gives 0 at zero slip, which would leave a standing tyre no grip to hold with.
    if (slip <= extremumSlip) return std::max(extremumValue, 0.0f);
    return std::max(Evaluate(slip), 0.0f);
}

void FieldCodec<WheelFrictionCurve>::Read(const nlohmann::json& j, WheelFrictionCurve& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("expected a friction curve object, got " + j.dump());
        return;
    }
    // A missing key leaves its field as it was, so a partial object changes just what it names.
    auto read = [&](const char* key, float& v) {
        if (auto it = j.find(key); it != j.end()) FieldCodec<float>::Read(*it, v, ctx);
    };
    read("extremumSlip", out.extremumSlip);
    read("extremumValue", out.extremumValue);
    read("asymptoteSlip", out.asymptoteSlip);
    read("asymptoteValue", out.asymptoteValue);
    read("stiffness", out.stiffness);
}

nlohmann::json FieldCodec<WheelFrictionCurve>::Write(const WheelFrictionCurve& v, FieldWriteContext&) {
    return {{"extremumSlip", v.extremumSlip}, {"extremumValue", v.extremumValue}, {"asymptoteSlip", v.asymptoteSlip},
            {"asymptoteValue", v.asymptoteValue}, {"stiffness", v.stiffness}};
}

}  // namespace engine
