#pragma once
// The helicopter landing pad. A parking probe on the pad hides the pad's marker and shows the
// "ParkInfo" display, filled with the rotor's run-down (1 − power) and shown only while landed.
// The pad completes (latched) once the helicopter has landed and its rotor power is exactly 0:
// the level is won. Leaving the pad returns it to empty.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class HelicopterParkArea : public engine::MonoBehaviour {
    PR_TYPE(HelicopterParkArea, engine::MonoBehaviour)
public:
    engine::Handle<engine::GameObject> target;   // root object of the vehicle whose probe is on the pad
    bool parkOver = false;
    engine::Handle<engine::GameObject> parview;  // the pad's marker, shown while empty

    // The display shown while a vehicle is on the pad (null when none).
    engine::GameObject* display() const { return parkare.get(); }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnEntered(engine::GameObject* other);
    void OnExited(engine::GameObject* other);
    void Update() override;

    static constexpr const char* kDisplayTemplate = "ParkInfo";

private:
    void RemoveDisplay();
    engine::Handle<engine::GameObject> parkare;
};
