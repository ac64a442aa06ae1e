/*
 * Generates the built-in shapes and wraps them in game objects. A shape function feeds vertices to
 * a MeshBuilder, joins them with Triangle, Quad or Lattice, and gets its mesh from Finish. Sphere
 * and Capsule share RoundShape and differ in ring angles and heights. Build makes a fresh mesh,
 * whereas Shared asks Resources for the catalogue path formed from Name; CreatePrimitive uses
 * Shared and adds the default material.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Collects vertices and triangles; each triangle is turned to face the way its vertex normals
// point, so every shape winds clockwise seen from outside without per-shape bookkeeping.
struct MeshBuilder {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // The vertices must be added first, as their normals decide the winding. On the cube's -z
    // face, corners 0, 1, 2 give the cross product (0, 0, 1); its dot product with the summed
    // normals is -3, so the triangle is stored as 0, 2, 1.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // A tolerance, not a test for zero: sin(pi) in float is slightly off 0, so the vertices at
        // a bottom pole do not quite coincide.
        if (face.sqrMagnitude() < 1e-12f) return;  // degenerate (a pole)
        if (Vector3::Dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners must follow the outline; the split runs from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Rows of `columns + 1` vertices, each row joined to the next by quads.
    void Lattice(uint32_t first, int rows, int columns) {
        for (int i = 0; i + 1 < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                // With 10 columns a row holds 11 vertices, so the first cell has a = 0, b = 1, c =
                // 11, d = 12. Passing d before c keeps outline order; otherwise the two triangles
                // would overlap.
                uint32_t a = first + i * (columns + 1) + j, b = a + 1;
                uint32_t c = a + (columns + 1), d = c + 1;
                Quad(a, b, d, c);
            }
    }
    // Moves the arrays out, so a builder makes one mesh.
    std::shared_ptr<Mesh> Finish() {
        auto m = std::make_shared<Mesh>();
        m->set_vertices(std::move(positions));
        m->set_normals(std::move(normals));
        m->set_uv(std::move(uvs));
        m->set_triangles(std::move(indices));
        return m;
    }
};

std::shared_ptr<Mesh> Cube() {
    MeshBuilder b;
    // A row holds a face's normal, u direction and v direction. Faces share no vertices (24 in
    // all), so the shading stays flat and each face spans the whole texture.
    const Vector3 axes[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const auto& f : axes) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        uint32_t first = 0;
        for (int k = 0; k < 4; ++k) {
            float su = (k == 1 || k == 2) ? 0.5f : -0.5f, sv = (k >= 2) ? 0.5f : -0.5f;
            uint32_t i = b.Vertex(n * 0.5f + u * su + v * sv, n, Vector2(su + 0.5f, sv + 0.5f));
            if (k == 0) first = i;
        }
        b.Quad(first, first + 1, first + 2, first + 3);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> Plane() {
    MeshBuilder b;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            b.Vertex(Vector3(x - 5.0f, 0, z - 5.0f), Vector3::up(), Vector2(x / float(kCells), z / float(kCells)));
    b.Lattice(0, kCells + 1, kCells);
    return b.Finish();
}

std::shared_ptr<Mesh> Quad() {
    MeshBuilder b;
    const Vector3 n(0, 0, -1);
    uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(a, a + 1, a + 2, a + 3);
    return b.Finish();
}

// Rings from the top pole (theta 0) to the bottom pole (theta pi); `centreY(i)` lifts ring i.
template <class CentreY>
std::shared_ptr<Mesh> RoundShape(int rings, int longitudes, float radius, float height, CentreY centreY,
                                 float (*thetaOf)(int, int)) {
    MeshBuilder b;
    for (int i = 0; i < rings; ++i) {
        float theta = thetaOf(i, rings);
        // The last column repeats the position of the first, so the texture's u can reach 1 there
        // instead of running back to 0 across the final strip. v follows height: on the capsule, y
        // from -1 to 1 over height 2 gives 0 to 1.
        for (int j = 0; j <= longitudes; ++j) {
            float phi = 2.0f * Mathf::PI * j / longitudes;
            Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            Vector3 p = n * radius + Vector3(0, centreY(i), 0);
            b.Vertex(p, n, Vector2(static_cast<float>(j) / longitudes, p.y / height + 0.5f));
        }
    }
    b.Lattice(0, rings, longitudes);
    return b.Finish();
}

std::shared_ptr<Mesh> Sphere() {
    constexpr int lat = PrimitiveMeshes::kSphereLatitudes;
    return RoundShape(
        lat + 1, PrimitiveMeshes::kSphereLongitudes, 0.5f, 1.0f, [](int) { return 0.0f; },
        [](int i, int rings) { return Mathf::PI * i / (rings - 1); });
}

std::shared_ptr<Mesh> Capsule() {
    // Two hemispheres of radius 0.5 whose equators sit at y = +-0.5; the band between is the side.
    constexpr int h = PrimitiveMeshes::kCapsuleHemisphereRings;
    // Rings 0 to h form the top cap, h + 1 to 2h + 1 the bottom one. Rings h and h + 1 both have
    // theta pi/2 but sit at y 0.5 and -0.5, so the lattice between them becomes the straight side.
    return RoundShape(
        2 * (h + 1), PrimitiveMeshes::kCapsuleLongitudes, 0.5f, 2.0f, [](int i) { return i <= h ? 0.5f : -0.5f; },
        [](int i, int) {
            return i <= h ? (Mathf::PI / 2) * i / h : Mathf::PI / 2 + (Mathf::PI / 2) * (i - h - 1) / h;
        });
}

std::shared_ptr<Mesh> Cylinder() {
    MeshBuilder b;
    constexpr int seg = PrimitiveMeshes::kCylinderSegments;
    for (int row = 0; row < 2; ++row)
        for (int j = 0; j <= seg; ++j) {
            float phi = 2.0f * Mathf::PI * j / seg;
            Vector3 n(std::cos(phi), 0, std::sin(phi));
            b.Vertex(n * 0.5f + Vector3(0, row == 0 ? 1.0f : -1.0f, 0), n,
                     Vector2(static_cast<float>(j) / seg, row == 0 ? 1.0f : 0.0f));
        }
    b.Lattice(0, 2, seg);
    // The caps need vertices of their own, because rim normals point along y here and outwards on
    // the side.
    for (float y : {1.0f, -1.0f}) {
        Vector3 n(0, y, 0);
        uint32_t centre = b.Vertex(Vector3(0, y, 0), n, Vector2(0.5f, 0.5f));
        for (int j = 0; j <= seg; ++j) {
            float phi = 2.0f * Mathf::PI * j / seg;
            b.Vertex(Vector3(0.5f * std::cos(phi), y, 0.5f * std::sin(phi)), n,
                     Vector2(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)));
        }
        // The centre is followed by seg + 1 rim vertices, so the highest index used, centre + 1 +
        // seg, is the last of them.
        for (int j = 0; j < seg; ++j) b.Triangle(centre, centre + 1 + j, centre + 2 + j);
    }
    return b.Finish();
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
    }
    // Reached for a value outside the enumeration; Name falls back to the cube as well.
    return Cube();
}

std::shared_ptr<Mesh> PrimitiveMeshes::Shared(PrimitiveType type) {
    return Resources::Load<Mesh>(std::string("Primitive/") + Name(type));
}

const char* PrimitiveMeshes::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
    }
    return "Cube";
}

// The match is exact, including case. "Box" is a second name for the cube that Name does not
// return. On a miss, type is left unchanged.
bool PrimitiveMeshes::TypeFromName(const std::string& name, PrimitiveType& type) {
    static const std::pair<const char*, PrimitiveType> names[] = {
        {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube},     {"Box", PrimitiveType::Cube},         {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad}};
    for (const auto& [n, t] : names)
        if (name == n) {
            type = t;
            return true;
        }
    return false;
}

GameObject* PrimitiveMeshes::CreatePrimitive(PrimitiveType type) {
    GameObject* go = GameObject::Create(Name(type));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Shared(type));
    // The default material is shared; to recolour this object alone, go through the renderer's
    // material() or its property block.
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::Default());
    return go;
}

}  // namespace engine
