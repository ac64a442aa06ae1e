#pragma once
// Draws a sprite as a flat, double-sided quad in its object's x/y plane, sized by the sprite's
// pixels per unit and placed by its pivot, tinted by `color` (alpha included). Unlit and alpha
// blended, so it draws among the transparent meshes back to front. Sprite renderers of one texture
// share one material and those of one shape one quad, so they batch. Template fields: "sprite"
// (catalogue path), "color", "sortingOrder".
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"

namespace engine {

class Material;
class Mesh;

class SpriteRenderer : public Component {
    PR_TYPE(SpriteRenderer, Component)
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;

    // The quad of the current sprite (rebuilt when the sprite changes); null without a sprite.
    const Mesh* mesh();
    // The shared material of the sprite's texture; null without a sprite.
    const Material* drawMaterial();
    // "_Color" = color, refreshed on every call.
    const MaterialPropertyBlock& propertyBlock();

    static std::vector<SpriteRenderer*> allRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
    const Sprite* meshSprite_ = nullptr;  // what mesh_ was made for
    Rect meshRect_;
    MaterialPropertyBlock block_;
};

}  // namespace engine
