#pragma once
// A rectangle of a texture with a pivot and nine-slice borders. A sprite at catalogue path P is the
// texture P, whole, unless a sidecar "P.sprite" JSON gives {"rect": [x, y, w, h], "pivot": [px, py],
// "border": [left, bottom, right, top], "pixelsPerUnit": 100}. A sidecar may also name another
// texture ("texture": "UI/Atlas"), so several sprites share one atlas (and one draw call); the
// sprite then needs no image of its own.
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;                       // in texture pixels
    Vector2 pivot{0.5f, 0.5f};       // 0..1 of the rect
    Vector4 border{0, 0, 0, 0};      // left, bottom, right, top, in pixels
    float pixelsPerUnit = 100;

    // The rect in texture coordinates (0..1), for building quads.
    Rect UVRect() const;
    // Size in pixels.
    Vector2 size() const { return rect.size(); }

    // A miss logs one warning naming it and gives a sprite of the placeholder texture.
    static std::shared_ptr<Sprite> LoadAsset(const std::string& path);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          const Vector2& pivot = Vector2(0.5f, 0.5f));
};

}  // namespace engine
