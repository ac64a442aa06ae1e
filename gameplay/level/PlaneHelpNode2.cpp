/*
 * Runs the helicopter's patient pick-up from hidden scene to completion. Initialisation poses and
 * hides the bystanders and the zone; the start draws a patient, lays it at patientpos and shows
 * everything. Update then watches the zone and calls MissionComplete, which here only begins the
 * pick-up when a cut-scene is available. The base completion follows later through EndComplete, or
 * at once when there is no cut-scene.
 */
#include "gameplay/level/PlaneHelpNode2.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/HelicopterComponent.h"

using namespace engine;

PR_REGISTER(PlaneHelpNode2) {
    type.Field("parckAre", &PlaneHelpNode2::parckAre);
    type.Field("nowpos", &PlaneHelpNode2::nowpos);
    type.Field("isPlayAnim", &PlaneHelpNode2::isPlayAnim);
    type.Method("EndComplete", &PlaneHelpNode2::EndComplete);
}

void PlaneHelpNode2::MissionInit() {
    PatientPickUpNode::MissionInit();
    // Remembered here and written back in MissionStart, so a move of the step between the two
    // calls is undone.
    nowpos = transform()->position();
    if (PlaceHelpPeople()) Log::Info(nodeName + ": MoveTargetPos", gameObject());
    if (GameObject* people = helpPeople.get()) people->SetActive(false);
    if (ParkArea* zone = parckAre.get()) zone->gameObject()->SetActive(false);
}

void PlaneHelpNode2::MissionStart() {
    GameObject* patient = DrawPatient();
    if (patient)
        if (Transform* pos = patientpos.get()) patient->transform()->set_position(pos->position());
    MissionNode::MissionStart();
    if (ParkArea* zone = parckAre.get()) zone->gameObject()->SetActive(true);
    transform()->set_position(nowpos);
    if (GameObject* people = helpPeople.get()) people->SetActive(true);
    PlayBystander("Gesture_Hand_up_look_around");
    // The patient is shown only after it has been placed, and before its lying animation is
    // requested.
    if (patient) patient->SetActive(true);
    if (Animator* lying = helpanim2.get()) lying->Play("BenchLieDown");
}

void PlaneHelpNode2::Update() {
    if (!isActive || isPlayAnim) return;
    ParkArea* zone = parckAre.get();
    if (zone && zone->succeed) {
        // Set before the call, because the zone may still report success in later frames and the
        // patient would be counted again.
        isPlayAnim = true;
        MissionComplete();
    }
}

void PlaneHelpNode2::MissionComplete() {
    DriveCarChange* change = DriveCarChange::single();
    Helicopter* heli = change ? change->userHelicopter.get() : nullptr;
    if (heli) heli->isCanUse = false;
    if (ParkArea* zone = parckAre.get()) zone->gameObject()->SetActive(false);
    if (Animator* lying = helpanim2.get()) lying->gameObject()->SetActive(false);
    HelicopterComponent* effects = heli ? heli->GetComponent<HelicopterComponent>() : nullptr;
    // Counted before the branch, so the patient is counted once with or without the cut-scene.
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->ChangePaitentsNum(1);
    if (effects) {
        effects->PlayHelpAnim(this);
    } else {
        // Nothing would ever call EndComplete: the level would wait for ever.
        Log::Error(nodeName + ": the vehicle " + (heli ? heli->gameObject()->name() : std::string("(none)")) +
                       " has no HelicopterComponent for the pick-up; the step completes at once",
                   gameObject());
        if (heli) heli->isCanUse = true;
        MissionNode::MissionComplete();
    }
    // The half second runs from the start of the pick-up, not from the end of the cut-scene.
    Invoke("DestoryHelpPeople", 0.5f);
}

// Calls the base version on purpose: the override in this class would count another patient and
// start the cut-scene again.
void PlaneHelpNode2::EndComplete() { MissionNode::MissionComplete(); }
