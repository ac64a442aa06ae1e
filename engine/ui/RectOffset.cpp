#include "engine/ui/RectOffset.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void FieldCodec<RectOffset>::Read(const nlohmann::json& j, RectOffset& out, FieldReadContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        for (const auto& v : j)
            if (!v.is_number()) {
                ctx.Warn("expected four numbers for a padding, got " + j.dump());
                return;
            }
        out = RectOffset(j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>());
        return;
    }
    if (j.is_object()) {
        auto get = [&](const char* k, int d) {
            auto it = j.find(k);
            return it != j.end() && it->is_number() ? it->get<int>() : d;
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
