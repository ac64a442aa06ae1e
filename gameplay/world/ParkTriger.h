#pragma once
// A parking zone's centre trigger: counts the player's parking probes ("ParkCube") inside it and
// remembers the one that entered last. Any probe leaving forgets it, so while other probes stay
// inside the zone waits for one to enter again.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class ParkTriger : public engine::MonoBehaviour {
    PR_TYPE(ParkTriger, engine::MonoBehaviour)
public:
    int hitCount = 0;
    engine::Handle<engine::Transform> target;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // The same by object (what the physics callbacks pass on).
    void OnEntered(engine::GameObject* other);
    void OnExited(engine::GameObject* other);

    static constexpr const char* kProbeName = "ParkCube";
};
