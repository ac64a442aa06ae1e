#pragma once
// The helicopter pick-up step: fly to a patient; the ladder cut-scene then lifts the patient in.
// For now only its settings: the level rule counts these steps as the level's patients, and the
// bystander pose travels as extra data. The pick-up itself plays like a plain step.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/world/ParkArea.h"

class PlaneHelpNode2 : public MissionNode {
    PR_TYPE(PlaneHelpNode2, MissionNode)
public:
    engine::Handle<ParkArea> parckAre;              // the zone to hover or land in
    engine::Handle<engine::GameObject> helpPeople;  // the bystanders at the scene
    engine::Handle<engine::Transform> patientpos;   // where the patient lies
    float pos_x = 0, pos_y = 0, pos_z = 0;
    float angle_x = 0, angle_y = 0, angle_z = 0;
    bool isMovePos = false;
    engine::Vector3 nowpos{0, 0, 0};  // the step's own world position
    bool isPlayAnim = false;          // the pick-up has begun

    void GetExData() override;
};
