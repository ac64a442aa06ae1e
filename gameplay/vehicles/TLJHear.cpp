/*
 * Eases nowangel toward the steering goal each frame and rebuilds the whole local rotation from
 * it.
 */
#include "gameplay/vehicles/TLJHear.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Mathf.h"

using namespace engine;

PR_REGISTER(TLJHear) { type.Field("nowangel", &TLJHear::nowangel); }

void TLJHear::Update() {
    const float goal = kTurn * CrossPlatformInputManager::GetAxis("Horizontal");
    // The step never overshoots: centre to full turn takes 10 / 50 = 0.2 s.
    nowangel = Mathf::MoveTowards(nowangel, goal, kSpeed * Time::deltaTime());
    transform()->set_localEulerAngles(Vector3(-90, nowangel, 0));
}
