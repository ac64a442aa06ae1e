/*
 * Keeps direction and fuel gate as separate values and multiplies them into the throttle pedal
 * when either changes, so setting one does not lose the other.
 */
#include "gameplay/vehicles/DirCtrl.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

using namespace engine;

PR_REGISTER(DirCtrl) {
    type.Field("button", &DirCtrl::button);
    type.Field("dButton", &DirCtrl::dButton);
    type.Field("rButton", &DirCtrl::rButton);
    type.Method("OnUp", &DirCtrl::OnUp);
    type.Method("OnDown", &DirCtrl::OnDown);
}

void DirCtrl::Awake() { SetDrive(true); }

void DirCtrl::OnUp() {
    Log::Info("OnDown", this);
    Toggle();
}

void DirCtrl::OnDown() {
    Log::Info("OnDown", this);
    Toggle();
}

void DirCtrl::Toggle() { SetDrive(!isD); }

void DirCtrl::SetFuelGate(float gate) {
    fuelGate = gate;
    // In reverse with the gate at 0 the multiplier is -1 × 0, so the pedal delivers nothing, yet
    // isD keeps the direction for when the gate returns to 1.
    if (DpadAxis* pedal = button.get()) pedal->AxisMultiplier = (isD ? 1.0f : -1.0f) * fuelGate;
}

void DirCtrl::SetDrive(bool drive) {
    isD = drive;
    if (DpadAxis* pedal = button.get()) pedal->AxisMultiplier = (drive ? 1.0f : -1.0f) * fuelGate;
    if (TwoStateButton* d = dButton.get()) {
        if (drive) d->ChangeToSelect();
        else d->ChangeToNormal();
    }
}
