#pragma once
// Scene queries and global settings of the simulation. Queries see the colliders as they are now
// (transforms moved since the last step included).
//
// Rays ignore colliders they start inside and the back faces of meshes, report the nearest hit
// per collider, and skip layers outside `layerMask`. Layers: 32, with a collision matrix
// (IgnoreLayerCollision); layer 2 "Ignore Raycast" is outside DefaultRaycastLayers.
#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/math/Ray.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void set_gravity(const Vector3& g);
    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool hit);

    // True when the ray hits; fills `hitInfo` (when given) with the nearest hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hitInfo = nullptr,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit* hitInfo = nullptr, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray hits (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    // A ray from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit* hitInfo = nullptr,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                            QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

    // The collision matrix: whether colliders of layers a and b pass through each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers a layer collides with.
    static int GetLayerCollisionMask(int layer);

    // Moves the simulation's copies of colliders to where their transforms are now.
    static void SyncTransforms();
    // One step of the simulation by `step` seconds, with its callbacks (the fixed step does this).
    static void Simulate(float step);

    // Back to the defaults: gravity (0, -9.81, 0), every layer colliding, triggers hit.
    static void ResetSettings();
};

}  // namespace engine
