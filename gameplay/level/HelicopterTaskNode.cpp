/*
 * Carries a helicopter step from hidden markers to arrival and completion. MissionStart lists the
 * step as a target, Update polls the zone, and the first success leads through ParkOK to
 * LockForAction. JustBody, ChangePosision and Unlock are building blocks for the derived tasks,
 * which supply the action itself. The vehicle is looked up through the level rule at each use, so
 * an absent rule, car or part simply skips the work that needs it.
 */
#include "gameplay/level/HelicopterTaskNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformShortcuts.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/level/InGameMission.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/HelicopterCtrl.h"
#include "gameplay/vehicles/HookAnimation.h"

using namespace engine;

PR_REGISTER(HelicopterTaskNode) {
    type.Field("cameraName", &HelicopterTaskNode::cameraName);
    type.Field("parkArea", &HelicopterTaskNode::parkArea);
    type.Field("view", &HelicopterTaskNode::view);
    type.Field("doOnce", &HelicopterTaskNode::doOnce);
    type.Method("ChangePosisionOver", &HelicopterTaskNode::ChangePosisionOver);
}

GameObject* HelicopterTaskNode::UserCar() {
    CarParkGameRule* rule = CarParkGameRule::single.get();
    return rule ? rule->userCar.get() : nullptr;
}
Helicopter* HelicopterTaskNode::UserHelicopter() {
    GameObject* car = UserCar();
    return car ? car->GetComponent<Helicopter>() : nullptr;
}
HelicopterCtrl* HelicopterTaskNode::UserHelicopterCtrl() {
    GameObject* car = UserCar();
    return car ? car->GetComponent<HelicopterCtrl>() : nullptr;
}
HookAnimation* HelicopterTaskNode::UserHook() {
    HelicopterCtrl* ctrl = UserHelicopterCtrl();
    GameObject* hook = ctrl ? ctrl->hook.get() : nullptr;
    if (!hook) return nullptr;
    HookAnimation* h = hook->GetComponent<HookAnimation>();
    // The component may sit on the hook object itself or somewhere below it; the object itself is
    // tried first.
    return h ? h : hook->GetComponentInChildren<HookAnimation>(true);
}

std::string HelicopterTaskNode::MissingRefs() const { return parkArea ? "" : "parkArea"; }

std::string HelicopterTaskNode::MissingTemplateParts() const { return MissingRefs(); }

void HelicopterTaskNode::ShowMarkers(bool show) {
    // The zone is switched for each kind of step. A step without markers stops after it and leaves
    // its `view` objects untouched.
    if (ParkArea* zone = parkArea.get()) zone->gameObject()->SetActive(show);
    if (!hasMarkers()) return;
    for (auto& marker : view)
        if (marker) marker->SetActive(show);
}

void HelicopterTaskNode::MissionInit() {
    MissionNode::MissionInit();
    ShowMarkers(false);
}

void HelicopterTaskNode::MissionStart() {
    // Listed before the base class starts the step, so the target is already there for whatever
    // that start sets off.
    if (CarParkGameRule* rule = CarParkGameRule::single.get())
        if (InGameMission* mission = rule->ingameMission.get()) mission->mainTarget.push_back(transform());
    MissionNode::MissionStart();
    ShowMarkers(true);
}

void HelicopterTaskNode::Update() {
    if (!isActive || !doOnce) return;
    ParkArea* zone = parkArea.get();
    if (!zone || !zone->succeed) return;
    // Cleared before ParkOK, because the step stays active during the action and later frames
    // would otherwise take the arrival again.
    doOnce = false;
    // Null when the zone has no centre or the centre no target; an override of ParkOK must
    // therefore accept a null probe.
    Transform* probe = zone->center ? zone->center->target.get() : nullptr;
    zone->gameObject()->SetActive(false);
    ParkOK(probe ? probe->gameObject() : nullptr);
}

// The base version only notes the arrival and locks; the probe is there for overrides.
void HelicopterTaskNode::ParkOK(GameObject*) {
    arrived_ = true;
    LockForAction();
}

void HelicopterTaskNode::LockForAction() {
    if (Helicopter* heli = UserHelicopter()) heli->isCanUse = false;
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) {
        rule->decreaseTime = false;
        rule->ChangeCameraTo(cameraName);
    }
}

// Undoes the lock and restarts the clock but leaves the camera alone; MissionComplete switches
// that back.
void HelicopterTaskNode::Unlock() {
    if (Helicopter* heli = UserHelicopter()) heli->isCanUse = true;
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) rule->decreaseTime = true;
}

// Zeroes the body's offset and tilt inside the helicopter, then the helicopter's own local
// rotation. That includes its heading: a machine turned 90 degrees about the vertical ends at 0.
void HelicopterTaskNode::JustBody() {
    Helicopter* heli = UserHelicopter();
    if (!heli) return;
    if (Transform* body = heli->body.get()) {
        body->set_localEulerAngles(Vector3(0, 0, 0));
        body->set_localPosition(Vector3(0, 0, 0));
    }
    heli->transform()->set_localEulerAngles(Vector3(0, 0, 0));
}

void HelicopterTaskNode::ChangePosision(float seconds, bool thenOver) {
    GameObject* car = UserCar();
    ParkArea* zone = parkArea.get();
    Transform* stop = zone ? zone->bestStopPosition.get() : nullptr;
    if (!car || !stop) {
        // With nothing to move or nowhere to go, the task continues at once; waiting for a tween
        // that never starts would leave it stuck.
        if (thenOver) ChangePosisionOver();
        return;
    }
    // Leftover speed would keep pushing the body while the tween moves it.
    if (auto* rb = car->GetComponent<Rigidbody>()) rb->set_velocity(Vector3(0, 0, 0));
    Tween* tween = DOLocalMove(car->transform(), stop->position(), seconds);
    if (thenOver) {
        // The tween may outlive the task, so it holds a handle and does nothing once the task is
        // gone.
        Handle<HelicopterTaskNode> self = this;
        tween->OnComplete([self] {
            if (HelicopterTaskNode* task = self.get()) task->ChangePosisionOver();
        });
    }
}

void HelicopterTaskNode::MissionComplete() {
    if (CarParkGameRule* rule = CarParkGameRule::single.get()) {
        if (InGameMission* mission = rule->ingameMission.get()) {
            auto& targets = mission->mainTarget;
            // Removes each entry for this step, not just the first. erase returns the entry after
            // the removed one, so none is skipped when two stand side by side.
            for (auto it = targets.begin(); it != targets.end();)
                it = it->get() == transform() ? targets.erase(it) : it + 1;
        }
        // Steps without markers do not switch the view back here.
        if (hasMarkers()) rule->ChangeCameraBack();
    }
    // Frees the controls even if the action never called Unlock. The clock is not restarted here,
    // so an action that locked must still call Unlock for that.
    if (hasMarkers())
        if (Helicopter* heli = UserHelicopter()) heli->isCanUse = true;
    ShowMarkers(false);
    // Comes last, so the target, view, controls and markers are settled before the base class
    // handles the completion.
    MissionNode::MissionComplete();
}
