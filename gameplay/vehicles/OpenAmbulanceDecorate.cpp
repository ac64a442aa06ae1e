/*
 * Passes a press of the siren button on to the player car's CarComponent, then shows the icon for
 * the resulting state. The way there runs from the DriveCarChange singleton to its car to the
 * component, and a gap at any step ends in the same warning with the icon unchanged.
 */
#include "gameplay/vehicles/OpenAmbulanceDecorate.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/vehicle/CarController.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/DriveCarChange.h"

using namespace engine;

PR_REGISTER(OpenAmbulanceDecorate) {
    type.Field("sprite1", &OpenAmbulanceDecorate::sprite1);
    type.Field("sprite2", &OpenAmbulanceDecorate::sprite2);
    type.Field("image", &OpenAmbulanceDecorate::image);
    type.Method("OpenAmbulanceAudio", &OpenAmbulanceDecorate::OpenAmbulanceAudio);
}

void OpenAmbulanceDecorate::OpenAmbulanceAudio() {
    DriveCarChange* change = DriveCarChange::single();
    CarController* car = change ? change->userCar.get() : nullptr;
    CarComponent* effects = car ? car->GetComponent<CarComponent>() : nullptr;
    if (!effects) {
        Log::Warning("Siren button: the player car has no CarComponent", this);
        return;
    }
    // Runs before the icon is chosen, so isPlayLight is read as PlayAudio leaves it.
    effects->PlayAudio();
    if (Image* img = image.get()) {
        img->set_sprite(effects->isPlayLight ? sprite1 : sprite2);
        img->SetNativeSize();
    }
}
