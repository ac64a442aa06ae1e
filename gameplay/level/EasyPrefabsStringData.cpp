/*
 * Reads an extra-data entry from its object form or its three-element short form, and writes the
 * object form.
 */
#include "gameplay/level/EasyPrefabsStringData.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void FieldCodec<EasyPrefabsStringData>::Read(const nlohmann::json& j, EasyPrefabsStringData& out,
                                             FieldReadContext& ctx) {
    // Numbers and flags are not converted: a bare 2 gives a warning and leaves the text as it was,
    // so it must be written "2". A null also leaves the text unchanged, but without a warning.
    auto text = [&ctx](const nlohmann::json& v, std::string& into) {
        if (v.is_string()) into = v.get<std::string>();
        else if (!v.is_null()) ctx.Warn("extra data: expected a text, got " + v.dump());
    };
    if (j.is_object()) {
        if (auto it = j.find("Name"); it != j.end()) text(*it, out.Name);
        if (auto it = j.find("type"); it != j.end()) text(*it, out.type);
        if (auto it = j.find("value"); it != j.end()) text(*it, out.value);
        return;
    }
    // The order is name, type, value, and an array of any other length falls through to the
    // warning.
    if (j.is_array() && j.size() == 3) {
        text(j[0], out.Name);
        text(j[1], out.type);
        text(j[2], out.value);
        return;
    }
    ctx.Warn("extra data: expected {\"Name\", \"type\", \"value\"}, got " + j.dump());
}

nlohmann::json FieldCodec<EasyPrefabsStringData>::Write(const EasyPrefabsStringData& v, FieldWriteContext&) {
    return {{"Name", v.Name}, {"type", v.type}, {"value", v.value}};
}

}  // namespace engine
