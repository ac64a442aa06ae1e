#pragma once
// On the helicopter's control panel: while it shows, the keyboard flies the helicopter (W/S lift,
// A/D yaw, the arrows pitch and roll, Space the water); when it hides, the car's keys come back
// (arrows and WASD steer and drive, Space the handbrake). One key never feeds two vehicles.
#include "engine/core/MonoBehaviour.h"

class PlaneKeyboardMapping : public engine::MonoBehaviour {
    PR_TYPE(PlaneKeyboardMapping, engine::MonoBehaviour)
public:
    void OnEnable() override;
    void OnDisable() override;

    static void UseHelicopterKeys();
    static void UseCarKeys();
};
