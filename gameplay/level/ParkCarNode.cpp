/*
 * Shows a parking zone only while the step runs and polls its `succeed` flag in `Update`.
 * `MissionInit` hides the zone, `MissionStart` moves the step onto it and shows it, and
 * `MissionComplete` hides it again.
 */
#include "gameplay/level/ParkCarNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

PR_REGISTER(ParkCarNode) {
    type.Field("parckAre", &ParkCarNode::parckAre);
}

void ParkCarNode::MissionInit() {
    MissionNode::MissionInit();
    if (ParkCarArea* zone = parckAre.get()) zone->gameObject()->SetActive(false);
    else Log::Error(nodeName + ": ParkCarNode has no zone; it can never complete", gameObject());
}

void ParkCarNode::MissionStart() {
    MissionNode::MissionStart();
    if (ParkCarArea* zone = parckAre.get()) {
        // The zone stays where it was placed, also when it hangs under this step.
        const Vector3 zonePosition = zone->transform()->position();
        const Quaternion zoneRotation = zone->transform()->rotation();
        // A zone under this step is dragged along: with the step at x 10 and the zone at 15,
        // moving the step to 15 puts the zone at 20, and the next line returns it to 15.
        transform()->set_position(zonePosition);
        zone->transform()->SetPositionAndRotation(zonePosition, zoneRotation);
        zone->gameObject()->SetActive(true);
    }
}

void ParkCarNode::Update() {
    // Without this check a zone that still reports success would complete the step again on later
    // updates.
    if (!isActive) return;
    ParkCarArea* zone = parckAre.get();
    if (zone && zone->succeed) MissionComplete();
}

void ParkCarNode::MissionComplete() {
    // Hidden before the base call, which may start a following step that shows the same zone.
    if (ParkCarArea* zone = parckAre.get()) zone->gameObject()->SetActive(false);
    MissionNode::MissionComplete();
}
