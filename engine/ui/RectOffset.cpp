/*
 * Converts a padding between JSON and four ints, reading an array or an object but writing only
 * the array form.
 */
#include "engine/ui/RectOffset.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRead.h"

namespace engine {

void FieldCodec<RectOffset>::Read(const nlohmann::json& j, RectOffset& out, FieldReadContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        // All four elements are checked before the assignment, so one bad element leaves the old
        // padding whole.
        for (const auto& v : j)
            if (!v.is_number()) {
                ctx.Warn("expected four numbers for a padding, got " + j.dump());
                return;
            }
        out = RectOffset(JsonNumberAs<int>(j[0]), JsonNumberAs<int>(j[1]), JsonNumberAs<int>(j[2]), JsonNumberAs<int>(j[3]));
        return;
    }
    if (j.is_object()) {
        // A missing or non-numeric side keeps its current value without a warning: {"left": 10}
        // changes only left.
        auto get = [&](const char* k, int d) {
            auto it = j.find(k);
            return it != j.end() && it->is_number() ? JsonNumberAs<int>(*it) : d;
        };
        out =
            RectOffset(get("left", out.left), get("right", out.right), get("top", out.top), get("bottom", out.bottom));
        return;
    }
    ctx.Warn("expected a padding [left, right, top, bottom], got " + j.dump());
}

nlohmann::json FieldCodec<RectOffset>::Write(const RectOffset& v, FieldWriteContext&) {
    return {v.left, v.right, v.top, v.bottom};
}

}  // namespace engine
