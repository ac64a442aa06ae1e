/*
 * Evaluates a colour gradient and converts it to and from JSON. The setters clamp and sort the key
 * times, and Evaluate relies on that order when it searches the colour keys and the alpha keys
 * separately. Read fills a fresh Gradient through the same setters and assigns it at the end, so a
 * malformed key costs a warning and not the rest of the gradient. Write emits the array forms that
 * Read accepts.
 */
#include "engine/tween/Gradient.h"
#include "engine/core/JsonRead.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float t) {
    // NaN fails both comparisons below and would pass through; as a key time it would also break
    // the ordering that the sort needs.
    if (std::isnan(t)) return 0;
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

// sRGB <-> Oklab, for the perceptual blend.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToGamma(float c) {
    // A blend in Oklab can land slightly outside the sRGB range, so negative linear values end at
    // 0.
    if (c <= 0) return 0;
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

struct Lab {
    float L, a, b;
};

// The matrices expect linear light, hence ToLinear first. cbrt also accepts negative input, where
// pow with a fractional exponent would give NaN. The alpha of the colour is dropped.
Lab ToOklab(const Color& c) {
    float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Reverses ToOklab: the cubes undo its cube roots before the colour goes back to gamma-encoded
// sRGB. Alpha is set to 1 because Evaluate takes it from the alpha keys.
Color FromOklab(const Lab& lab) {
    float l = lab.L + 0.3963377774f * lab.a + 0.2158037573f * lab.b;
    float m = lab.L - 0.1055613458f * lab.a - 0.0638541728f * lab.b;
    float s = lab.L - 0.0894841775f * lab.a - 1.2914855480f * lab.b;
    l = l * l * l;
    m = m * m * m;
    s = s * s * s;
    return Color(ToGamma(4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s),
                 ToGamma(-1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s),
                 ToGamma(-0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s), 1);
}

// Index of the first key at or after t (keys sorted), and the blend factor from the key before.
template <class K>
void Locate(const std::vector<K>& keys, float t, size_t& next, float& f) {
    next = 0;
    while (next < keys.size() && keys[next].time < t) ++next;
    f = 0;
    // t lies at or before the first key, or past the last one (or there are no keys). There is no
    // pair to blend, so f stays 0 and the caller uses the end key.
    if (next == 0 || next == keys.size()) return;
    float span = keys[next].time - keys[next - 1].time;
    // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25. A t exactly on the later key gives
    // 1, that key's own value.
    f = span > 0 ? (t - keys[next - 1].time) / span : 1;
}

template <class K>
void SortKeys(std::vector<K>& keys) {
    for (auto& k : keys) k.time = Clamp01(k.time);
    // The sort is stable so that keys sharing a time keep the order they were given in. Two such
    // keys make a hard step: the earlier one ends the stretch before it, the later one begins the
    // stretch after it.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient() {
    colorKeys_ = {GradientColorKey(Color::white(), 0), GradientColorKey(Color::white(), 1)};
    alphaKeys_ = {GradientAlphaKey(1, 0), GradientAlphaKey(1, 1)};
}

void Gradient::set_colorKeys(std::vector<GradientColorKey> keys) {
    SortKeys(keys);
    colorKeys_ = std::move(keys);
}

void Gradient::set_alphaKeys(std::vector<GradientAlphaKey> keys) {
    SortKeys(keys);
    alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    set_colorKeys(std::move(colorKeys));
    set_alphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
    const float t = Clamp01(time);
    Color rgb = Color::white();
    if (!colorKeys_.empty()) {
        size_t next;
        float f;
        Locate(colorKeys_, t, next, f);
        // A single key is covered by these two cases as well, so the blend below has a key on both
        // sides.
        if (next == 0) rgb = colorKeys_.front().color;
        else if (next == colorKeys_.size()) rgb = colorKeys_.back().color;
        else {
            const Color& a = colorKeys_[next - 1].color;
            const Color& b = colorKeys_[next].color;
            switch (mode_) {
                case GradientMode::Fixed: rgb = b; break;
                case GradientMode::PerceptualBlend: {
                    Lab la = ToOklab(a), lb = ToOklab(b);
                    rgb = FromOklab({la.L + (lb.L - la.L) * f, la.a + (lb.a - la.a) * f, la.b + (lb.b - la.b) * f});
                    break;
                }
                case GradientMode::Blend:
                default: rgb = Color::LerpUnclamped(a, b, f); break;
            }
        }
    }
    float alpha = 1;
    if (!alphaKeys_.empty()) {
        size_t next;
        float f;
        Locate(alphaKeys_, t, next, f);
        if (next == 0) alpha = alphaKeys_.front().alpha;
        else if (next == alphaKeys_.size()) alpha = alphaKeys_.back().alpha;
        else if (mode_ == GradientMode::Fixed) alpha = alphaKeys_[next].alpha;
        else alpha = alphaKeys_[next - 1].alpha + (alphaKeys_[next].alpha - alphaKeys_[next - 1].alpha) * f;
    }
    return Color(rgb.r, rgb.g, rgb.b, alpha);
}

namespace {

// Succeeds only for an array of exactly `count` finite numbers. On failure `out` may be partly
// filled, so callers must not use it then.
bool ReadNumbers(const nlohmann::json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = JsonNumberAs<float>(j[i]);
        // Tested after the conversion to float, so a number that turns infinite there is refused
        // too.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

bool ReadColorKey(const nlohmann::json& j, GradientColorKey& key, FieldReadContext& ctx) {
    float f[4];
    if (ReadNumbers(j, f, 4)) {
        key = GradientColorKey(Color(f[0], f[1], f[2], 1), f[3]);
        return true;
    }
    if (j.is_object() && j.contains("color") && j.contains("time") && j["time"].is_number()) {
        Color c = Color::white();
        FieldCodec<Color>::Read(j["color"], c, ctx);
        // The colour's own alpha is replaced by 1, as in the array form, because transparency has
        // its own keys.
        key = GradientColorKey(Color(c.r, c.g, c.b, 1), j["time"].get<float>());
        return true;
    }
    return false;
}

bool ReadAlphaKey(const nlohmann::json& j, GradientAlphaKey& key) {
    float f[2];
    if (ReadNumbers(j, f, 2)) {
        key = GradientAlphaKey(f[0], f[1]);
        return true;
    }
    if (j.is_object() && j.contains("alpha") && j.contains("time") && j["alpha"].is_number() &&
        j["time"].is_number()) {
        key = GradientAlphaKey(j["alpha"].get<float>(), j["time"].get<float>());
        return true;
    }
    return false;
}

}  // namespace

// null resets to the default gradient, while a value of another wrong type leaves the target
// unchanged with a warning.
void FieldCodec<Gradient>::Read(const nlohmann::json& j, Gradient& gradient, FieldReadContext& ctx) {
    if (j.is_null()) {
        gradient = Gradient();
        return;
    }
    if (!j.is_object()) {
        ctx.Warn("expected a gradient {\"colorKeys\": [[r, g, b, time], ...], \"alphaKeys\": [[alpha, time], ...]}, got " +
                 j.dump());
        return;
    }
    // Starting from the default means an absent list keeps its two white or opaque keys. A list
    // that is empty, or whose keys were all skipped, replaces them with none, and Evaluate then
    // falls back to white or alpha 1.
    Gradient result;
    if (auto it = j.find("colorKeys"); it != j.end()) {
        if (it->is_array()) {
            std::vector<GradientColorKey> keys;
            for (const auto& k : *it) {
                GradientColorKey key;
                if (ReadColorKey(k, key, ctx)) keys.push_back(key);
                else ctx.Warn("gradient colour key skipped, expected [r, g, b, time]: " + k.dump());
            }
            result.set_colorKeys(std::move(keys));
        } else {
            ctx.Warn("gradient \"colorKeys\" must be a list, got " + it->dump());
        }
    }
    if (auto it = j.find("alphaKeys"); it != j.end()) {
        if (it->is_array()) {
            std::vector<GradientAlphaKey> keys;
            for (const auto& k : *it) {
                GradientAlphaKey key;
                if (ReadAlphaKey(k, key)) keys.push_back(key);
                else ctx.Warn("gradient alpha key skipped, expected [alpha, time]: " + k.dump());
            }
            result.set_alphaKeys(std::move(keys));
        } else {
            ctx.Warn("gradient \"alphaKeys\" must be a list, got " + it->dump());
        }
    }
    if (auto it = j.find("mode"); it != j.end()) {
        // The type test comes first because get<int> throws on a value that is not a number. When
        // the mode is refused, the result stays on Blend.
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 2)
            result.set_mode(static_cast<GradientMode>(it->get<int>()));
        else ctx.Warn("gradient \"mode\" must be 0 (blend), 1 (fixed) or 2 (perceptual), got " + it->dump());
    }
    gradient = std::move(result);
}

// The mode is written as its number, so the values of GradientMode are part of the stored format
// and must not be renumbered.
nlohmann::json FieldCodec<Gradient>::Write(const Gradient& gradient, FieldWriteContext&) {
    nlohmann::json colors = nlohmann::json::array();
    for (const auto& k : gradient.colorKeys()) colors.push_back({k.color.r, k.color.g, k.color.b, k.time});
    nlohmann::json alphas = nlohmann::json::array();
    for (const auto& k : gradient.alphaKeys()) alphas.push_back({k.alpha, k.time});
    return {{"colorKeys", colors}, {"alphaKeys", alphas}, {"mode", static_cast<int>(gradient.mode())}};
}

}  // namespace engine
