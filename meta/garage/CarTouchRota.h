#pragma once
// Turns a showroom stand: the joystick layer's "TX" drags it while canRota, and with useAutoRota
// it also turns slowly by itself. "ResetCamera" sends it back to its start angles by less than a
// full turn.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class CarTouchRota : public engine::MonoBehaviour {
    PR_TYPE(CarTouchRota, engine::MonoBehaviour)
public:
    float speed = 0.5f;
    engine::Vector3 angle{0, 0, 0};
    engine::Vector3 nowAngle{0, 0, 0};
    engine::Vector3 oldAngle{0, 0, 0};
    bool useAutoRota = true;
    bool canRota = true;
    float scale = 1;

    void Start() override;
    void Update() override;
    void ResetCamera();
};
