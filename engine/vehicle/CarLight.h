#pragma once
// A lamp of a car: a head light, brake light or reverse light that follows the CarController
// above it. It switches its Light (when the object has one, or `lamp` names one) and makes its
// lens glow through the "_EmissionColor" of its MeshRenderer's own material copy (when it has one,
// or `lens` names one).
//   Head lights: on while the controller's headLightsOn is set.
//   Brake lights: full while braking (or held at rest); a dim tail light while the head lights are on.
//   Reverse lights: while reverse gear is engaged.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class CarController;
class Light;
class MeshRenderer;

enum class CarLightType { HeadLight = 0, BrakeLight = 1, ReverseLight = 2 };

class CarLight : public Behaviour {
    PR_TYPE(CarLight, Behaviour)
public:
    CarLightType lightType = CarLightType::HeadLight;
    Handle<Light> lamp;
    Handle<MeshRenderer> lens;
    // The lens's glow at full brightness, and the Light's intensity then.
    Color emissionColor{1, 1, 1, 1};
    float lightIntensity = 1.5f;
    // Brightness of a brake light that is only a tail light.
    float tailShare = 0.25f;

    // 0..1, as last applied.
    float level() const { return level_; }
    // What this lamp's brightness should be for `car` (0 without one).
    float LevelFor(const CarController* car) const;

    void Awake() override;
    void Update() override;

private:
    void Apply(float level);
    Handle<CarController> car_;
    float level_ = -1;
};

}  // namespace engine
