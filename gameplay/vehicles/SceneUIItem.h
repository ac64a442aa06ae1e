#pragma once
// A UI item that tracks a world object on screen: at start it moves under the layer
// `TargetUILayer` of the canvas `TargetCanvas` (logging "NoTargetCanvas" or "NoTargetUILayer" and
// removing itself when either is missing); each frame its anchored position is the target's screen
// position scaled from pixels to the canvas. A target behind the camera lands mirrored, as the
// camera's projection gives it.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class SceneUIItem : public engine::MonoBehaviour {
    PR_TYPE(SceneUIItem, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> target;
    std::string TargetCanvas;
    std::string TargetUILayer;

    void Start() override;
    void Update() override;

private:
    bool ready_ = false;
    float horizontal_ = 1;
    float vertical_ = 1;
};
