#pragma once
// A trigger volume that changes the follow camera's view while the player is inside: entering
// switches smoothly to `cameraName`, leaving switches smoothly back to the view that was active
// on entry. A vehicle with several tagged colliders counts as one entry and one exit.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "gameplay/vehicles/SmoothFollow.h"

class CameraTriggrt : public engine::MonoBehaviour {
    PR_TYPE(CameraTriggrt, engine::MonoBehaviour)
public:
    std::string cameraName = "Cam2";
    std::string oldCameraName;
    engine::Handle<SmoothFollow> scamera;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    int playerCollidersInside_ = 0;
};
