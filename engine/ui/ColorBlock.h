#pragma once
// The colours a selectable's target graphic takes in each state. In templates an object with
// any of normalColor, highlightedColor, pressedColor, selectedColor, disabledColor,
// colorMultiplier, fadeDuration.
#include "engine/core/FieldContext.h"
#include "engine/math/Color.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return ColorBlock(); }
};

template <>
struct FieldCodec<ColorBlock> {
    static void Read(const nlohmann::json& j, ColorBlock& out, FieldReadContext& ctx);
    static nlohmann::json Write(const ColorBlock& v, FieldWriteContext& ctx);
};

}  // namespace engine
