/*
 * Crushes a car under the player's wheels. The two hit methods keep a count of contacts, Update
 * runs keepTime down while that count is above zero, and Break swaps the models and sends out the
 * effects once, guarded by hasbreak.
 */
#include "gameplay/world/CarItem.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/world/StuntDetector.h"

using namespace engine;

PR_REGISTER(CarItem) {
    type.Field("normalState", &CarItem::normalState);
    type.Field("breakState", &CarItem::breakState);
    type.Field("hitCount", &CarItem::hitCount);
    type.Field("keepTime", &CarItem::keepTime);
    type.Field("par", &CarItem::par);
    type.Field("hasbreak", &CarItem::hasbreak);
    type.Method("OnWheelHitEnter", &CarItem::OnWheelHitEnter);
    type.Method("OnWheelHitExit", &CarItem::OnWheelHitExit);
}

// Switches renderers rather than objects, so a hidden model's objects stay active.
void CarItem::ShowRenderers(GameObject* go, bool shown) {
    if (!go) return;
    for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>(true)) r->set_enabled(shown);
}

void CarItem::Start() { ShowRenderers(breakState.get(), false); }

void CarItem::OnWheelHitEnter() { ++hitCount; }

// A count, not a flag: with two wheels on, one leaving gives 1 and the timer keeps running.
void CarItem::OnWheelHitExit() { --hitCount; }

void CarItem::Update() {
    if (hasbreak || hitCount <= 0) return;
    // Not refilled when the wheels leave: with the default 0.5, two contacts of 0.3 s each break
    // the car.
    keepTime -= Time::deltaTime();
    if (keepTime < 0) Break();
}

void CarItem::Break() {
    hasbreak = true;
    Vector3 s = transform()->localScale();
    // Only z is replaced; x and y keep the car's own scale.
    s.z = kCrushedScaleZ;
    transform()->set_localScale(s);
    ShowRenderers(breakState.get(), true);
    ShowRenderers(normalState.get(), false);
    if (GameObject* crushed = breakState.get())
        crushed->transform()->Rotate(Vector3(0, static_cast<float>(Random::Range(-20, 20)), 0));
    SoundSetting::PlaySound(kBreakSound, transform());
    if (ParticleSystem* p = par.get()) p->Play();
    StuntDetector::Report(kEventName, gameObject(), 1);
}
