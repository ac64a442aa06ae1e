/*
 * Keeps a renderer's material list, its per-object colour and its link to the mesh being drawn.
 * Template fields reach the private members through the friend struct MeshRendererFields. ownCopy_
 * runs parallel to materials_ and marks the slots that material() or materials() has already
 * cloned, so a shared material is copied on first request and that copy is handed out afterwards.
 * mesh() finds the drawn mesh through a cached MeshFilter, and bounds() builds on it.
 */
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {
EnabledList<MeshRenderer>& Renderers() {
    static EnabledList<MeshRenderer> list;
    return list;
}
}  // namespace

struct MeshRendererFields {
    static void Register(TypeBuilder<MeshRenderer>& type) {
        type.info().AddField({"materials",
                              [](Object* o, const nlohmann::json& j, FieldReadContext& ctx) {
                                  auto* r = static_cast<MeshRenderer*>(o);
                                  FieldCodec<std::vector<std::shared_ptr<Material>>>::Read(j, r->materials_, ctx);
                                  // Materials read from a template are shared, so no slot may
                                  // count as an own copy; a leftover true flag would make
                                  // material() hand out the shared object for editing.
                                  r->ownCopy_.assign(r->materials_.size(), false);
                              },
                              [](const Object* o, FieldWriteContext& ctx) {
                                  return FieldCodec<std::vector<std::shared_ptr<Material>>>::Write(
                                      static_cast<const MeshRenderer*>(o)->materials_, ctx);
                              }});
        // "material" is a shorthand for the first of "materials"; cloning writes the list only.
        type.info().AddField({"material",
                              [](Object* o, const nlohmann::json& j, FieldReadContext& ctx) {
                                  if (j.is_null()) return;  // what clones carry
                                  std::shared_ptr<Material> m;
                                  FieldCodec<std::shared_ptr<Material>>::Read(j, m, ctx);
                                  static_cast<MeshRenderer*>(o)->set_sharedMaterial(m);
                              },
                              [](const Object* o, FieldWriteContext&) -> nlohmann::json { return nullptr; }});
        type.info().AddField({"color",
                              [](Object* o, const nlohmann::json& j, FieldReadContext& ctx) {
                                  auto* r = static_cast<MeshRenderer*>(o);
                                  if (j.is_null()) {
                                      // "_Color" is removed by rebuilding the block: copy it,
                                      // clear it, then put back the rest. The copy must come
                                      // first, because the loops below read from it after the
                                      // clearing.
                                      MaterialPropertyBlock b = r->block_;
                                      r->block_.Clear();
                                      for (auto& [k, v] : b.colors())
                                          if (k != "_Color") r->block_.SetColor(k, v);
                                      for (auto& [k, v] : b.floats()) r->block_.SetFloat(k, v);
                                      for (auto& [k, v] : b.vectors()) r->block_.SetVector(k, v);
                                      for (auto& [k, v] : b.textures()) r->block_.SetTexture(k, v);
                                      return;
                                  }
                                  Color c = Color::white();
                                  FieldCodec<Color>::Read(j, c, ctx);
                                  r->block_.SetColor("_Color", c);
                              },
                              [](const Object* o, FieldWriteContext& ctx) -> nlohmann::json {
                                  auto* r = static_cast<const MeshRenderer*>(o);
                                  // Null stands for no override; reading it back takes the null
                                  // branch above, so a clone ends up without "_Color" too.
                                  if (!r->block_.HasColor("_Color")) return nullptr;
                                  return FieldCodec<Color>::Write(r->block_.GetColor("_Color"), ctx);
                              }});
        type.Field("sortingOrder", &MeshRenderer::sortingOrder);
    }
};

PR_REGISTER(MeshRenderer) { MeshRendererFields::Register(type); }

// Replaces slot 0 and leaves further slots alone. Clearing flag 0 makes the next material() call
// clone the new material instead of returning it as an own copy.
void MeshRenderer::set_sharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        ownCopy_.assign(1, false);
    } else {
        materials_[0] = std::move(m);
        ownCopy_.resize(materials_.size(), false);
        ownCopy_[0] = false;
    }
}

// An empty list first gets the default material, and a null first slot is cloned from the default,
// so the result is a copy in both cases. Later calls return that same copy.
std::shared_ptr<Material> MeshRenderer::material() {
    if (materials_.empty()) set_sharedMaterial(Material::Default());
    ownCopy_.resize(materials_.size(), false);
    if (!ownCopy_[0]) {
        materials_[0] = std::make_shared<Material>(materials_[0] ? *materials_[0] : *Material::Default());
        ownCopy_[0] = true;
    }
    return materials_[0];
}

// Clones slot by slot like material(), but an empty list stays empty. With flags {true, false},
// slot 0 keeps its pointer and slot 1 is replaced by a clone.
const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    ownCopy_.resize(materials_.size(), false);
    for (size_t i = 0; i < materials_.size(); ++i)
        if (!ownCopy_[i]) {
            materials_[i] = std::make_shared<Material>(materials_[i] ? *materials_[i] : *Material::Default());
            ownCopy_[i] = true;
        }
    return materials_;
}

Mesh* MeshRenderer::mesh() const {
    // filter_ is a raw pointer, reused only while the structure version stands still. The mesh is
    // read from the filter on each call, so giving the filter another mesh needs no new lookup.
    if (filterVersion_ != World::structureVersion()) {
        filterVersion_ = World::structureVersion();
        filter_ = GetComponent<MeshFilter>();
    }
    return filter_ ? filter_->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Bounds(transform()->position(), Vector3::zero());
    return m->bounds().Transformed(transform()->localToWorldMatrix());
}

std::vector<MeshRenderer*> MeshRenderer::allRenderers() { return Renderers().Live(); }
void MeshRenderer::OnEnable() { Renderers().Add(this); }
void MeshRenderer::OnDisable() {
    Renderers().Remove(this);
    visible_ = false;
}

}  // namespace engine
