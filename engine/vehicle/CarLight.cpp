/*
 * Turns the state of a parent CarController into one brightness level, then drives a Light and a
 * lens material from it. Update polls the controller each time but calls Apply only when the level
 * has moved. Edits to lightIntensity or emissionColor therefore show at the next level change.
 */
#include "engine/vehicle/CarLight.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/CarController.h"

namespace engine {

PR_REGISTER(CarLight) {
    type.Field("lightType", &CarLight::lightType);
    type.Field("lamp", &CarLight::lamp);
    type.Field("lens", &CarLight::lens);
    type.Field("emissionColor", &CarLight::emissionColor);
    type.Field("lightIntensity", &CarLight::lightIntensity);
    type.Field("tailShare", &CarLight::tailShare);
}

void CarLight::Awake() {
    // References already assigned win; the object's own components only fill the gaps.
    if (!lamp) lamp = GetComponent<Light>();
    if (!lens) lens = GetComponent<MeshRenderer>();
}

float CarLight::LevelFor(const CarController* car) const {
    if (!car) return 0;
    switch (lightType) {
        case CarLightType::HeadLight: return car->headLightsOn ? 1.f : 0.f;
        case CarLightType::BrakeLight:
            // Braking is tested first, so it overrides the dim tail light; input up to 0.05 does
            // not count.
            if (car->brakeInput > 0.05f) return 1;
            return car->headLightsOn ? tailShare : 0.f;
        case CarLightType::ReverseLight: return car->reversing ? 1.f : 0.f;
    }
    return 0;
}

void CarLight::Update() {
    if (!car_) car_ = GetComponentInParent<CarController>();
    float level = LevelFor(car_.get());
    // level_ starts at -1, so a first level of 0 still gets applied and switches the lamp off.
    if (std::fabs(level - level_) > 1e-4f) Apply(level);
}

void CarLight::Apply(float level) {
    level_ = level;
    if (auto* l = lamp.get()) {
        l->set_enabled(level > 0);
        l->intensity = lightIntensity * level;
    }
    if (auto* r = lens.get()) {
        if (auto m = r->material()) {
            Color c = emissionColor;
            m->SetColor("_EmissionColor", Color(c.r * level, c.g * level, c.b * level, 1));
        }
    }
}

}  // namespace engine
