#pragma once
// A throttle on the cross-platform layer: pressing sets the axis `Name` to +1 in the forward
// gear (`gears` on) or -1 otherwise; releasing sets it to 0.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Toggle.h"

class ThrottleCtrl1 : public engine::MonoBehaviour {
    PR_TYPE(ThrottleCtrl1, engine::MonoBehaviour)
public:
    engine::Handle<engine::Toggle> gears;  // on: forward gear
    std::string Name;

    void OnThrottleDown();
    void OnThrottleUp();
};
