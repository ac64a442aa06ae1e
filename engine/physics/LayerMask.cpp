/*
 * Keeps one table of 32 layer names for the whole process and uses it to turn names into bit
 * masks. Lookups, renames and the template reader all go through Names(), so a layer must be named
 * before a list that mentions it is read. A mask stores bits, not names: renaming a layer later
 * does not change masks already built.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/FieldCodec.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    // Allocated once and never deleted, so the table can still be used while other static objects
    // are being destroyed.
    static auto* names = new std::array<std::string, 32>();
    static bool filled = false;
    if (!filled) {
        filled = true;
        (*names)[0] = "Default";
        (*names)[1] = "TransparentFX";
        (*names)[2] = "Ignore Raycast";
        (*names)[4] = "Water";
        (*names)[5] = "UI";
    }
    return *names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    auto& names = Names();
    // If two layers share a name, the lowest number wins.
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) { return GetMask(std::vector<std::string>(names)); }

int LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    // With the built-in names, {"Default", "Water"} sets bits 0 and 4: 1 | 16 = 17.
    for (const auto& n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer > 31) return;
    Names()[static_cast<size_t>(layer)] = name;
}

void LayerMask::ResetLayerNames() {
    auto& names = Names();
    names.fill("");
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, FieldReadContext& ctx) {
    if (j.is_number_integer()) {
        // Taken as 64 bits and then narrowed, so 4294967295 and -1 both mean all 32 layers.
        out.value = static_cast<int>(j.get<int64_t>());
        return;
    }
    if (j.is_array()) {
        // A bad entry warns and is skipped while the others still count; an empty list gives 0, no
        // layers.
        uint32_t mask = 0;
        for (const auto& e : j) {
            int layer = e.is_string() ? LayerMask::NameToLayer(e.get<std::string>()) : -1;
            if (layer < 0) ctx.Warn("unknown layer " + e.dump());
            else mask |= 1u << layer;
        }
        out.value = static_cast<int>(mask);
        return;
    }
    ctx.Warn("expected a layer mask (a number or a list of layer names), got " + j.dump());
}

nlohmann::json FieldCodec<LayerMask>::Write(const LayerMask& v, FieldWriteContext&) { return v.value; }

}  // namespace engine
