#pragma once
// The fuel hook on the gas pedal: pressing the pedal switches draining on (where the mode's row
// uses fuel), releasing it switches draining off, and while the mode uses fuel the pedal's
// multiplier is gated by the tank: the drive/reverse sign while there is fuel, 0 once it is
// empty. The pedal's pointer events reach it through the pedal's PointerPressEvents, from a
// finger, the mouse or the throttle key alike.
#include "engine/core/MonoBehaviour.h"
#include "engine/input/DpadAxis.h"

class DirCtrl;

class OilUseCheck : public engine::MonoBehaviour {
    PR_TYPE(OilUseCheck, engine::MonoBehaviour)
public:
    engine::Handle<engine::DpadAxis> axis;  // the pedal on this object, found at start
    bool useOil = true;

    void OnPointerDown(int pointerId);
    void OnPointerUp(int pointerId);

    void Start() override;
    void Update() override;

private:
    void Gate();
    engine::Handle<DirCtrl> dir_;  // the drive/reverse switch of this pedal, when there is one
};
