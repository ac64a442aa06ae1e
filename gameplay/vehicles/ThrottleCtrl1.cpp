/*
 * Turns press and release calls into values on a named axis.
 */
#include "gameplay/vehicles/ThrottleCtrl1.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/CrossPlatformInputManager.h"

using namespace engine;

PR_REGISTER(ThrottleCtrl1) {
    type.Field("gears", &ThrottleCtrl1::gears);
    type.Field("Name", &ThrottleCtrl1::Name);
    type.Method("OnThrottleDown", &ThrottleCtrl1::OnThrottleDown);
    type.Method("OnThrottleUp", &ThrottleCtrl1::OnThrottleUp);
}

void ThrottleCtrl1::OnThrottleDown() {
    // An unset toggle counts as reverse. The gear is read at the press only, so switching it while
    // held changes nothing until the next press.
    bool forward = gears && gears->isOn();
    CrossPlatformInputManager::SetAxis(Name, forward ? 1.0f : -1.0f);
}

void ThrottleCtrl1::OnThrottleUp() { CrossPlatformInputManager::SetAxis(Name, 0); }
