/*
 * Polls the wheel's ground contact once per frame and turns changes into enter and exit messages.
 * `target` and `hasHit` carry the last contact from one frame to the next, so an unchanged contact
 * sends nothing.
 */
#include "gameplay/world/WheelColiiderEnter.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

using namespace engine;

PR_REGISTER(WheelColiiderEnter) {
    type.Field("wheel", &WheelColiiderEnter::wheel);
    type.Field("hasHit", &WheelColiiderEnter::hasHit);
    type.Field("target", &WheelColiiderEnter::target);
}

void WheelColiiderEnter::Start() {
    wheel = GetComponent<WheelCollider>();
    if (!wheel) {
        set_enabled(false);
        return;
    }
    // The wheel's own object stands for "no ground yet".
    target = gameObject();
}

void WheelColiiderEnter::Tell(GameObject* to, const char* message) {
    if (to) to->SendMessage(message, {}, SendMessageOptions::DontRequireReceiver);
}

void WheelColiiderEnter::Update() {
    WheelCollider* w = wheel.get();
    if (!w) return;
    WheelHit now;
    GameObject* touched = nullptr;
    if (w->GetGroundHit(now) && now.collider) touched = now.collider->gameObject();
    if (!touched) {
        // `hasHit` limits this to the first frame in the air; later airborne frames send nothing.
        if (hasHit) Tell(target.get(), kExitMessage);
        target = gameObject();
        hasHit = false;
        return;
    }
    hit = now;
    // The old object hears its exit before the new one hears its enter. After a spell in the air
    // the old object is the wheel's own, so the exit goes there.
    if (touched != target.get()) {
        Tell(target.get(), kExitMessage);
        target = touched;
        hasHit = false;
    }
    if (!hasHit) {
        Tell(touched, kEnterMessage);
        hasHit = true;
    }
}
