/*
 * Stores mesh geometry and builds it from JSON or from a named primitive. Triangles are checked
 * against the vertices present when they are set, so vertices go in first, then triangles, and
 * computed normals last, since they need both. The editing methods here finish by calling
 * Changed(). LoadAsset chooses the source and passes file content to FromJson, which warns and
 * returns null when the data cannot form a mesh.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/core/JsonRead.h"

namespace engine {

void Mesh::set_vertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    Changed();
}

// Joins the lists in submesh order. The boundaries are lost, so feeding the result to
// set_triangles merges everything into one submesh.
std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

// Discards all existing submeshes, leaving one that holds the new list.
void Mesh::set_triangles(std::vector<uint32_t> indices) {
    subMeshes_.assign(1, {});
    SetTriangles(std::move(indices), 0);
}

void Mesh::set_subMeshCount(int count) {
    // A mesh keeps at least one submesh. Shrinking drops the last lists with their triangles;
    // growing adds empty ones.
    subMeshes_.resize(static_cast<size_t>(std::max(1, count)));
    Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    // Grows to reach the requested submesh: setting number 3 on a mesh with one also creates empty
    // submeshes 1 and 2.
    if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    // Cuts off an incomplete last triangle, so 8 indices become 6 and the loop below can read i +
    // 2.
    indices.resize(indices.size() - indices.size() % 3);
    const uint32_t n = static_cast<uint32_t>(vertices_.size());
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    // A triangle with an index out of range is dropped whole, because RecalculateNormals indexes
    // the vertices without checking. While the mesh has no vertices, this drops every triangle.
    for (size_t i = 0; i < indices.size(); i += 3)
        if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n)
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(kept);
    Changed();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // Gives out-of-range requests something to refer to, as the method returns a reference.
    static const std::vector<uint32_t> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

int Mesh::triangleCount() const {
    size_t n = 0;
    for (const auto& s : subMeshes_) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex, not zero; otherwise the bounds of a mesh far from the origin
    // would stretch back to it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Adds each triangle's face normal to its three corners, then normalises the sums. The cross
// product's length is twice the triangle's area, so larger faces weigh more. Smoothing follows
// shared indices, not positions: two vertices at the same point with different indices keep
// separate normals, which preserves hard edges.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (const auto& s : subMeshes_)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3 &a = vertices_[s[i]], &b = vertices_[s[i + 1]], &c = vertices_[s[i + 2]];
            // Clockwise front faces: this cross product points out of the front.
            Vector3 face = Vector3::Cross(b - a, c - a);
            n[s[i]] += face;
            n[s[i + 1]] += face;
            n[s[i + 2]] += face;
        }
    for (Vector3& v : n) v = v.normalized();
    normals_ = std::move(n);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    Changed();
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& path) {
    const std::string prefix = "Primitive/";
    // Matches only at position 0, so this is a "starts with" test. Names under the prefix never
    // fall through to a file lookup.
    if (path.rfind(prefix, 0) == 0) {
        PrimitiveType type;
        if (PrimitiveMeshes::TypeFromName(path.substr(prefix.size()), type)) return PrimitiveMeshes::Build(type);
        Log::Warning("Mesh not found: " + path);
        return nullptr;
    }
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("Mesh not found: " + path);
        return nullptr;
    }
    if (ContentTooDeep(*text, path)) return nullptr;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning(path + ": not valid JSON");
        return nullptr;
    }
    return FromJson(j, path);
}

std::shared_ptr<Mesh> Mesh::FromJson(const nlohmann::json& j, const std::string& source) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Mesh> {
        Log::Warning(source + ": " + why);
        return nullptr;
    };
    if (!j.is_object()) return fail("a mesh must be a JSON object");
    // A missing key succeeds with an empty list, which makes the attributes optional; only
    // vertices are required, by the count check below. A length that is not a multiple of the
    // group size fails.
    auto numbers = [&](const char* key, size_t group, std::vector<float>& out) -> bool {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_array() || it->size() % group != 0) return false;
        for (const auto& v : *it) {
            if (!v.is_number()) return false;
            out.push_back(v.get<float>());
        }
        return true;
    };
    std::vector<float> pos, nor, uv, col;
    if (!numbers("vertices", 3, pos)) return fail("\"vertices\" must be a list of x, y, z numbers");
    if (!numbers("normals", 3, nor)) return fail("\"normals\" must be a list of x, y, z numbers");
    if (!numbers("uv", 2, uv)) return fail("\"uv\" must be a list of u, v numbers");
    if (!numbers("colors", 4, col)) return fail("\"colors\" must be a list of r, g, b, a numbers");
    const size_t count = pos.size() / 3;
    if (count == 0) return fail("a mesh needs vertices");

    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v(count);
    for (size_t i = 0; i < count; ++i) v[i] = Vector3(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]);
    mesh->set_vertices(std::move(v));
    // Needs one pair per vertex: 4 vertices take 8 numbers. A mismatch costs only this attribute,
    // not the mesh.
    if (uv.size() / 2 == count) {
        std::vector<Vector2> t(count);
        for (size_t i = 0; i < count; ++i) t[i] = Vector2(uv[2 * i], uv[2 * i + 1]);
        mesh->set_uv(std::move(t));
    } else if (!uv.empty()) Log::Warning(source + ": \"uv\" does not match the vertex count; ignored");
    if (col.size() / 4 == count) {
        std::vector<Color32> c(count);
        for (size_t i = 0; i < count; ++i) c[i] = Color(col[4 * i], col[4 * i + 1], col[4 * i + 2], col[4 * i + 3]);
        mesh->set_colors32(std::move(c));
    } else if (!col.empty()) Log::Warning(source + ": \"colors\" does not match the vertex count; ignored");

    auto indexList = [&](const nlohmann::json& a, std::vector<uint32_t>& out) -> bool {
        if (!a.is_array()) return false;
        for (const auto& i : a) {
            if (!i.is_number_integer() || i.get<long long>() < 0) return false;
            // Clamped before narrowing so that a huge index stays out of range: 4294967296 would
            // otherwise wrap to 0 and name a real vertex.
            out.push_back(static_cast<uint32_t>(std::min<long long>(i.get<long long>(), UINT32_MAX)));
        }
        return true;
    };
    std::vector<std::vector<uint32_t>> subs;
    // When both keys are present, "submeshes" is used and "triangles" is not read.
    if (auto it = j.find("submeshes"); it != j.end()) {
        if (!it->is_array()) return fail("\"submeshes\" must be a list of index lists");
        for (const auto& s : *it) {
            subs.emplace_back();
            if (!indexList(s, subs.back())) return fail("\"submeshes\" must be a list of index lists");
        }
    } else if (auto tri = j.find("triangles"); tri != j.end()) {
        subs.emplace_back();
        if (!indexList(*tri, subs.back())) return fail("\"triangles\" must be a list of vertex indices");
    }
    if (subs.empty()) subs.emplace_back();
    // SetTriangles drops bad triangles silently, so whole triangles are counted before and after
    // to decide on the warning. Leftover indices do not count: 7 indices are 2 triangles.
    size_t given = 0, kept = 0;
    for (size_t s = 0; s < subs.size(); ++s) {
        given += subs[s].size() / 3;
        mesh->SetTriangles(subs[s], static_cast<int>(s));
        kept += mesh->GetTriangles(static_cast<int>(s)).size() / 3;
    }
    if (kept < given) Log::Warning(source + ": triangles naming missing vertices were dropped");
    // Comes after the triangles because RecalculateNormals needs them. Supplied normals are
    // brought to unit length; an absent or mismatched list is replaced by computed normals without
    // a warning.
    if (nor.size() / 3 == count) {
        std::vector<Vector3> n(count);
        for (size_t i = 0; i < count; ++i) n[i] = Vector3(nor[3 * i], nor[3 * i + 1], nor[3 * i + 2]).normalized();
        mesh->set_normals(std::move(n));
    } else mesh->RecalculateNormals();
    return mesh;
}

}  // namespace engine
