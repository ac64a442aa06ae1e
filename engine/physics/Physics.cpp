/*
 * Checks and converts the arguments of physics calls and passes them to the single PhysicsWorld,
 * which holds the state. Every ray query, Linecast included, ends in the local CastRay: MakeRay
 * builds the Bullet end points, the world fills a list of RayResult, and ToHit turns those into
 * RaycastHit using the ray's length. Sphere queries and layer settings go to the world directly.
 * Unusable arguments give an empty or false result rather than an error.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::PhysicsWorld;
using physics_detail::RayQuery;
using physics_detail::RayResult;
using physics_detail::ToBt;
using physics_detail::ToEngine;

namespace {
// Rays are cut here: the level is far smaller, and Bullet's boxes dislike infinities.
constexpr float kMaxRayLength = 100000.0f;

// Normalises the direction and cuts the distance. Direction (0, 0, 2) with an infinite maxDistance
// gives m = 2, d = (0, 0, 1) and length = 100000, so the ray ends 100000 units along z from the
// origin. `length` is written only on success.
bool MakeRay(const Vector3& origin, const Vector3& direction, float maxDistance, RayQuery& q, float& length) {
    float m = direction.magnitude();
    // The comparisons are negated so that NaN fails them as well; written as `m <= 1e-12f`, a NaN
    // would slip through. An infinite maxDistance is allowed, as the cut below makes it finite.
    if (!(m > 1e-12f) || !std::isfinite(m) || !(maxDistance > 0)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    length = std::min(maxDistance, kMaxRayLength);
    Vector3 d = direction / m;
    q.from = ToBt(origin);
    q.to = ToBt(origin + d * length);
    return true;
}

// The hits along the ray, nearest first (only the nearest unless `all`); `length` is the ray's
// length after the cut. Nothing for a ray without a usable origin, direction or distance.
std::vector<RayResult> CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                               QueryTriggerInteraction queryTriggers, bool all, float& length) {
    std::vector<RayResult> out;
    RayQuery q;
    if (!MakeRay(origin, direction, maxDistance, q, length)) return out;
    PhysicsWorld& w = PhysicsWorld::Get();
    q.layerMask = layerMask;
    q.hitTriggers = w.HitTriggers(queryTriggers);
    q.all = all;
    w.CastRay(q, out);
    return out;
}
}  // namespace

Vector3 Physics::gravity() { return ToEngine(PhysicsWorld::Get().gravity()); }
void Physics::set_gravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(ToBt(g)); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction queryTriggers) {
    float length = 0;
    std::vector<RayResult> out = CastRay(origin, direction, maxDistance, layerMask, queryTriggers, false, length);
    if (out.empty()) return false;
    // ToHit gets the length after the cut, not maxDistance, because that is the ray that was
    // really cast. On a miss `hitInfo` keeps its old contents.
    if (hitInfo) *hitInfo = PhysicsWorld::Get().ToHit(out[0], length);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    return Raycast(origin, direction, nullptr, maxDistance, layerMask, queryTriggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers) {
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction queryTriggers) {
    float length = 0;
    std::vector<RaycastHit> hits;
    PhysicsWorld& w = PhysicsWorld::Get();
    // The range expression runs once, before the loop body, so `length` is already set when ToHit
    // reads it.
    for (const RayResult& r : CastRay(origin, direction, maxDistance, layerMask, queryTriggers, true, length))
        hits.push_back(w.ToHit(r, length));
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction queryTriggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, queryTriggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit* hitInfo, int layerMask,
                       QueryTriggerInteraction queryTriggers) {
    // The difference can be passed on unnormalised because MakeRay divides by its magnitude. From
    // (0, 0, 0) to (3, 0, 4) the length is 5 and the unit direction (0.6, 0, 0.8), so the ray
    // stops at `end`. Coinciding points count as no hit.
    Vector3 d = end - start;
    float length = d.magnitude();
    if (length <= 0) return false;
    return Raycast(start, d, hitInfo, length, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction queryTriggers) {
    std::vector<Collider*> result;
    // A radius of 0 is accepted; negative, NaN and infinite ones find nothing.
    if (!(radius >= 0) || !std::isfinite(radius)) return result;
    PhysicsWorld& w = PhysicsWorld::Get();
    std::vector<physics_detail::ColliderSlot*> slots;
    w.OverlapSphere(ToBt(position), radius, layerMask, w.HitTriggers(queryTriggers), slots);
    // The result holds plain pointers, which do not keep the colliders alive.
    for (auto* s : slots) result.push_back(s->collider);
    return result;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction queryTriggers) {
    // Builds the whole list just to test it, so it costs as much as OverlapSphere; an unusable
    // radius reads as false.
    return !OverlapSphere(position, radius, layerMask, queryTriggers).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    // The world stores "collide", the opposite of `ignore`. Ignoring a pair that already does not
    // collide compares false == false and returns without touching the matrix.
    if (w.LayersCollide(layer1, layer2) == !ignore) return;
    w.SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer out of range reads as not ignored, although GetLayerCollisionMask gives such a layer
    // an empty mask.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

int Physics::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) return 0;
    return static_cast<int>(PhysicsWorld::Get().LayerMaskOf(layer));
}

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

void Physics::Simulate(float step) { PhysicsWorld::Get().Step(step); }

void Physics::ResetSettings() { PhysicsWorld::Get().ResetSettings(); }

}  // namespace engine
