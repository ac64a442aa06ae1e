#pragma once
// Lane alignment. A player vehicle entering less than 30° off the trigger's heading is snapped
// onto the trigger's centre line and heading (keeping its pitch, roll and speed). With `keep` it
// is re-checked every 0.1 s (the first time 0.5 s after creation) while it stays inside; those
// corrections leave the velocity alone.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class PositionFixedTrigger : public engine::MonoBehaviour {
    PR_TYPE(PositionFixedTrigger, engine::MonoBehaviour)
public:
    engine::Handle<engine::GameObject> target;  // the player's root object while inside
    bool keep = false;

    float timeToNextCheck() const { return times; }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;

    static constexpr float kMaxAngle = 30;
    static constexpr float kFirstCheck = 0.5f;
    static constexpr float kCheckInterval = 0.1f;

private:
    // Gives the target the trigger's yaw and removes its sideways offset; with `carrySpeed` its
    // body keeps its speed along the new heading and stops turning.
    void Align(engine::GameObject* vehicle, bool carrySpeed);
    float times = kFirstCheck;
};
