/*
 * Carries out one of two hook jobs, chosen by isLoading: hanging a load on the helicopter's hook
 * or dropping the one already there. A pick-up creates its load in MissionStart; a drop creates
 * nothing and later takes whatever the hook holds. From ParkOK both jobs go through the move into
 * place to ChangePosisionOver, which splits them into DoHook or DoThrow, and both meet again in
 * DelayComplete. The steps are chained by name through Invoke, so the strings used there and the
 * names registered below have to change together.
 */
#include "gameplay/level/Task_MoveObjs.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "gameplay/level/HangObj.h"
#include "gameplay/vehicles/HelicopterCtrl.h"
#include "gameplay/vehicles/HookAnimation.h"

using namespace engine;

PR_REGISTER(Task_MoveObjs) {
    type.Field("personPositionx", &Task_MoveObjs::personPositionx);
    type.Field("personPositiony", &Task_MoveObjs::personPositiony);
    type.Field("personPositionz", &Task_MoveObjs::personPositionz);
    type.Field("objTransform", &Task_MoveObjs::objTransform);
    type.Field("hangObj", &Task_MoveObjs::hangObj);
    type.Field("objNumber", &Task_MoveObjs::objNumber);
    type.Field("objInstance", &Task_MoveObjs::objInstance);
    type.Field("isLoading", &Task_MoveObjs::isLoading);
    type.Field("helicopterCtrl", &Task_MoveObjs::helicopterCtrl);
    type.Method("DoHook", &Task_MoveObjs::DoHook);
    type.Method("DoThrow", &Task_MoveObjs::DoThrow);
    type.Method("DelayComplete", &Task_MoveObjs::DelayComplete);
    type.Method("SavePosition", &Task_MoveObjs::SavePosition);
}

void Task_MoveObjs::GetExData() {
    HelicopterTaskNode::GetExData();
    RegisterValue(personPositionx, "personPositionx");
    RegisterValue(personPositiony, "personPositiony");
    RegisterValue(personPositionz, "personPositionz");
    RegisterValue(objNumber, "objNumber");
}

// Only a pick-up needs objTransform, as the place where its load appears, so a drop task without
// one is not reported. The comma is added only when the base has already listed something.
std::string Task_MoveObjs::MissingRefs() const {
    std::string missing = HelicopterTaskNode::MissingRefs();
    if (isLoading && !objTransform) missing += missing.empty() ? "objTransform" : ", objTransform";
    return missing;
}

// Copies the load's place into the three floats that GetExData registers. Without objTransform the
// earlier values stay as they are.
void Task_MoveObjs::SavePosition() {
    if (Transform* t = objTransform.get()) {
        Vector3 p = t->position();
        personPositionx = p.x, personPositiony = p.y, personPositionz = p.z;
    }
}

void Task_MoveObjs::MissionStart() {
    HelicopterTaskNode::MissionStart();
    helicopterCtrl = UserHelicopterCtrl();
    if (isLoading) CreatObj();
}

void Task_MoveObjs::CreatObj() {
    // With three entries in hangObj, objNumber 0 to 2 is accepted, while -1, 3 or an empty entry
    // is logged. In that case objInstance is not set here, and DoHook still lets the task finish.
    if (objNumber < 0 || objNumber >= static_cast<int>(hangObj.size()) || !hangObj[objNumber]) {
        Log::Error(nodeName + ": objNumber " + std::to_string(objNumber) + " names no load of " +
                       std::to_string(hangObj.size()) + "; the task runs without one",
                   gameObject());
        return;
    }
    // Without objTransform the load appears at the task's own position.
    Transform* at = objTransform.get();
    objInstance = Instantiate(hangObj[objNumber], at ? at->position() : transform()->position(), Quaternion::identity());
}

void Task_MoveObjs::ParkOK(GameObject* probe) {
    HelicopterTaskNode::ParkOK(probe);
    JustBody();
    ChangePosision(1, true);
}

void Task_MoveObjs::ChangePosisionOver() {
    if (isLoading) {
        // The hook is shown as it goes down: a load hung on a hidden hook would vanish with it.
        if (HookAnimation* hook = UserHook()) {
            hook->gameObject()->SetActive(true);
            hook->HookPlayDown();
        }
        Invoke("DoHook", kHookDelay);
    } else {
        Invoke("DoThrow", kThrowDelay);
    }
}

// A missing load or one without a HangObj does not stop the chain: completion is scheduled either
// way, so the mission cannot get stuck here.
void Task_MoveObjs::DoHook() {
    GameObject* load = objInstance.get();
    HangObj* hang = load ? load->GetComponent<HangObj>() : nullptr;
    if (hang) hang->SetHooked(UserHook());
    else if (load) Log::Error(nodeName + ": the load " + load->name() + " has no HangObj", gameObject());
    Invoke("DelayComplete", kCompleteDelay);
}

void Task_MoveObjs::DoThrow() {
    HookAnimation* hook = UserHook();
    // The load comes from the hook, not from objInstance, because a drop task never runs CreatObj.
    GameObject* load = hook ? hook->HookedObj.get() : nullptr;
    HangObj* hang = load ? load->GetComponent<HangObj>() : nullptr;
    if (hang) {
        hang->SetUnHooked(hook);
    } else {
        Log::Error(nodeName + ": nothing on the hook to drop; the task completes", gameObject());
    }
    // The hook is raised even when it carried nothing, and completion follows in every case.
    if (hook) {
        hook->gameObject()->SetActive(true);
        hook->HookPlayUp();
    }
    Invoke("DelayComplete", kCompleteDelay);
}

void Task_MoveObjs::DelayComplete() {
    arrived_ = false;
    Unlock();
    MissionComplete();
}
