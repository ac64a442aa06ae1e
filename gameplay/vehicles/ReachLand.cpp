/*
 * Places and plays dust below a flying helicopter, using a ray whose length is corrected by each
 * frame's result. Awake collects the particle systems under the dust root and stops them. Update
 * runs DustCheck while the state is Fly and stops the dust once after it ends; doStop is the flag
 * for that single stop and is set again on each flying frame.
 */
#include "gameplay/vehicles/ReachLand.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "gameplay/vehicles/Helicopter.h"

using namespace engine;

PR_REGISTER(ReachLand) {
    type.Field("ray", &ReachLand::ray);
    type.Field("rayDistance", &ReachLand::rayDistance);
    type.Field("groundLayer", &ReachLand::groundLayer);
    type.Field("particleSystem", &ReachLand::particleSystem);
    type.Field("particalpPosition", &ReachLand::particalpPosition);
    type.Field("doStop", &ReachLand::doStop);
}

void ReachLand::Awake() {
    allParticleSystem.clear();
    // Without a dust root the list stays empty, and PlayAll and StopAll do nothing.
    if (ParticleSystem* root = particleSystem.get())
        for (ParticleSystem* ps : root->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            allParticleSystem.emplace_back(ps);
    StopAll();
}

void ReachLand::PlayAll() {
    for (auto& ps : allParticleSystem)
        if (ps) ps->Play();
}

void ReachLand::StopAll() {
    for (auto& ps : allParticleSystem)
        if (ps) ps->Stop();
}

void ReachLand::Update() {
    Helicopter* heli = GetComponent<Helicopter>();
    if (heli && heli->state == HelicoperState::Fly) {
        DustCheck();
        doStop = true;
    } else if (doStop) {
        if (ParticleSystem* root = particleSystem.get()) root->StopWithChildren();
        StopAll();
        doStop = false;
    }
}

void ReachLand::DustCheck() {
    Transform* origin = ray.get();
    if (!origin) return;
    const Vector3 from = origin->position();
    // A hit shortens the probe and a miss lengthens it. With the ground 3 units away, the length
    // climbs to about 3 and then steps back and forth across it.
    if (Physics::Raycast(from, origin->forward(), rayDistance, groundLayer, QueryTriggerInteraction::Ignore)) {
        // Uses the length before it is shortened: from y 10 with a length of 3 the dust goes to y
        // 8, one unit above the probe's end at 7.
        particalpPosition = Vector3(from.x, from.y - rayDistance + 1, from.z);
        if (rayDistance > 0) rayDistance -= kHuntStep;
        if (ParticleSystem* root = particleSystem.get()) root->transform()->set_position(particalpPosition);
        PlayAll();
    } else {
        // The limit is tested before the step, so the length can end slightly above kLongest.
        if (rayDistance <= kLongest) rayDistance += kHuntStep;
        StopAll();
    }
}
