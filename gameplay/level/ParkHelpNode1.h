#pragma once
// The ambulance pick-up step: drive to a patient lying on the ground; the stretcher cut-scene then
// takes the patient on board. For now only its settings: the level rule counts these steps as the
// level's patients, and the bystander pose travels as extra data. The pick-up itself plays like a
// plain step.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/world/ParkCarArea.h"

class ParkHelpNode1 : public MissionNode {
    PR_TYPE(ParkHelpNode1, MissionNode)
public:
    engine::Handle<ParkCarArea> parckAre;           // the zone next to the patient
    engine::Handle<engine::GameObject> helpPeople;  // the bystanders at the scene
    engine::Handle<engine::Transform> patientpos;   // where the patient lies
    // World pose for helpPeople, applied at the start when isMovePos.
    float pos_x = 0, pos_y = 0, pos_z = 0;
    float angle_x = 0, angle_y = 0, angle_z = 0;
    bool isMovePos = false;
    bool isAnim = false;  // the pick-up has begun

    void GetExData() override;
};
