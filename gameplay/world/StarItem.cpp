#include "gameplay/world/StarItem.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/world/StuntDetector.h"

using namespace engine;

PR_REGISTER(StarItem) {
    type.Field("eatEffect", &StarItem::eatEffect);
}

void StarItem::Update() { transform()->Rotate(Vector3(0, kSpinSpeed * Time::deltaTime(), 0)); }

void StarItem::OnTriggerEnter(Collider* other) {
    // The car's own triggers (its parking probe, its traffic volume reaching 55 m around) are not
    // the car: only its body picks the star up.
    if (eaten_ || !other || other->isTrigger() || !other->transform()->root()->gameObject()->CompareTag("Player")) return;
    eaten_ = true;
    if (eatEffect) Instantiate(eatEffect, transform()->position(), transform()->rotation());
    StuntDetector::Report(kEventName, gameObject(), 1);
    SoundSetting::PlaySound(kEatSound);
    Destroy(gameObject());
}
