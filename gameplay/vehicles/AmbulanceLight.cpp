/*
 * Pulses a lens flare up and down while the car's light is on. Awake takes the peak from the flare
 * itself, and FixedUpdate moves nowBrightness between 0 and that peak, with isWeak holding the
 * direction.
 */
#include "gameplay/vehicles/AmbulanceLight.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"

using namespace engine;

PR_REGISTER(AmbulanceLight) {
    type.Field("speed", &AmbulanceLight::speed);
    type.Field("carcomponent", &AmbulanceLight::carcomponent);
}

void AmbulanceLight::Awake() {
    light = GetComponent<LensFlare>();
    if (!carcomponent) carcomponent = GetComponentInParent<CarComponent>();
    if (LensFlare* flare = light.get()) {
        // The peak has to be read before the flare is darkened on the next line, or it would be 0.
        Brightness = flare->brightness;
        flare->brightness = 0;
    }
}

void AmbulanceLight::FixedUpdate() {
    LensFlare* flare = light.get();
    if (!flare) return;
    CarComponent* car = carcomponent.get();
    if (!car || !car->isPlayLight) {
        flare->brightness = 0;
        return;
    }
    const float step = speed * Time::deltaTime();
    if (!isWeak) {
        // Capping at the peak makes the turn exact whatever the step size. With a peak of 2 and
        // speed 1, the rise takes about 2 s and so does the fall.
        nowBrightness = std::min(nowBrightness + step, Brightness);
        if (nowBrightness >= Brightness) isWeak = true;
    } else {
        nowBrightness = std::max(nowBrightness - step, 0.0f);
        if (nowBrightness <= 0) isWeak = false;
    }
    flare->brightness = nowBrightness;
}
