#pragma once
// Copies the pitch of `target` (its world x angle) as its own local rotation, every frame.
#include "engine/core/MonoBehaviour.h"

class RotateFollow : public engine::MonoBehaviour {
    PR_TYPE(RotateFollow, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> target;
    void Update() override;
};
