/*
 * Turns rotor power into spin, and spin into the choice between blade model and blur disc. All of
 * it is worked out afresh each frame from the helicopter's powerValue; without a helicopter the
 * rotor stands still.
 */
#include "gameplay/vehicles/Airscrew.h"

#include "engine/core/FieldCodec.h"
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/vehicles/Helicopter.h"

using namespace engine;

PR_REGISTER(Airscrew) {
    type.Field("maxSpeed", &Airscrew::maxSpeed);
    type.Field("changeSpeed", &Airscrew::changeSpeed);
    type.Field("nowSpeed", &Airscrew::nowSpeed);
    type.Field("wingObj", &Airscrew::wingObj);
    type.Field("wingShadow", &Airscrew::wingShadow);
    type.Field("helicopter", &Airscrew::helicopter);
}

void Airscrew::Awake() {
    if (!helicopter) helicopter = transform()->root()->gameObject()->GetComponent<Helicopter>();
}

void Airscrew::Update() {
    Helicopter* heli = helicopter.get();
    if (!heli) return;
    // The factor 1.1 gives full speed from about 0.91 power. With the defaults, power 0.5 gives
    // 1000 * 0.55 = 550 degrees per second, already above changeSpeed.
    nowSpeed = maxSpeed * std::clamp(1.1f * heli->powerValue, 0.0f, 1.0f);
    transform()->Rotate(Vector3(0, 0, nowSpeed * Time::deltaTime()));
    if (transform()->root()->gameObject()->name() == kNoSwapRoot) return;
    const bool blur = nowSpeed > changeSpeed;
    if (GameObject* w = wingObj.get()) w->SetActive(!blur);
    if (GameObject* s = wingShadow.get()) s->SetActive(blur);
}
