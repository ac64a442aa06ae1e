/*
 * Sprays a fire from the moment the helicopter is in place until the fire point reports that it is
 * over. ParkOK starts the move into place, ChangePosisionOver opens the spray, and Update checks
 * the fire each frame, then closes the spray, unlocks and completes. The helicopter controller is
 * kept from MissionStart or, failing that, from ParkOK, so the same one is used to open and close
 * the water.
 */
#include "gameplay/level/Task_PutOutFire.h"

#include "engine/core/FieldCodec.h"
#include "gameplay/vehicles/HelicopterCtrl.h"

using namespace engine;

PR_REGISTER(Task_PutOutFire) {
    type.Field("firePoint", &Task_PutOutFire::firePoint);
    type.Field("personPositionx", &Task_PutOutFire::personPositionx);
    type.Field("personPositiony", &Task_PutOutFire::personPositiony);
    type.Field("personPositionz", &Task_PutOutFire::personPositionz);
    type.Field("helicopterCtrl", &Task_PutOutFire::helicopterCtrl);
    type.Method("SavePosition", &Task_PutOutFire::SavePosition);
}

void Task_PutOutFire::GetExData() {
    HelicopterTaskNode::GetExData();
    RegisterValue(personPositionx, "personPositionx");
    RegisterValue(personPositiony, "personPositiony");
    RegisterValue(personPositionz, "personPositionz");
}

std::string Task_PutOutFire::MissingRefs() const {
    std::string missing = HelicopterTaskNode::MissingRefs();
    if (!firePoint) missing += missing.empty() ? "firePoint" : ", firePoint";
    return missing;
}

// Stores the fire's place in the floats that GetExData registers; without a fire point they keep
// their values.
void Task_PutOutFire::SavePosition() {
    if (FirePoint* fire = firePoint.get()) {
        Vector3 p = fire->transform()->position();
        personPositionx = p.x, personPositiony = p.y, personPositionz = p.z;
    }
}

void Task_PutOutFire::MissionStart() {
    HelicopterTaskNode::MissionStart();
    helicopterCtrl = UserHelicopterCtrl();
}

void Task_PutOutFire::ParkOK(GameObject* probe) {
    // The helicopter that arrived sprays: a task started just before a switch to the helicopter
    // met the car as the player's vehicle.
    if (!helicopterCtrl) helicopterCtrl = UserHelicopterCtrl();
    HelicopterTaskNode::ParkOK(probe);
    JustBody();
    ChangePosision(1, true);
}

// The spray opened here has no timer of its own; Update closes it once the fire is out.
void Task_PutOutFire::ChangePosisionOver() {
    spraying_ = true;
    if (HelicopterCtrl* ctrl = helicopterCtrl.get()) ctrl->OpenWater();
}

void Task_PutOutFire::Update() {
    HelicopterTaskNode::Update();
    if (!isActive || !arrived_) return;
    FirePoint* fire = firePoint.get();
    // Only a fire that still exists and has not ended keeps the task waiting.
    if (fire && !fire->hasOver) return;
    // A fire destroyed meanwhile counts as out: nothing is left to spray.
    arrived_ = false;
    if (HelicopterCtrl* ctrl = helicopterCtrl.get()) ctrl->CloseWater();
    spraying_ = false;
    Unlock();
    MissionComplete();
}
