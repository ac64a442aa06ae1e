/*
 * Lets the player take or leave a vehicle by key, behind a screen fade. Update only starts the
 * fade and the sound, naming DoRide or DoUnRide as the method for the fade to call. Those two
 * switch isCanUse on the vehicle and then tell the rest of the game over the bus.
 */
#include "gameplay/vehicles/RideTriger.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"
#include "framework/shell/FadeEffect.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/vehicles/VehicleController.h"

using namespace engine;

PR_REGISTER(RideTriger) {
    type.Field("car", &RideTriger::car);
    type.Field("havePeople", &RideTriger::havePeople);
    // The fade gets these methods as text, so the names here have to match the strings in Update.
    type.Method("DoRide", &RideTriger::DoRide);
    type.Method("DoUnRide", &RideTriger::DoUnRide);
}

void RideTriger::Update() {
    // True only in the frame the key goes down, so holding it does not start the fade again.
    if (Input::GetKeyDown(KeyCode::V)) {
        FadeEffect::DoFade(kFade, gameObject(), "DoRide", 0);
        SoundSetting::PlaySound(kRideSound);
    }
    if (Input::GetKeyDown(KeyCode::C)) {
        FadeEffect::DoFade(kFade, gameObject(), "DoUnRide", 0);
        SoundSetting::PlaySound(kRideSound);
    }
}

void RideTriger::OnTriggerEnter(Collider*) { havePeople = true; }
void RideTriger::OnTriggerExit(Collider*) { havePeople = false; }

namespace {

// Builds a new table for each post, holding the trigger under the given key.
std::shared_ptr<Notification::Table> About(RideTriger* trigger, const char* key) {
    auto data = std::make_shared<Notification::Table>();
    (*data)[key] = Variant(static_cast<Object*>(trigger));
    return data;
}

}  // namespace

void RideTriger::DoRide() {
    // With no car set, or no VehicleController on it, the switch is skipped but the message still
    // goes out.
    if (VehicleController* v = car ? car->GetComponent<VehicleController>() : nullptr) v->isCanUse = true;
    NotificationCenter::DefaultCenter()->PostNotification(this, "RideCar", About(this, "RideCar"));
}

void RideTriger::DoUnRide() {
    if (VehicleController* v = car ? car->GetComponent<VehicleController>() : nullptr) v->isCanUse = false;
    NotificationCenter::DefaultCenter()->PostNotification(this, "UnRideCar", About(this, "RideCar"));
}
