/*
 * Carries the parts of a patient pick-up that do not depend on the vehicle. Initialisation removes
 * the placeholder patient, so helpanim2 stays empty until DrawPatient points it at the animator of
 * a patient taken from the vehicle changer. Derived steps call the protected helpers from their
 * own init and start. DestoryHelpPeople is registered by name, which lets a step invoke it after a
 * delay.
 */
#include "gameplay/level/PatientPickUpNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/math/Quaternion.h"
#include "gameplay/vehicles/DriveCarChange.h"

using namespace engine;

// Joins the names of the absent parts with commas; an empty result means that nothing is missing.
// Without a zone and a patientpos it gives "parckAre, patientpos".
std::string PatientPickUpNode::MissingParts(bool hasZone, bool hasBystander) const {
    std::string missing;
    auto need = [&](bool present, const char* name) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    need(hasZone, "parckAre");
    need(static_cast<bool>(helpPeople), "helpPeople");
    need(static_cast<bool>(patientpos), "patientpos");
    need(hasBystander, "helpanim (the bystander's animator)");
    return missing;
}

PR_REGISTER(PatientPickUpNode) {
    type.Field("helpPeople", &PatientPickUpNode::helpPeople);
    type.Field("patientpos", &PatientPickUpNode::patientpos);
    type.Field("pos_x", &PatientPickUpNode::pos_x);
    type.Field("pos_y", &PatientPickUpNode::pos_y);
    type.Field("pos_z", &PatientPickUpNode::pos_z);
    type.Field("angle_x", &PatientPickUpNode::angle_x);
    type.Field("angle_y", &PatientPickUpNode::angle_y);
    type.Field("angle_z", &PatientPickUpNode::angle_z);
    type.Field("isMovePos", &PatientPickUpNode::isMovePos);
    type.Field("helpanim", &PatientPickUpNode::helpanim);
    type.Field("helpanim2", &PatientPickUpNode::helpanim2);
    type.Method("DestoryHelpPeople", &PatientPickUpNode::DestoryHelpPeople);
}

void PatientPickUpNode::GetExData() {
    MissionNode::GetExData();
    RegisterValue(isMovePos, "isMovePos");
    RegisterValue(pos_x, "pos_x");
    RegisterValue(pos_y, "pos_y");
    RegisterValue(pos_z, "pos_z");
    RegisterValue(angle_x, "angle_x");
    RegisterValue(angle_y, "angle_y");
    RegisterValue(angle_z, "angle_z");
}

void PatientPickUpNode::MissionInit() {
    MissionNode::MissionInit();
    if (Animator* placeholder = helpanim2.get()) Destroy(placeholder->gameObject());
    // Cleared at once, so that nothing reaches the destroyed placeholder through helpanim2 before
    // a patient is drawn.
    helpanim2 = nullptr;
}

bool PatientPickUpNode::PlaceHelpPeople() {
    GameObject* people = helpPeople.get();
    // The pose fields default to zero, so without this flag a level that gives no pose would send
    // the bystanders to the world origin.
    if (!isMovePos || !people) return false;
    people->transform()->SetPositionAndRotation(Vector3(pos_x, pos_y, pos_z), Quaternion::Euler(angle_x, angle_y, angle_z));
    return true;
}

GameObject* PatientPickUpNode::DrawPatient() {
    DriveCarChange* change = DriveCarChange::single();
    GameObject* patient = change ? change->GetRandomPatient() : nullptr;
    // Overwritten even when no patient is drawn. A patient without an Animator is still returned,
    // so callers must test the object and helpanim2 separately.
    helpanim2 = patient ? patient->GetComponent<Animator>() : nullptr;
    return patient;
}

void PatientPickUpNode::PlayBystander(const char* animation) {
    Animator* bystander = helpanim.get();
    if (!bystander) return;
    bystander->gameObject()->SetActive(true);
    bystander->Play(animation);
}

void PatientPickUpNode::DestoryHelpPeople() {
    patientpos = nullptr;
    if (GameObject* people = helpPeople.get()) Destroy(people);
}
