#pragma once
// The 32 object layers by name. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water" and 5 "UI" are built in; the game names the others with SetLayerName. A LayerMask
// value is a bit set of layers (bit n = layer n). Template field value: a number, or a list of
// layer names.
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    // -1 for an unknown or empty name.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed layer or one out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static int GetMask(const std::vector<std::string>& names);

    // Names a layer (layers 0-31; an empty name clears it). Built-in names can be replaced.
    static void SetLayerName(int layer, const std::string& name);
    // Back to the built-in names only.
    static void ResetLayerNames();
};

template <>
struct FieldCodec<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& out, FieldReadContext& ctx);
    static nlohmann::json Write(const LayerMask& v, FieldWriteContext& ctx);
};

}  // namespace engine
