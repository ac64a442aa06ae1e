#pragma once
// The ambulance pick-up step: drive to a patient lying on the ground; the stretcher cut-scene then
// takes the patient on board. For now only its settings: the level rule counts these steps as the
// level's patients, and the bystander pose travels as extra data. The pick-up itself plays like a
// plain step.
#include "gameplay/level/PatientPickUpNode.h"
#include "gameplay/world/ParkCarArea.h"

class ParkHelpNode1 : public PatientPickUpNode {
    PR_TYPE(ParkHelpNode1, PatientPickUpNode)
public:
    engine::Handle<ParkCarArea> parckAre;  // the zone next to the patient
    bool isAnim = false;                   // the pick-up has begun
};
