/*
 * Links the gas pedal to the fuel clock. Pointer events switch the clock's decreaseOil flag, and
 * while useOil holds, Gate turns the tank's state into a factor of 1 or 0, both on a press and on
 * every frame.
 */
#include "meta/fuel/OilUseCheck.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/ports/OilAdder.h"
#include "gameplay/vehicles/DirCtrl.h"
#include "meta/modes/ModeInfoHolder.h"

using namespace engine;

PR_REGISTER(OilUseCheck) {
    type.Field("useOil", &OilUseCheck::useOil);
    type.Method("OnPointerDown", &OilUseCheck::OnPointerDown);
    type.Method("OnPointerUp", &OilUseCheck::OnPointerUp);
}

void OilUseCheck::Start() {
    ModeInfoHolder* modes = ModeInfoHolder::GetSington();
    if (const ModeItem* row = modes->GetModeData(modes->nowModeType())) useOil = row->useOil;
    axis = gameObject()->GetComponent<DpadAxis>();
    // If no DirCtrl refers to this pedal, dir_ stays empty and Gate writes to the pedal itself.
    if (DpadAxis* pedal = axis.get())
        for (DirCtrl* d : FindObjectsOfType<DirCtrl>(true))
            if (d->button.get() == pedal) dir_ = d;
}

void OilUseCheck::OnPointerDown(int) {
    if (!useOil) return;
    OilAdder::GetSington()->decreaseOil = true;
    // Applied at once, so a press does not wait for the next Update to learn that the tank is
    // empty.
    Gate();
}

// Does not depend on useOil, so a release clears the flag in either case.
void OilUseCheck::OnPointerUp(int) { OilAdder::GetSington()->decreaseOil = false; }

void OilUseCheck::Update() {
    if (useOil) Gate();
}

void OilUseCheck::Gate() {
    DpadAxis* pedal = axis.get();
    if (!pedal) return;
    const float gate = OilAdder::GetSington()->OilPesent() > 0 ? 1.0f : 0.0f;
    if (DirCtrl* d = dir_.get()) {
        // Passed on only when it changes, since Gate runs every frame.
        if (d->fuelGate != gate) d->SetFuelGate(gate);
    } else {
        pedal->AxisMultiplier = gate;
    }
}
