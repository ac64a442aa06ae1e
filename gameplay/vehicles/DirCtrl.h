#pragma once
// The car panel's drive/reverse switch: it flips the throttle pedal's multiplier between +1
// (drive) and -1 (reverse). The cockpit shows "D" or "R" from that same multiplier.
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

    // Either may be bound to the switch; both log "OnDown" and toggle.
    void OnUp();
    void OnDown();
    void Toggle();

    void Awake() override;

private:
    void SetDrive(bool drive);
};
