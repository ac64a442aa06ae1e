#pragma once
// The car panel's drive/reverse switch: it flips the throttle pedal's multiplier between +1
// (drive) and -1 (reverse), times the fuel gate (1, or 0 while the tank is empty). The cockpit
// shows "D" or "R" from the switch.
#include "engine/core/MonoBehaviour.h"
#include "engine/input/DpadAxis.h"
#include "gameplay/vehicles/TwoStateButton.h"

class DirCtrl : public engine::MonoBehaviour {
    PR_TYPE(DirCtrl, engine::MonoBehaviour)
public:
    engine::Handle<engine::DpadAxis> button;  // the throttle pedal
    engine::Handle<TwoStateButton> dButton;   // selected in drive
    engine::Handle<TwoStateButton> rButton;
    bool isD = true;
    float fuelGate = 1;  // set by the fuel hook on the pedal

    // Either may be bound to the switch; both log "OnDown" and toggle.
    void OnUp();
    void OnDown();
    void Toggle();
    // The pedal delivers sign × gate from now on.
    void SetFuelGate(float gate);

    void Awake() override;

private:
    void SetDrive(bool drive);
};
