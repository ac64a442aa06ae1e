#pragma once
// A simple stop detector: waits for the object named "ParkArea" and, once the rigid body on its
// parent moves forward slower than 0.1 (its own z axis), stops the body and latches `parkOk`.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Rigidbody;
}

class EasyParkTrigger : public engine::MonoBehaviour {
    PR_TYPE(EasyParkTrigger, engine::MonoBehaviour)
public:
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::Rigidbody> carbody;
    bool parkOk = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnEntered(engine::GameObject* other);
    void OnExited(engine::GameObject* other);
    void Update() override;

    static constexpr const char* kAreaName = "ParkArea";
};
