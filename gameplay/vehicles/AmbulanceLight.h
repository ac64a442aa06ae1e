#pragma once
// The ambulance's flashing beacon. Each physics step while the car's siren and light are on, the
// flare's brightness climbs by `speed` per second up to `Brightness` (the flare's own brightness
// when the car was made), falls back to 0 at the same rate, and so on. While off the flare is dark
// and the pulse waits where it stopped.
#include "engine/core/MonoBehaviour.h"
#include "engine/render/LensFlare.h"
#include "gameplay/vehicles/CarComponent.h"

class AmbulanceLight : public engine::MonoBehaviour {
    PR_TYPE(AmbulanceLight, engine::MonoBehaviour)
public:
    engine::Handle<engine::LensFlare> light;  // on this object
    float speed = 1;                          // brightness change per second
    float Brightness = 0;                     // peak
    engine::Handle<CarComponent> carcomponent;
    float nowBrightness = 0;
    bool isWeak = false;  // fading down

    void Awake() override;
    void FixedUpdate() override;
};
