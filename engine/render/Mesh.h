#pragma once
// Triangle geometry: positions, normals, texture coordinates, vertex colours and one index list per
// sub-mesh (sub-mesh i is drawn with the renderer's material i). Front faces wind clockwise seen
// from outside. Renderers upload a mesh on first use and again whenever
// its version changes (every setter bumps it).
//
// Catalogue paths: "Primitive/Cube" (also Sphere, Capsule, Cylinder, Plane, Quad) name the built-in
// shapes; other paths are JSON models {"vertices": [x, y, z, ...], "normals": [...], "uv": [u, v, ...],
// "colors": [r, g, b, a, ...] (0..1), "triangles": [i, ...] or "submeshes": [[i, ...], ...]}.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/AssetSerial.h"
#include "engine/math/Bounds.h"

namespace engine {

class Mesh : public Asset {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Also recalculates the bounds.
    void set_vertices(std::vector<Vector3> v);
    const std::vector<Vector3>& normals() const { return normals_; }
    void set_normals(std::vector<Vector3> n) { normals_ = std::move(n); Changed(); }
    const std::vector<Vector2>& uv() const { return uv_; }
    void set_uv(std::vector<Vector2> uv) { uv_ = std::move(uv); Changed(); }
    const std::vector<Color32>& colors32() const { return colors_; }
    void set_colors32(std::vector<Color32> c) { colors_ = std::move(c); Changed(); }

    // Every sub-mesh's indices, one after another.
    std::vector<uint32_t> triangles() const;
    // Replaces all sub-meshes by one.
    void set_triangles(std::vector<uint32_t> indices);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void set_subMeshCount(int count);
    // Indices that name a missing vertex, and a trailing incomplete triangle, are dropped.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh);
    const std::vector<uint32_t>& GetTriangles(int subMesh) const;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const;
    const Bounds& bounds() const { return bounds_; }
    void set_bounds(const Bounds& b) { bounds_ = b; }

    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted average of its triangles' normals.
    void RecalculateNormals();
    void Clear();

    uint64_t version() const { return version_; }
    // Unique per mesh, in creation order.
    uint64_t serial() const { return serial_.value(); }
    // Renderer-owned GPU state; opaque to everything else.
    mutable std::shared_ptr<void> gpuState;

    // A primitive by "Primitive/<Name>", or a JSON model. A miss logs one warning; nullptr.
    static std::shared_ptr<Mesh> LoadAsset(const std::string& path);
    // A JSON model (see the top of this file); nullptr with a warning naming `source` when broken.
    static std::shared_ptr<Mesh> FromJson(const nlohmann::json& j, const std::string& source);

private:
    void Changed() { ++version_; }
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_{1};
    Bounds bounds_;
    uint64_t version_ = 1;
    AssetSerial serial_;
};

}  // namespace engine
