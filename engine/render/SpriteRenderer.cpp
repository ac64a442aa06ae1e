/*
 * Supplies a renderer with what it needs to draw a sprite: a quad, a material and a property
 * block. Quads and materials come from two caches that live for the whole process, so components
 * showing the same shape or texture get the same objects. The tint is the per-component part and
 * travels in the property block. Enabling and disabling a component moves it in and out of the
 * shared list that allRenderers() reads.
 */
#include "engine/render/SpriteRenderer.h"

#include <map>
#include <tuple>

#include "engine/core/FieldCodec.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

EnabledList<SpriteRenderer>& SpriteRenderers() {
    static EnabledList<SpriteRenderer> list;
    return list;
}

// One material per texture, so sprites of one atlas batch. Textures live as long as the catalogue
// holds them; the map keeps a reference, which is what a loaded sprite does anyway.
const Material* MaterialFor(const std::shared_ptr<Texture>& texture) {
    // Allocated with new and never deleted, so the map and its materials stay valid even while
    // other statics are destroyed at exit.
    static auto* materials = new std::map<const Texture*, std::pair<std::shared_ptr<Texture>, std::shared_ptr<Material>>>();
    auto& slot = (*materials)[texture.get()];
    if (!slot.second) {
        slot.first = texture;
        slot.second = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        slot.second->set_mainTexture(texture);
    }
    return slot.second.get();
}

// One quad per sprite shape (texture, rectangle, pivot, scale), shared, so equal lamps batch.
std::shared_ptr<Mesh> QuadFor(const Sprite& sprite) {
    using Key = std::tuple<const Texture*, float, float, float, float, float, float, float>;
    static auto* quads = new std::map<Key, std::shared_ptr<Mesh>>();
    // A zero or negative scale falls back to 100 before the key is built, so such a sprite shares
    // its quad with one set to 100.
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    const Rect& r = sprite.rect;
    auto& mesh = (*quads)[Key{sprite.texture.get(), r.x, r.y, r.width, r.height, sprite.pivot.x, sprite.pivot.y, ppu}];
    if (mesh) return mesh;
    mesh = std::make_shared<Mesh>();
    // A 200x100 pixel rect at 100 pixels per unit with a centred pivot gives a 2x1 quad running
    // from (-1, -0.5) to (1, 0.5).
    const Vector2 size = sprite.size() / ppu;
    const float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const Rect uv = sprite.UVRect();
    // Front (facing -z) and back faces, so the lamp shows from either side.
    mesh->set_vertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0},
                        {x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    mesh->set_normals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    const Vector2 a(uv.xMin(), uv.yMin()), b(uv.xMin(), uv.yMax()), c(uv.xMax(), uv.yMax()), d(uv.xMax(), uv.yMin());
    mesh->set_uv({a, b, c, d, a, b, c, d});
    // The second four vertices repeat the positions because their normals differ, and their
    // triangles run in the opposite winding.
    mesh->set_triangles({0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6});
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

PR_REGISTER(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

// Also null when the sprite has no texture. The component's shared pointer backs the raw pointer
// returned here.
const Mesh* SpriteRenderer::mesh() {
    if (!sprite || !sprite->texture) return nullptr;
    if (mesh_ && meshSprite_ == sprite.get() && meshRect_ == sprite->rect) return mesh_.get();
    meshSprite_ = sprite.get();
    meshRect_ = sprite->rect;
    mesh_ = QuadFor(*sprite);
    return mesh_.get();
}

const Material* SpriteRenderer::drawMaterial() {
    if (!sprite || !sprite->texture) return nullptr;
    return MaterialFor(sprite->texture);
}

// Setting the tint here rather than on the material keeps the material shareable between
// differently coloured sprites.
const MaterialPropertyBlock& SpriteRenderer::propertyBlock() {
    block_.SetColor("_Color", color);
    return block_;
}

std::vector<SpriteRenderer*> SpriteRenderer::allRenderers() { return SpriteRenderers().Live(); }
void SpriteRenderer::OnEnable() { SpriteRenderers().Add(this); }
void SpriteRenderer::OnDisable() { SpriteRenderers().Remove(this); }

}  // namespace engine
