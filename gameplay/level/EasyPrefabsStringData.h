#pragma once
// One extra-data entry of a mission step: the field's exact name, the value's type name and the
// value as text. In a template: {"Name": "delayTime", "type": "System.Single", "value": "2"}
// (or the short form ["delayTime", "System.Single", "2"]).
#include <string>

#include "engine/core/FieldContext.h"

struct EasyPrefabsStringData {
    std::string Name;
    std::string type;
    std::string value;

    // "(Name,type, value)", for diagnostics.
    std::string ToString() const { return "(" + Name + "," + type + ", " + value + ")"; }
    bool operator==(const EasyPrefabsStringData&) const = default;
};

namespace engine {
template <>
struct FieldCodec<EasyPrefabsStringData> {
    static void Read(const nlohmann::json& j, EasyPrefabsStringData& out, FieldReadContext& ctx);
    static nlohmann::json Write(const EasyPrefabsStringData& v, FieldWriteContext&);
};
}  // namespace engine
