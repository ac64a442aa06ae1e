#include "meta/topbar/GarageChangeCarTip.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "meta/garage/Garage.h"

PR_REGISTER(GarageChangeCarTip) { type.Method("OnClick", &GarageChangeCarTip::OnClick); }

void GarageChangeCarTip::OnClick() {
    Garage* garage = Garage::single.get();
    if (!garage) {
        engine::Log::Warning("GarageChangeCarTip: no garage in the scene", this);
    } else {
        // The switch's own handler may flip the page already; a second switch to the page shown
        // changes nothing.
        if (engine::Toggle* t = garage->changeCarToggle.get()) t->set_isOn(!t->isOn());
        garage->OnChangeCar();
    }
    engine::Destroy(gameObject());
}
