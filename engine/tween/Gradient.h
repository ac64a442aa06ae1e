#pragma once
// A colour gradient: colour keys (rgb at a time) and alpha keys
// (alpha at a time), times in 0..1, evaluated separately and combined. Before the first key the
// first key's value holds, after the last key the last one's. Blend interpolates linearly between
// neighbouring keys; Fixed takes the value of the next key (each key colours the stretch up to
// it); PerceptualBlend interpolates the colours in Oklab. A new gradient is opaque white.
// Without colour keys the colour is white, without alpha keys the alpha is 1.
//
// Template value: {"colorKeys": [[r, g, b, time], ...], "alphaKeys": [[alpha, time], ...],
// "mode": 0} (a colour key may also be {"color": <colour>, "time": t}, an alpha key
// {"alpha": a, "time": t}).
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
    GradientColorKey() = default;
    GradientColorKey(const Color& c, float t) : color(c), time(t) {}
    bool operator==(const GradientColorKey& o) const { return color.Equals(o.color) && time == o.time; }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    GradientAlphaKey() = default;
    GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
    bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode { Blend = 0, Fixed = 1, PerceptualBlend = 2 };

class Gradient {
public:
    Gradient();

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    void set_colorKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void set_alphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    GradientMode mode() const { return mode_; }
    void set_mode(GradientMode m) { mode_ = m; }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

template <>
struct FieldCodec<Gradient> {
    static void Read(const nlohmann::json& j, Gradient& gradient, FieldReadContext& ctx);
    static nlohmann::json Write(const Gradient& gradient, FieldWriteContext& ctx);
};

}  // namespace engine
