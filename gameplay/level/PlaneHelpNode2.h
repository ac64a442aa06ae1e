#pragma once
// The helicopter pick-up step: fly to a patient; the ladder cut-scene then lifts the patient in.
// For now only its settings: the level rule counts these steps as the level's patients, and the
// bystander pose travels as extra data. The pick-up itself plays like a plain step.
#include "engine/math/Vector3.h"
#include "gameplay/level/PatientPickUpNode.h"
#include "gameplay/world/ParkArea.h"

class PlaneHelpNode2 : public PatientPickUpNode {
    PR_TYPE(PlaneHelpNode2, PatientPickUpNode)
public:
    engine::Handle<ParkArea> parckAre;  // the zone to hover or land in
    engine::Vector3 nowpos{0, 0, 0};    // the step's own world position
    bool isPlayAnim = false;            // the pick-up has begun
};
