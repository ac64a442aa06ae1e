/*
 * Boards the waiting people one after another once the helicopter has arrived. ParkOK lowers the
 * ladder unless a landing is needed, looks up a walking path and sends the first person;
 * NextPeople then repeats by timer for the rest. Entry into the bus list follows that timer, while
 * the end of the task depends on people becoming inactive, which LateUpdate checks. Finish raises
 * the ladder, unlocks and completes.
 */
#include "gameplay/level/Task_LadderNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "gameplay/vehicles/HelicopterCtrl.h"
#include "gameplay/vehicles/LadderContro.h"
#include "gameplay/world/BusContainer.h"

using namespace engine;

PR_REGISTER(Task_LadderNode) {
    type.Field("needLand", &Task_LadderNode::needLand);
    type.Field("info", &Task_LadderNode::info);
    type.Method("NextPeople", &Task_LadderNode::NextPeople);
    type.Method("SavePosition", &Task_LadderNode::SavePosition);
    type.Method("ShowTip2_2", &Task_LadderNode::ShowTip2_2);
    type.Method("ShowTip2_3", &Task_LadderNode::ShowTip2_3);
}

void Task_LadderNode::GetExData() {
    PeopleTaskNode::GetExData();
    RegisterValue(needLand, "needLand");
}

namespace {
// Hands back the ladder object through the second parameter even when no controller is found, so
// callers can still show the ladder. The controller is sought on the object first, then among its
// children.
LadderContro* LadderOf(HelicopterCtrl* ctrl, GameObject** object) {
    GameObject* ladder = ctrl ? ctrl->ladder.get() : nullptr;
    *object = ladder;
    if (!ladder) return nullptr;
    LadderContro* c = ladder->GetComponent<LadderContro>();
    return c ? c : ladder->GetComponentInChildren<LadderContro>(true);
}
}  // namespace

void Task_LadderNode::ParkOK(GameObject* probe) {
    HelicopterTaskNode::ParkOK(probe);
    StopLookingAtCamera();
    if (!needLand) {
        GameObject* ladderObject = nullptr;
        LadderContro* ladder = LadderOf(UserHelicopterCtrl(), &ladderObject);
        if (ladderObject) ladderObject->SetActive(true);
        if (ladder) ladder->PlayDown();
        ChangePosision(0.1f, false);
        JustBody();
    }
    if (ParkArea* zone = parkArea.get()) zone->needLanded = needLand;
    info = BusRoadInfo::PathOf(probe, nodeName);
    if (!info) {
        // Nobody could walk to the vehicle: they board at once so the task does not hold the
        // controls for ever.
        BoardAllAtOnce();
        return;
    }
    SendCurrent();
    // The first person is already walking; the delayed call records that person and sends the
    // second.
    Invoke("NextPeople", nextPeopleTime);
}

void Task_LadderNode::SendCurrent() {
    // Guards against an index past the end, which an empty list gives at once, and against a
    // missing path.
    if (nowindex < 0 || nowindex >= static_cast<int>(getInList.size()) || !info) return;
    if (DancePeople* person = getInList[nowindex].get()) {
        Log::Info("Boarding: " + person->gameObject()->name() + " (" + std::to_string(nowindex + 1) + "/" +
                      std::to_string(getInList.size()) + ")",
                  gameObject());
        person->WalkToTarget(info->list);
    }
}

void Task_LadderNode::BoardAllAtOnce() {
    BusContainer* container = BusContainer::GetSington();
    for (auto& person : getInList) {
        if (!person) continue;
        // Being inactive is what LateUpdate takes as boarded, so hiding everybody lets the task
        // finish without any walk.
        person->gameObject()->SetActive(false);
        if (container) container->inbusPersons.push_back(person);
    }
    nowindex = static_cast<int>(getInList.size());
}

// Records the person sent last, then sends the next. With three people and 1.5 s they leave at 0,
// 1.5 and 3 s; at 4.5 s the third is recorded, nowindex becomes 3 and the timer is not set again.
void Task_LadderNode::NextPeople() {
    if (nowindex >= 0 && nowindex < static_cast<int>(getInList.size()))
        if (BusContainer* container = BusContainer::GetSington())
            container->inbusPersons.push_back(getInList[nowindex]);
    ++nowindex;
    if (nowindex < static_cast<int>(getInList.size())) {
        SendCurrent();
        Invoke("NextPeople", nextPeopleTime);
    }
}

// After every Update, the fades' included: the task completes in the very frame the last
// person boards.
void Task_LadderNode::LateUpdate() {
    if (!isActive || !arrived_) return;
    // One active person is enough to keep waiting. Destroyed people do not count, and an empty
    // list finishes straight away.
    for (auto& person : getInList)
        if (person && person->gameObject()->activeSelf()) return;
    Finish();
}

void Task_LadderNode::Finish() {
    // Cleared first, so that LateUpdate cannot finish the same boarding twice.
    arrived_ = false;
    if (!needLand) {
        GameObject* ladderObject = nullptr;
        LadderContro* ladder = LadderOf(UserHelicopterCtrl(), &ladderObject);
        if (ladderObject) ladderObject->SetActive(true);
        if (ladder) ladder->PlayUp();
    }
    Log::Info("Boarding over: " + std::to_string(getInList.size()) + " on board", gameObject());
    Unlock();
    MissionComplete();
}
