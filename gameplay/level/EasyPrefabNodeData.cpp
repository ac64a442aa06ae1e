/*
 * Reads and writes one child-list entry as a JSON object, handing the values that need conversion
 * to the codecs of their own types.
 */
#include "gameplay/level/EasyPrefabNodeData.h"

#include "engine/core/FieldCodec.h"

namespace engine {

// Changes only the fields whose keys are present. Into a fresh entry, {"name": "Tip", "depth": 1}
// leaves the scale at 1, 1, 1; into a used one, the earlier values stay. A value that is not an
// object gives a warning and changes nothing, while unknown keys are ignored silently.
void FieldCodec<EasyPrefabNodeData>::Read(const nlohmann::json& j, EasyPrefabNodeData& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("a node list entry must be a JSON object, got " + j.dump());
        return;
    }
    auto field = [&j](const char* key) { return j.find(key); };
    if (auto it = field("name"); it != j.end()) FieldCodec<std::string>::Read(*it, out.name, ctx);
    if (auto it = field("position"); it != j.end()) FieldCodec<Vector3>::Read(*it, out.position, ctx);
    if (auto it = field("angle"); it != j.end()) FieldCodec<Vector3>::Read(*it, out.angle, ctx);
    if (auto it = field("scale"); it != j.end()) FieldCodec<Vector3>::Read(*it, out.scale, ctx);
    if (auto it = field("depth"); it != j.end()) FieldCodec<int>::Read(*it, out.depth, ctx);
    if (auto it = field("prefab"); it != j.end()) FieldCodec<std::shared_ptr<Template>>::Read(*it, out.prefab, ctx);
    if (auto it = field("exData"); it != j.end())
        FieldCodec<std::vector<EasyPrefabsStringData>>::Read(*it, out.exData, ctx);
    if (auto it = field("isFirsrOfChild"); it != j.end()) FieldCodec<bool>::Read(*it, out.isFirsrOfChild, ctx);
}

// Writes every key, defaults included, so the output does not depend on what the reader's target
// held before. The depth is written as it stands; its range is checked when the list is built.
nlohmann::json FieldCodec<EasyPrefabNodeData>::Write(const EasyPrefabNodeData& v, FieldWriteContext& ctx) {
    return {{"name", v.name},
            {"position", FieldCodec<Vector3>::Write(v.position, ctx)},
            {"angle", FieldCodec<Vector3>::Write(v.angle, ctx)},
            {"scale", FieldCodec<Vector3>::Write(v.scale, ctx)},
            {"depth", v.depth},
            {"prefab", FieldCodec<std::shared_ptr<Template>>::Write(v.prefab, ctx)},
            {"exData", FieldCodec<std::vector<EasyPrefabsStringData>>::Write(v.exData, ctx)},
            {"isFirsrOfChild", v.isFirsrOfChild}};
}

}  // namespace engine
