/*
 * Keeps a list of the NPC cars inside the volume and passes requests to the traffic system.
 * Entering adds a car and leaving removes it; the player's volume asks for a new car only while
 * the list is empty, and the parking probe hands over this point's pose.
 */
#include "gameplay/world/CreatCarTrigger.h"

#include "engine/core/FieldCodec.h"
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "gameplay/world/EasyTrafficSystem.h"
#include "gameplay/world/NpcCar.h"
#include "gameplay/world/ParkTriger.h"

using namespace engine;

PR_REGISTER(CreatCarTrigger) {
    type.Field("rootSystem", &CreatCarTrigger::rootSystem);
    type.Field("target", &CreatCarTrigger::target);
    type.Field("occupyCars", &CreatCarTrigger::occupyCars);
}

void CreatCarTrigger::Start() {
    // A system already assigned is kept.
    if (!rootSystem) rootSystem = sceneSystem_.Find();
}

void CreatCarTrigger::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    if (go->layer() == LayerMask::NameToLayer(NpcCar::kLayerName)) {
        // Entering again, as a car with several colliders may, does not list it twice.
        if (std::none_of(occupyCars.begin(), occupyCars.end(), [&](const Handle<GameObject>& h) { return h.get() == go; }))
            occupyCars.push_back(go);
    }
    if (go->name() == NpcCar::kPlayerVolumeName) {
        // A car destroyed inside may never report leaving. Such entries are dropped before the
        // empty test, or they would block spawning here.
        std::erase_if(occupyCars, [](const Handle<GameObject>& h) { return !h || h->IsDestroyRequested(); });
        if (occupyCars.empty())
            if (EasyTrafficSystem* system = rootSystem.get()) system->CreatCar(this);
    }
    if (go->name() == ParkTriger::kProbeName)
        if (EasyTrafficSystem* system = rootSystem.get())
            system->FreashPoint(transform()->position(), transform()->eulerAngles());
}

void CreatCarTrigger::OnTriggerExit(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    std::erase_if(occupyCars, [&](const Handle<GameObject>& h) { return !h || h.get() == go; });
}
