#pragma once
// What the patient pick-up steps share (the ambulance's and the helicopter's): the scene of the
// accident, where the patient lies, and the bystanders' pose, which travels as extra data. Each
// step adds its own zone and pick-up flag.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/level/MissionNode.h"

class PatientPickUpNode : public MissionNode {
    PR_TYPE(PatientPickUpNode, MissionNode)
public:
    engine::Handle<engine::GameObject> helpPeople;  // the bystanders at the scene
    engine::Handle<engine::Transform> patientpos;   // where the patient lies
    // World pose for helpPeople, applied when isMovePos.
    float pos_x = 0, pos_y = 0, pos_z = 0;
    float angle_x = 0, angle_y = 0, angle_z = 0;
    bool isMovePos = false;

    void GetExData() override;

protected:
    // The shared parts, then the step's zone and bystander animator.
    std::string MissingParts(bool hasZone, bool hasBystander) const;
};
