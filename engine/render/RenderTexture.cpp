/*
 * Builds off-screen camera targets of a valid size and depth, either directly or from a JSON
 * asset.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/JsonRead.h"

namespace engine {

// Sizes below 1 become 1, and depth goes to a supported step: 0 or less gives 0, 10 gives 16, and
// 20 or 32 gives 24.
RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(std::max(1, width), std::max(1, height)), depth_(depth <= 0 ? 0 : depth <= 16 ? 16 : 24) {}

std::shared_ptr<RenderTexture> RenderTexture::LoadAsset(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("Render texture not found: " + path);
        return nullptr;
    }
    if (ContentTooDeep(*text, path)) return nullptr;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    auto number = [&](const char* key, int fallback) {
        auto it = j.find(key);
        return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
    };
    // A failed parse yields a non-object, and testing that first keeps number() from searching it.
    // A missing or non-integer size counts as 0 and is refused.
    if (!j.is_object() || number("width", 0) <= 0 || number("height", 0) <= 0) {
        Log::Warning(path + ": a render texture needs {\"width\": w, \"height\": h}");
        return nullptr;
    }
    return std::make_shared<RenderTexture>(number("width", 256), number("height", 256), number("depth", 24));
}

}  // namespace engine
