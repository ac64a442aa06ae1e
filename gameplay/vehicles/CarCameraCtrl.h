#pragma once
// A chase camera that keeps a fixed direction from its target: it swings toward the target's
// local direction `dir` at `changeSpeed`, stays `distance` away and looks at the target.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class CarCameraCtrl : public engine::MonoBehaviour {
    PR_TYPE(CarCameraCtrl, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> target;
    float distance = 0;
    float changeSpeed = 1;
    engine::Vector3 dir{0, 0, 0};
    engine::Vector3 nownormalized{0, 0, 0};

    void Update() override;
};
