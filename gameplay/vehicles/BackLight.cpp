/*
 * Each frame the sprite's alpha is eased toward 1 or darkAlpha, as lit() decides from the virtual
 * joystick and the car's canControl flag.
 */
#include "gameplay/vehicles/BackLight.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/math/Mathf.h"

using namespace engine;

PR_REGISTER(BackLight) {
    type.Field("targetCar", &BackLight::targetCar);
    type.Field("isRight", &BackLight::isRight);
    type.Field("darkAlpha", &BackLight::darkAlpha);
    type.Field("sprite", &BackLight::sprite);
}

void BackLight::Awake() {
    if (!targetCar) targetCar = transform()->root()->gameObject()->GetComponent<CarController>();
    if (!sprite) sprite = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* s = sprite.get()) s->color.a = 0;
}

bool BackLight::lit() const {
    const CarController* car = targetCar.get();
    // Without a car the joystick alone decides; only a car that is present and locked forces the
    // lamp dark.
    if (car && !car->canControl) return false;
    if (VirtualJoystick::GetButton("Jump")) return true;
    const float h = VirtualJoystick::GetAxis("Horizontal");
    return VirtualJoystick::GetAxis("Vertical") != 0 && (isRight ? h > 0 : h < 0);
}

void BackLight::Update() {
    SpriteRenderer* s = sprite.get();
    if (!s) return;
    const float goal = lit() ? 1.0f : darkAlpha;
    // The clamp keeps long frames from overshooting: at 0.1 s the alpha covers half the remaining
    // way, from 0.2 s on it lands on the goal.
    s->color.a = Mathf::Lerp(s->color.a, goal, std::clamp(kFadeRate * Time::deltaTime(), 0.0f, 1.0f));
}
