/*
 * Stops the smoke while its object moves faster than kMaxSpeed and restores it below that,
 * measuring speed from the distance covered between frames.
 */
#include "gameplay/vehicles/SmokePar.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"

using namespace engine;

PR_REGISTER(SmokePar) { type.Field("smoke", &SmokePar::smoke); }

void SmokePar::Awake() {
    lastPosition_ = transform()->position();
    // Kept because Update overwrites emissionRate with 0 and needs the normal value to return to.
    if (const ParticleSystem* s = smoke.get()) rate_ = s->emissionRate;
}

void SmokePar::Update() {
    const Vector3 now = transform()->position();
    const float dt = Time::deltaTime();
    const float moved = Vector3::Distance(now, lastPosition_);
    // Stored before the early return, so a move during a frozen frame does not count as speed in
    // the next one.
    lastPosition_ = now;
    if (dt <= 0) return;  // a frozen frame says nothing about speed
    if (ParticleSystem* s = smoke.get()) s->emissionRate = moved / dt > kMaxSpeed ? 0 : rate_;
}
