#pragma once
// Lists of flags as fields ("List.System.Boolean" extra data). The engine's list codec reads
// elements by reference, which std::vector<bool> cannot hand out, so flags get their own.
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {
template <>
struct FieldCodec<std::vector<bool>> {
    static void Read(const nlohmann::json& j, std::vector<bool>& out, FieldReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Warn("expected a list, got " + j.dump());
            return;
        }
        out.assign(j.size(), false);
        for (size_t i = 0; i < j.size(); ++i) {
            bool v = false;
            FieldCodec<bool>::Read(j[i], v, ctx);
            out[i] = v;
        }
    }
    static nlohmann::json Write(const std::vector<bool>& v, FieldWriteContext&) {
        nlohmann::json a = nlohmann::json::array();
        for (bool b : v) a.push_back(b);
        return a;
    }
};
}  // namespace engine
