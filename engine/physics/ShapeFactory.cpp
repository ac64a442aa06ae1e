/*
 * Turns a collider and its object's world scale into a Bullet shape, with the scaled centre offset
 * and a volume. Boxes, spheres and capsules are built straight from their sizes. Meshes go through
 * a cache keyed by mesh serial, where triangles, tree and hull are made at unit scale on first
 * need and scaled by the shape of each collider. The cache holds weak references, so that data
 * lives as long as some BuiltShape keeps its data pointer.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics_detail {

namespace {

constexpr float kPi = 3.14159265358979f;
// Floor for half extents and radii, so a collider scaled to zero on an axis still gives a shape
// with some thickness.
constexpr float kMinExtent = 0.0005f;
// Hulls with more points than this are reduced before use: support searches walk every point.
constexpr int kMaxHullPoints = 64;

Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
float MaxComponent(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// Triangles and hull of one mesh version, shared by every collider using it.
struct MeshData {
    uint64_t version = 0;
    std::vector<btScalar> positions;
    std::vector<int> indices;
    // Points into positions and indices without copying, and bvh points to this array in turn. The
    // vectors must not change once it exists, and the declaration order destroys bvh before what
    // it refers to.
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    std::vector<btVector3> hull;
    btVector3 min{0, 0, 0}, max{0, 0, 0};
};

std::unordered_map<uint64_t, std::weak_ptr<MeshData>>& MeshCache() {
    // Allocated once and not deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto* cache = new std::unordered_map<uint64_t, std::weak_ptr<MeshData>>();
    return *cache;
}

std::shared_ptr<MeshData> MeshDataFor(const Mesh& mesh) {
    auto& cache = MeshCache();
    // A hit needs live data of the same version. An edited mesh gets fresh data that replaces the
    // entry below, while shapes built earlier keep the old data through their own pointers.
    if (auto it = cache.find(mesh.serial()); it != cache.end())
        if (auto data = it->second.lock(); data && data->version == mesh.version()) return data;
    auto data = std::make_shared<MeshData>();
    data->version = mesh.version();
    const auto& verts = mesh.vertices();
    data->positions.reserve(verts.size() * 3);
    for (const Vector3& v : verts) {
        data->positions.push_back(v.x);
        data->positions.push_back(v.y);
        data->positions.push_back(v.z);
    }
    for (uint32_t i : mesh.triangles()) data->indices.push_back(static_cast<int>(i));
    // Drops an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
    data->indices.resize(data->indices.size() / 3 * 3);
    if (!verts.empty()) {
        // Starts from the first vertex, not from zero, so the bounds of a mesh far from its origin
        // don't stretch back to it.
        btVector3 mn = ToBt(verts[0]), mx = mn;
        for (const Vector3& v : verts) {
            mn.setMin(ToBt(v));
            mx.setMax(ToBt(v));
        }
        data->min = mn;
        data->max = mx;
    }
    // Purge entries whose meshes have gone, so the cache stays small.
    std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    cache[mesh.serial()] = data;
    return data;
}

void BuildTriangles(MeshData& data) {
    // Without indices bvh stays null, which Build takes as having no shape to offer.
    if (data.bvh || data.indices.empty()) return;
    data.array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data.indices.size() / 3), data.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(data.positions.size() / 3), data.positions.data(), static_cast<int>(3 * sizeof(btScalar)));
    data.bvh = std::make_unique<btBvhTriangleMeshShape>(data.array.get(), true, true);
}

void BuildHull(MeshData& data) {
    if (!data.hull.empty() || data.positions.empty()) return;
    std::vector<btVector3> points;
    for (size_t i = 0; i + 2 < data.positions.size(); i += 3)
        points.emplace_back(data.positions[i], data.positions[i + 1], data.positions[i + 2]);
    if (static_cast<int>(points.size()) > kMaxHullPoints) {
        // The stride is a whole btVector3, so the unused fourth component of each point is
        // skipped.
        btConvexHullShape raw(&points[0].x(), static_cast<int>(points.size()), sizeof(btVector3));
        btShapeHull reducer(&raw);
        // If the reduction fails or leaves three points or fewer, the full point set stays in use,
        // so a flat or tiny mesh still has a hull.
        if (reducer.buildHull(raw.getMargin()) && reducer.numVertices() > 3) {
            points.assign(reducer.getVertexPointer(), reducer.getVertexPointer() + reducer.numVertices());
        }
    }
    data.hull = std::move(points);
}

float Volume(const btVector3& min, const btVector3& max) {
    btVector3 s = max - min;
    return std::max(0.0f, s.x()) * std::max(0.0f, s.y()) * std::max(0.0f, s.z());
}

}  // namespace

uint64_t ShapeFactory::CurrentMeshVersion(const Collider& collider) {
    auto* mc = dynamic_cast<const MeshCollider*>(&collider);
    if (!mc) return 0;
    auto mesh = mc->EffectiveMesh();
    // The serial goes in the upper half so that swapping in another mesh with the same version
    // also changes the result: serial 3, version 2 gives 3 * 2^32 + 2.
    return mesh ? mesh->version() ^ (mesh->serial() << 32) : 0;
}

BuiltShape ShapeFactory::Build(const Collider& collider, const Vector3& lossyScale, bool forceConvex) {
    BuiltShape out;
    const Vector3 s = Abs(lossyScale);
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        Vector3 half = Vector3::Scale(Abs(box->size()), s) * 0.5f;
        half = Vector3(std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent));
        auto shape = std::make_unique<btBoxShape>(ToBt(half));
        float smallest = std::min(half.x, std::min(half.y, half.z));
        // Keeps the margin small beside thin boxes: a smallest half extent of 0.05 gives 0.01,
        // while 0.2 or more gives 0.04. The box keeps its outer size, since Bullet takes the
        // margin from the inside.
        shape->setMargin(std::min(0.04f, 0.2f * smallest));
        out.shape = std::move(shape);
        // The centre uses the signed scale, unlike the size: a mirrored object has its offset on
        // the other side.
        out.center = ToBt(Vector3::Scale(box->center(), lossyScale));
        out.volume = 8 * half.x * half.y * half.z;
        return out;
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        float r = std::max(std::fabs(sphere->radius()) * MaxComponent(s), kMinExtent);
        out.shape = std::make_unique<btSphereShape>(r);
        out.center = ToBt(Vector3::Scale(sphere->center(), lossyScale));
        out.volume = 4.0f / 3.0f * kPi * r * r * r;
        return out;
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        int axis = std::clamp(capsule->direction(), 0, 2);
        float axisScale = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
        // The radius follows the larger of the two axes across the capsule, the height only the
        // axis along it.
        float radialScale = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float r = std::max(std::fabs(capsule->radius()) * radialScale, kMinExtent);
        float h = std::fabs(capsule->height()) * axisScale;
        // The height includes both caps, while Bullet wants the straight part: height 2 and radius
        // 0.5 leave 1. A height below the diameter leaves 0, which is a sphere.
        float cylinder = std::max(0.0f, h - 2 * r);
        if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        out.center = ToBt(Vector3::Scale(capsule->center(), lossyScale));
        out.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
        return out;
    }
    if (auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider)) {
        auto mesh = meshCollider->EffectiveMesh();
        if (!mesh || mesh->vertexCount() == 0) {
            Log::Warning("MeshCollider has no mesh to collide with", collider.gameObject());
            return out;
        }
        out.meshVersion = CurrentMeshVersion(collider);
        auto data = MeshDataFor(*mesh);
        btVector3 scale = ToBt(s);
        // The volume of the scaled bounding box stands in for that of the mesh. The scale is made
        // of magnitudes, so min stays below max.
        out.volume = Volume(data->min * scale, data->max * scale);
        bool convex = meshCollider->convex() || forceConvex;
        if (!convex) {
            BuildTriangles(*data);
            if (!data->bvh) {
                Log::Warning("MeshCollider mesh has no triangles", collider.gameObject());
                return out;
            }
            out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(data->bvh.get(), scale);
            out.concave = true;
        } else {
            BuildHull(*data);
            // The hull has at least one point here, because meshes without vertices returned
            // above. Bullet copies the points, so scaling and optimising this shape leaves the
            // shared hull as it was.
            auto hull = std::make_unique<btConvexHullShape>(&data->hull[0].x(), static_cast<int>(data->hull.size()),
                                                            sizeof(btVector3));
            hull->setLocalScaling(scale);
            hull->setMargin(0.01f);
            hull->optimizeConvexHull();
            // Refreshes the cached bounds after the margin and the point set have changed.
            hull->recalcLocalAabb();
            out.shape = std::move(hull);
        }
        // Must travel with the shape: the scaled triangle shape refers to the shared tree by raw
        // pointer.
        out.data = data;
        return out;
    }
    return out;
}

}  // namespace engine::physics_detail
