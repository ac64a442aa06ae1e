#pragma once
// Snaps its object onto the ground below it: a ray from `groundDetectOffset` above the object
// straight down, twice that long, against `groundLayer`; the highest hit of a solid collider (or
// of a trigger whose name holds "Ground") wins, else the ray's bottom; the object goes `upOffset`
// above that. Its own colliders are out of the way meanwhile (the object is hidden for the cast);
// it keeps the active state it had.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

class SetGroundPosition : public engine::MonoBehaviour {
    PR_TYPE(SetGroundPosition, engine::MonoBehaviour)
public:
    engine::LayerMask groundLayer{~0};
    float groundDetectOffset = 1;
    float upOffset = 0.05f;
    bool setTOGroundInAwake = false;
    bool setTOGroundStart = false;
    engine::Vector3 groundPosiiton;

    void Awake() override;
    void Start() override;

    static engine::Vector3 GetGroundPosition(const engine::Vector3& sourcePosition, float detectOffset, int layerMask);
    engine::Vector3 GetGroundPosition(const engine::Vector3& sourcePosition) const {
        return GetGroundPosition(sourcePosition, groundDetectOffset, groundLayer);
    }
    void SetTOGround();
};
