#pragma once
// Holds the mesh its object's MeshRenderer draws. Template field "mesh": a catalogue path, such as
// "Primitive/Cube" or "Models/Kerb".
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
    PR_TYPE(MeshFilter, Component)
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    // The same mesh (meshes are not copied per object here).
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void set_mesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

private:
    friend struct MeshFilterFields;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
