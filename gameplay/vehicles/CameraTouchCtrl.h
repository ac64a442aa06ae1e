#pragma once
// An orbit camera turned by dragging: "TX" and "TY" of the touch-area layer turn the yaw and the
// pitch (2 to 89 degrees), with a steady 10 degrees per second turn on top, eased.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class CameraTouchCtrl : public engine::MonoBehaviour {
    PR_TYPE(CameraTouchCtrl, engine::MonoBehaviour)
public:
    float speed = 0.5f;  // scaled by 1280 / screen width at creation
    engine::Vector3 angle{0, 0, 0};
    engine::Vector3 nowAngle{0, 0, 0};

    // Observed on the bus; the orbit keeps its angles.
    void ResetCamera() {}

    void Awake() override;
    void Start() override;
    void Update() override;
};
