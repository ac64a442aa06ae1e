#include "gameplay/world/FirePoint.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

using namespace engine;

PR_REGISTER(FirePoint) {
    type.Field("hp", &FirePoint::hp);
    type.Field("par", &FirePoint::par);
    type.Field("hasOver", &FirePoint::hasOver);
}

void FirePoint::Start() { AudioManager::PlaySound3DFollowTransform(kFireSound, transform()); }

void FirePoint::OnTriggerEnter(Collider* other) {
    if (other) OnTouched();
}

void FirePoint::OnTouched() {
    if (hasOver || hp >= 0) return;
    if (ParticleSystem* flames = par.get()) flames->Stop();
    hasOver = true;
    AudioManager::StopAllSoundsOfTransform(transform());
}
