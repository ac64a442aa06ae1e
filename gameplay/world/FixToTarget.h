#pragma once
// Sits on `target` after every update: its position and forward.
#include "engine/core/MonoBehaviour.h"

class FixToTarget : public engine::MonoBehaviour {
    PR_TYPE(FixToTarget, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> target;
    void LateUpdate() override;
};
