/*
 * Completes in two phases: parking successfully in the zone makes `MissionComplete` begin the
 * pick-up animation, and `EndHelp` later finishes the step and moves the mission on. Between the
 * two the step is still active, and `isAnim` marks that the pick-up has begun. A vehicle that
 * cannot play the animation finishes the step at once.
 */
#include "gameplay/level/ParkHelpNode1.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/vehicle/CarController.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/DriveCarChange.h"

using namespace engine;

PR_REGISTER(ParkHelpNode1) {
    type.Field("parckAre", &ParkHelpNode1::parckAre);
    type.Field("isAnim", &ParkHelpNode1::isAnim);
    type.Method("EndHelp", &ParkHelpNode1::EndHelp);
}

void ParkHelpNode1::MissionInit() {
    PatientPickUpNode::MissionInit();
    if (Animator* bystander = helpanim.get()) bystander->gameObject()->SetActive(false);
    if (ParkCarArea* zone = parckAre.get()) zone->gameObject()->SetActive(false);
}

void ParkHelpNode1::MissionStart() {
    PlaceHelpPeople();
    GameObject* patient = DrawPatient();
    // The draw may yield no patient; the step then starts without one.
    if (patient) {
        patient->SetActive(true);
        if (Transform* pos = patientpos.get())
            patient->transform()->SetPositionAndRotation(pos->position(), pos->rotation());
    }
    MissionNode::MissionStart();
    if (ParkCarArea* zone = parckAre.get()) {
        transform()->set_position(zone->transform()->position());
        zone->gameObject()->SetActive(true);
    }
    PlayBystander("CPRChest");
    if (Animator* lying = helpanim2.get()) lying->Play("BenchLieDown");
}

void ParkHelpNode1::Update() {
    // `isActive` stays true during the pick-up, so without `isAnim` each update would begin it
    // again and count another patient.
    if (!isActive || isAnim) return;
    ParkCarArea* zone = parckAre.get();
    if (zone && zone->succeed) MissionComplete();
}

void ParkHelpNode1::MissionComplete() {
    isAnim = true;
    DriveCarChange* change = DriveCarChange::single();
    CarController* car = change ? change->userCar.get() : nullptr;
    // The driver loses control for the pick-up; this method gives it back only in the branch
    // without a `CarComponent`.
    if (car) car->canControl = false;
    // The patient is counted when the pick-up begins, not when `EndHelp` arrives.
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->ChangePaitentsNum(1);
    if (ParkCarArea* zone = parckAre.get()) zone->gameObject()->SetActive(false);
    CarComponent* effects = car ? car->GetComponent<CarComponent>() : nullptr;
    if (effects) {
        effects->PlayDoctorAnim(this);
    } else {
        // Nothing would ever call EndHelp: the level would wait for ever.
        Log::Error(nodeName + ": the vehicle " + (car ? car->gameObject()->name() : std::string("(none)")) +
                       " has no CarComponent for the pick-up; the step completes at once",
                   gameObject());
        // Control returns before the base call, because that call may start the next step
        // immediately.
        if (car) car->canControl = true;
        MissionNode::MissionComplete();
    }
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->tryFixStopCarHelpBug();
    // The method is called by name after a delay, so renaming it means changing this string too.
    Invoke("DestoryHelpPeople", 0.5f);
}

// Calls the base version explicitly: the override would play the pick-up and count the patient
// again instead of finishing the step.
void ParkHelpNode1::EndHelp() { MissionNode::MissionComplete(); }
