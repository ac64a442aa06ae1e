#pragma once
// A parking zone's centre trigger: counts the player's parking probes ("ParkCube") inside it and
// remembers the one that entered last.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class ParkTriger : public engine::MonoBehaviour {
    PR_TYPE(ParkTriger, engine::MonoBehaviour)
public:
    int hitCount = 0;
    engine::Handle<engine::Transform> target;

    // The trigger entry and exit; OnTriggerEnter / OnTriggerExit call these once physics lands.
    void OnEntered(engine::GameObject* other);
    void OnExited(engine::GameObject* other);

    static constexpr const char* kProbeName = "ParkCube";
};
