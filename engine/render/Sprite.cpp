/*
 * Makes sprites from a texture and a pixel rect, or loads them from an image with an optional JSON
 * sidecar. Loading first settles which texture to use, then starts from the whole image and
 * applies the sidecar's values one at a time. A bad value brings a warning and leaves that setting
 * at its default, so one mistake does not lose the rest.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/JsonRead.h"

namespace engine {
namespace {

const std::vector<std::string> kImageExtensions = {".png", ".jpg", ".jpeg"};

// Numbers are written as they are read, so after a false result `out` may be partly overwritten
// and must not be used.
bool ReadNumbers(const nlohmann::json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

// Turns the pixel rect into texture fractions: (64, 32, 128, 64) in a 256 x 128 image gives (0.25,
// 0.25, 0.5, 0.5). Without a usable texture the full range is returned, which avoids dividing by
// zero.
Rect Sprite::UVRect() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return Rect(0, 0, 1, 1);
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot) {
    auto s = std::make_shared<Sprite>();
    s->texture = texture ? std::move(texture) : Texture::Placeholder();
    s->rect = rect;
    s->pivot = pivot;
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
    const std::string sidecarPath = path + ".sprite";
    nlohmann::json sidecar;
    // A missing or rejected sidecar leaves the JSON value null, and the is_object() checks below
    // then skip it.
    if (auto text = Resources::LoadText(sidecarPath); text && !ContentTooDeep(*text, sidecarPath)) {
        sidecar = nlohmann::json::parse(*text, nullptr, false);
        if (sidecar.is_discarded() || !sidecar.is_object()) {
            Log::Warning("Sprite sidecar is not a JSON object: " + sidecarPath);
            sidecar = nlohmann::json();
        }
    }

    std::string texturePath = path;
    if (auto it = sidecar.find("texture"); sidecar.is_object() && it != sidecar.end()) {
        if (it->is_string()) texturePath = it->get<std::string>();
        else Log::Warning("Sprite sidecar " + sidecarPath + ": \"texture\" must be a catalogue path");
    }

    auto sprite = std::make_shared<Sprite>();
    if (!Resources::Exists(texturePath, kImageExtensions)) {
        Log::Warning(texturePath == path ? "Sprite not found: " + path
                                         : "Sprite not found: " + path + " (texture " + texturePath + ")");
        // Not through the catalogue: that would warn a second time about the same miss.
        sprite->texture = Texture::Placeholder();
        // The rect takes the placeholder's own size; sidecar values were meant for the missing
        // image and are not applied.
        sprite->rect = Rect(0, 0, static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height()));
        return sprite;
    }
    sprite->texture = Resources::Load<Texture>(texturePath);
    const float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
    sprite->rect = Rect(0, 0, tw, th);
    if (!sidecar.is_object()) return sprite;

    auto warn = [&](const std::string& what) { Log::Warning("Sprite sidecar " + sidecarPath + ": " + what); };
    float f[4];
    if (auto it = sidecar.find("rect"); it != sidecar.end()) {
        if (!ReadNumbers(*it, f, 4)) warn("\"rect\" must be [x, y, width, height]");
        else {
            Rect r(f[0], f[1], f[2], f[3]);
            // A rect reaching outside the image would sample its neighbours or garbage: clip it.
            Rect clipped = Rect::MinMaxRect(std::max(0.0f, r.xMin()), std::max(0.0f, r.yMin()), std::min(tw, r.xMax()),
                                            std::min(th, r.yMax()));
            // With a 64 wide texture, x 48 and width 32 is cut to width 16, while x 70 leaves a
            // negative width and is refused.
            if (clipped.width <= 0 || clipped.height <= 0) warn("\"rect\" lies outside the texture; the whole texture is used");
            else {
                if (clipped != r) warn("\"rect\" reaches outside the texture; clipped to it");
                sprite->rect = clipped;
            }
        }
    }
    if (auto it = sidecar.find("pivot"); it != sidecar.end()) {
        if (ReadNumbers(*it, f, 2)) sprite->pivot = Vector2(f[0], f[1]);
        else warn("\"pivot\" must be [x, y]");
    }
    if (auto it = sidecar.find("border"); it != sidecar.end()) {
        if (ReadNumbers(*it, f, 4)) {
            // Negative border widths are raised to 0 without a warning.
            for (float& v : f) v = std::max(0.0f, v);
            sprite->border = Vector4(f[0], f[1], f[2], f[3]);
        } else warn("\"border\" must be [left, bottom, right, top]");
    }
    if (auto it = sidecar.find("pixelsPerUnit"); it != sidecar.end()) {
        // Zero is refused along with negative numbers, so the scale stays positive.
        if (it->is_number() && it->get<float>() > 0) sprite->pixelsPerUnit = it->get<float>();
        else warn("\"pixelsPerUnit\" must be a positive number");
    }
    return sprite;
}

}  // namespace engine
