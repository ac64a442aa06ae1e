/*
 * Picks one of three animation states from the sign of the steering axis each frame, zero meaning
 * idle, and does nothing while no animator is set.
 */
#include "gameplay/vehicles/DriverMan.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/CrossPlatformInputManager.h"

using namespace engine;

PR_REGISTER(DriverMan) { type.Field("animator", &DriverMan::animator); }

void DriverMan::Update() {
    Animator* a = animator.get();
    if (!a) return;
    const float h = CrossPlatformInputManager::GetAxis("Horizontal");
    const char* state = h > 0 ? kTurnRight : h < 0 ? kTurnLeft : kIdle;
    if (a->GetCurrentAnimatorStateInfo(0).IsName(state)) return;
    a->CrossFadeInFixedTime(state, kFade, 0);
}
