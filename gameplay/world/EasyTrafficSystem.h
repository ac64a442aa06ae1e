#pragma once
// The level's traffic system. For now it only keeps the player's recovery pose, which the first
// mission step sets and the level rule's recovery reads; the NPC traffic fills it in later.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class EasyTrafficSystem : public engine::MonoBehaviour {
    PR_TYPE(EasyTrafficSystem, engine::MonoBehaviour)
public:
    engine::Vector3 oldCarPosition{-535.71f, -14.11899f, 778.52f};
    engine::Vector3 oldCarAngle{0, 85.42484f, 0};

    // Recovery pose := the transform's position one unit higher, and its Euler angles.
    void FreashPoint(engine::Transform* cartarget);
    void FreashPoint(const engine::Vector3& targetPosition, const engine::Vector3& targetAngle);
};
