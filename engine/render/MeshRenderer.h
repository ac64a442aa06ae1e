#pragma once
// Draws its object's MeshFilter mesh with its materials (material i for sub-mesh i; extra
// materials draw the last sub-mesh again). Template fields: "materials" (catalogue paths),
// "material" (the first), "color" (a per-object "_Color" that overrides the materials' without
// copying them; null removes it).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer : public Component {
    PR_TYPE(MeshRenderer, Component)
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void set_sharedMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void set_sharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material, made on first use
    // (`material`): changing it changes only this object.
    std::shared_ptr<Material> material();
    void set_material(std::shared_ptr<Material> m) { set_sharedMaterial(std::move(m)); }
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // Draw order among transparent objects at equal distance (higher later).
    int sortingOrder = 0;

    // The mesh of the object's MeshFilter, or null. The filter is looked up again only after the
    // world's structure changed (see World::structureVersion).
    Mesh* mesh() const;
    // World-space box around the drawn mesh (empty at the object's position without one).
    Bounds bounds() const;

    // Drawn by some camera in the last frame rendered. When that changes the object gets the
    // messages "OnBecameVisible" / "OnBecameInvisible" after the frame is drawn (headless too:
    // the same view-volume test decides). A renderer that is disabled reads invisible at once,
    // without a message.
    bool isVisible() const { return visible_; }

    // Enabled renderers on active objects, in the order they were enabled.
    static std::vector<MeshRenderer*> allRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct MeshRendererFields;
    friend class Renderer;
    bool visible_ = false;
    uint64_t visibleMark_ = 0;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;  // materials_[i] is this renderer's own copy
    MaterialPropertyBlock block_;
    mutable MeshFilter* filter_ = nullptr;
    mutable uint64_t filterVersion_ = 0;
};

}  // namespace engine
