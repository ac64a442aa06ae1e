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

bool MakeRay(const Vector3& origin, const Vector3& direction, float maxDistance, RayQuery& q, float& length) {
    float m = direction.magnitude();
    if (!(m > 1e-12f) || !std::isfinite(m) || !(maxDistance > 0)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    length = std::min(maxDistance, kMaxRayLength);
    Vector3 d = direction / m;
    q.from = ToBt(origin);
    q.to = ToBt(origin + d * length);
    return true;
}
}  // namespace

Vector3 Physics::gravity() { return ToEngine(PhysicsWorld::Get().gravity()); }
void Physics::set_gravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(ToBt(g)); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction queryTriggers) {
    PhysicsWorld& w = PhysicsWorld::Get();
    RayQuery q;
    float length = 0;
    if (!MakeRay(origin, direction, maxDistance, q, length)) return false;
    q.layerMask = layerMask;
    q.hitTriggers = w.HitTriggers(queryTriggers);
    std::vector<RayResult> out;
    w.CastRay(q, out);
    if (out.empty()) return false;
    if (hitInfo) *hitInfo = w.ToHit(out[0], length);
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
    std::vector<RaycastHit> hits;
    PhysicsWorld& w = PhysicsWorld::Get();
    RayQuery q;
    float length = 0;
    if (!MakeRay(origin, direction, maxDistance, q, length)) return hits;
    q.layerMask = layerMask;
    q.hitTriggers = w.HitTriggers(queryTriggers);
    q.all = true;
    std::vector<RayResult> out;
    w.CastRay(q, out);
    for (const RayResult& r : out) hits.push_back(w.ToHit(r, length));
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction queryTriggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, queryTriggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit* hitInfo, int layerMask,
                       QueryTriggerInteraction queryTriggers) {
    Vector3 d = end - start;
    float length = d.magnitude();
    if (length <= 0) return false;
    return Raycast(start, d, hitInfo, length, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction queryTriggers) {
    std::vector<Collider*> result;
    if (!(radius >= 0) || !std::isfinite(radius)) return result;
    PhysicsWorld& w = PhysicsWorld::Get();
    std::vector<physics_detail::ColliderSlot*> slots;
    w.OverlapSphere(ToBt(position), radius, layerMask, w.HitTriggers(queryTriggers), slots);
    for (auto* s : slots) result.push_back(s->collider);
    return result;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction queryTriggers) {
    return !OverlapSphere(position, radius, layerMask, queryTriggers).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    if (w.LayersCollide(layer1, layer2) == !ignore) return;
    w.SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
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
