/*
 * Reads and writes a flag list as a JSON array; anything but an array is warned about and leaves
 * the list unchanged.
 */
#include "gameplay/level/BoolListCodec.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void FieldCodec<std::vector<bool>>::Read(const nlohmann::json& j, std::vector<bool>& out, FieldReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Warn("expected a list, got " + j.dump());
        return;
    }
    out.assign(j.size(), false);
    for (size_t i = 0; i < j.size(); ++i) {
        // Read into a real bool first; if the reader leaves it untouched, the flag stays false.
        bool v = false;
        FieldCodec<bool>::Read(j[i], v, ctx);
        out[i] = v;
    }
}
nlohmann::json FieldCodec<std::vector<bool>>::Write(const std::vector<bool>& v, FieldWriteContext&) {
    nlohmann::json a = nlohmann::json::array();
    for (bool b : v) a.push_back(b);
    return a;
}

}  // namespace engine
