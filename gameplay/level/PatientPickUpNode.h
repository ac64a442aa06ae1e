#pragma once
// What the patient pick-up steps share (the ambulance's and the helicopter's): the scene of the
// accident, where the patient lies, the bystander's and the patient's animators, and the
// bystanders' pose, which travels as extra data. Each step adds its own zone and pick-up flag.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/level/MissionNode.h"

class PatientPickUpNode : public MissionNode {
    PR_TYPE(PatientPickUpNode, MissionNode)
public:
    engine::Handle<engine::GameObject> helpPeople;  // the bystanders at the scene
    engine::Handle<engine::Transform> patientpos;   // where the patient lies
    engine::Handle<engine::Animator> helpanim;      // the bystander at the patient's side
    engine::Handle<engine::Animator> helpanim2;     // the placeholder patient, then the patient drawn
    // World pose for helpPeople, applied when isMovePos.
    float pos_x = 0, pos_y = 0, pos_z = 0;
    float angle_x = 0, angle_y = 0, angle_z = 0;
    bool isMovePos = false;

    void GetExData() override;
    // The template's placeholder patient goes: the real one is drawn when the step starts.
    void MissionInit() override;
    // The scene is over: the bystanders leave and the patient's place is forgotten.
    void DestoryHelpPeople();

protected:
    // Moves the bystanders to the level's pose when it gives one; says whether it moved them.
    bool PlaceHelpPeople();
    // Draws a patient from the vehicle changer's pool; helpanim2 becomes its animator.
    engine::GameObject* DrawPatient();
    // Shows the bystander and plays its animation.
    void PlayBystander(const char* animation);
    // The shared parts, then the step's zone and bystander animator.
    std::string MissingParts(bool hasZone, bool hasBystander) const;
};
