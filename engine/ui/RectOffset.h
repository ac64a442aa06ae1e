#pragma once
// Padding on the four sides of a rectangle. In templates: [left, right, top, bottom] or
// {"left": 10, "right": 10, "top": 5, "bottom": 5}.
#include "engine/core/FieldContext.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

template <>
struct FieldCodec<RectOffset> {
    static void Read(const nlohmann::json& j, RectOffset& out, FieldReadContext& ctx);
    static nlohmann::json Write(const RectOffset& v, FieldWriteContext&);
};

}  // namespace engine
