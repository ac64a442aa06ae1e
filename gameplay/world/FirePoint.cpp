/*
 * Takes water hits until the fire is out, then tells the level script above it. A static
 * initializer also registers a finder, so other code can list the fires without knowing this
 * class.
 */
#include "gameplay/world/FirePoint.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"
#include "framework/ports/FirePointFinder.h"
#include "gameplay/vehicles/HelicopterCtrl.h"
#include "gameplay/vehicles/WaterVolume.h"
#include "gameplay/world/FHLevelDeal.h"

using namespace engine;

PR_REGISTER(FirePoint) {
    type.Field("hp", &FirePoint::hp);
    type.Field("par", &FirePoint::par);
    type.Field("hasOver", &FirePoint::hasOver);
}

namespace {
// The helicopter's equipment finds the fires through the port.
const bool kFinderRegistered = [] {
    FirePointFinder::Register([] {
        std::vector<Transform*> all;
        // Passing true lists fires on inactive objects too.
        for (FirePoint* f : FindObjectsOfType<FirePoint>(true)) all.push_back(f->transform());
        return all;
    });
    return true;
}();
}  // namespace

void FirePoint::Start() {
    AudioManager::PlaySound3DFollowTransform(kFireSound, transform());
    // A fire made after the helicopter (a free-ride task) joins its list.
    HelicopterCtrl::RefreshAllFirePoints();
}

void FirePoint::OnTriggerEnter(Collider* other) {
    // The collider may sit on a child of the water volume, so the parents are searched as well.
    if (other) OnTouched(other->GetComponentInParent<WaterVolume>() != nullptr);
}

void FirePoint::OnTouched(bool isWater) {
    if (hasOver || !isWater) return;
    hp -= 1;
    // Zero still burns: a fire starting at hp 0 goes out on its first hit, which takes it to -1.
    if (hp >= 0) return;
    if (ParticleSystem* flames = par.get()) flames->Stop();
    hasOver = true;
    AudioManager::StopAllSoundsOfTransform(transform());
    if (FHLevelDeal* level = GetComponentInParent<FHLevelDeal>()) level->FinishOneMission();
}
