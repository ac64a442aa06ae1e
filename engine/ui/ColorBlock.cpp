/*
 * Converts a colour block to and from a JSON object. Read changes only the fields whose keys are
 * present, so a partial object keeps the values already in the block, while Write emits each field
 * that Read looks for.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void FieldCodec<ColorBlock>::Read(const nlohmann::json& j, ColorBlock& out, FieldReadContext& ctx) {
    // Anything but an object gives a warning and leaves the block as it was.
    if (!j.is_object()) {
        ctx.Warn("expected a colour block object, got " + j.dump());
        return;
    }
    auto color = [&](const char* key, Color& c) {
        if (auto it = j.find(key); it != j.end()) FieldCodec<Color>::Read(*it, c, ctx);
    };
    color("normalColor", out.normalColor);
    color("highlightedColor", out.highlightedColor);
    color("pressedColor", out.pressedColor);
    color("selectedColor", out.selectedColor);
    color("disabledColor", out.disabledColor);
    if (auto it = j.find("colorMultiplier"); it != j.end()) FieldCodec<float>::Read(*it, out.colorMultiplier, ctx);
    if (auto it = j.find("fadeDuration"); it != j.end()) FieldCodec<float>::Read(*it, out.fadeDuration, ctx);
}

// The keys must match those in Read, which skips a missing key without a warning, so a renamed one
// would silently lose its value on loading.
nlohmann::json FieldCodec<ColorBlock>::Write(const ColorBlock& v, FieldWriteContext& ctx) {
    return {{"normalColor", FieldCodec<Color>::Write(v.normalColor, ctx)},
            {"highlightedColor", FieldCodec<Color>::Write(v.highlightedColor, ctx)},
            {"pressedColor", FieldCodec<Color>::Write(v.pressedColor, ctx)},
            {"selectedColor", FieldCodec<Color>::Write(v.selectedColor, ctx)},
            {"disabledColor", FieldCodec<Color>::Write(v.disabledColor, ctx)},
            {"colorMultiplier", v.colorMultiplier},
            {"fadeDuration", v.fadeDuration}};
}

}  // namespace engine
