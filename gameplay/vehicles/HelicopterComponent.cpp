/*
 * Runs the ladder rescue as a chain of delayed steps. PlayHelpAnim remembers the mission step and
 * starts a black screen, whose callback LadderShow sets up the scene; 3 s later LadderEnd starts a
 * second black screen, and its callback LadderBack undoes the set-up and reports to the step.
 * nowtask and shownPatient_ carry the step and the visible figure from one call to the next.
 */
#include "gameplay/vehicles/HelicopterComponent.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "framework/ports/LevelRulePort.h"
#include "framework/shell/BlackScreen.h"
#include "framework/uikit/UITween.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/Helicopter.h"

using namespace engine;

PR_REGISTER(HelicopterComponent) {
    type.Field("Ladderanim", &HelicopterComponent::Ladderanim);
    type.Field("doctor", &HelicopterComponent::doctor);
    type.Field("patients", &HelicopterComponent::patients);
    type.Method("LadderEnd", &HelicopterComponent::LadderEnd);
}

void HelicopterComponent::Awake() {
    if (Animator* ladder = Ladderanim.get()) ladder->gameObject()->SetActive(false);
}

void HelicopterComponent::PlayHelpAnim(MonoBehaviour* step) {
    nowtask = step;
    // The callback runs later, so it holds a handle instead of a bare pointer; if the component is
    // gone by then, nothing is run.
    Handle<HelicopterComponent> self(this);
    BlackScreen::PlayBlack([self] { if (HelicopterComponent* c = self.get()) c->LadderShow(); }, 1.0f, this);
}

void HelicopterComponent::LadderShow() {
    UITween::SetTweenTarget("MapHideAnim");
    if (Animator* ladder = Ladderanim.get()) {
        ladder->gameObject()->SetActive(true);
        ladder->set_speed(0.25f);
        ladder->Play("LadderAnimation_Up");
    }
    if (GameObject* d = doctor.get()) d->SetActive(true);
    DriveCarChange* change = DriveCarChange::single();
    shownPatient_ = nullptr;
    // The pool's index picks the figure here: a drawn patient 2 shows patients[2]. With no patient
    // drawn no figure is shown, and no error is logged.
    const int index = change ? change->NowPeopleIndex : -1;
    if (change && change->NowPeople) {
        // The figure list and the pool must match entry for entry; a short list shows no figure.
        if (index >= 0 && index < static_cast<int>(patients.size()) && patients[index])
            shownPatient_ = patients[index];
        else
            Log::Error("HelicopterComponent: no patient figure " + std::to_string(index) + " of " +
                           std::to_string(patients.size()) + " on " + gameObject()->name(),
                       this);
    }
    if (GameObject* p = shownPatient_.get()) p->SetActive(true);
    if (auto* heli = GetComponent<Helicopter>()) {
        // With control off, Helicopter::FixedUpdate just steadies the body, and gravity is off in
        // flight, so clearing both velocities leaves it hovering for the scene.
        heli->isCanUse = false;
        if (Rigidbody* body = heli->rigibody.get()) {
            body->set_velocity(Vector3::zero());
            body->set_angularVelocity(Vector3::zero());
        }
    }
    if (change) change->UIShowOrHide(DriveType::plane, false);
    if (LevelRulePort* rule = LevelRulePort::Current()) rule->ChangeCameraTo("CameraCart");
    GameObject* shown = shownPatient_.get();
    Log::Info("Ladder lift: " + (shown ? shown->name() : std::string("no figure")) + " under " + gameObject()->name(),
              this);
    Invoke("LadderEnd", 3.0f);
}

void HelicopterComponent::LadderEnd() {
    Handle<HelicopterComponent> self(this);
    BlackScreen::PlayBlack([self] { if (HelicopterComponent* c = self.get()) c->LadderBack(); }, 1.0f, this);
}

void HelicopterComponent::LadderBack() {
    if (GameObject* d = doctor.get()) d->SetActive(false);
    if (LevelRulePort* rule = LevelRulePort::Current()) rule->ResetCamera();
    if (auto* heli = GetComponent<Helicopter>()) heli->isCanUse = true;
    // Uses the remembered figure rather than the pool's index, which another draw may have changed
    // meanwhile.
    if (GameObject* p = shownPatient_.get()) p->SetActive(false);
    shownPatient_ = nullptr;
    if (DriveCarChange* change = DriveCarChange::single()) change->UIShowOrHide(DriveType::plane, true);
    if (Animator* ladder = Ladderanim.get()) ladder->gameObject()->SetActive(false);
    UITween::SetTweenShow("MapHideAnim");
    Log::Info("Ladder lift over: " + gameObject()->name() + " flies again", this);
    // The step is told after control, camera and panels are back. One that was destroyed meanwhile
    // gives null and is skipped.
    if (MonoBehaviour* step = nowtask.get()) step->SendMessage("EndComplete");
    nowtask = nullptr;
}
