/*
 * Drops goods beneath the player's vehicle while the mission clock runs separately.
 * ChangePosisionOver starts the Drop coroutine, returns the controls without waiting for it, and
 * schedules completion from the count it read beforehand. The coroutine counts goodNumber down to
 * -1, so that field holds the goods still to come and not the configured total.
 */
#include "gameplay/level/Task_ThrowGoods.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameplay/level/CarParkGameRule.h"

using namespace engine;

PR_REGISTER(Task_ThrowGoods) {
    type.Field("goodPrefab", &Task_ThrowGoods::goodPrefab);
    type.Field("goodNumber", &Task_ThrowGoods::goodNumber);
    type.Field("carParkGameRule", &Task_ThrowGoods::carParkGameRule);
    // The delayed call by this name reaches CompleteByName, whose isActive check keeps it from
    // completing a task that is no longer active.
    type.Method("MissionComplete", &Task_ThrowGoods::CompleteByName);
}

void Task_ThrowGoods::GetExData() {
    PeopleTaskNode::GetExData();
    RegisterValue(goodNumber, "goodNumber");
}

void Task_ThrowGoods::ParkOK(GameObject* probe) {
    HelicopterTaskNode::ParkOK(probe);
    StopLookingAtCamera();
    ChangePosision(1, true);
    JustBody();
}

void Task_ThrowGoods::ChangePosisionOver() {
    // Read before Drop starts changing the field. With goodNumber 3, goods fall at 0, 1, 2 and 3 s
    // and completion is due at 3 s; with 0, one good falls and the task completes at once.
    const int before = goodNumber;
    if (goodPrefab.empty()) {
        Log::Error(nodeName + ": goodPrefab is empty; nothing is dropped", gameObject());
        goodNumber = -1;
    } else {
        StartCoroutine(Drop());
    }
    arrived_ = false;
    Unlock();
    if (before > 0) Invoke("MissionComplete", static_cast<float>(before));
    else MissionComplete();
}

void Task_ThrowGoods::CompleteByName() {
    if (isActive) MissionComplete();
}

Routine Task_ThrowGoods::Drop() {
    while (goodNumber >= 0) {
        GameObject* car = UserCar();
        const int pick = Random::PickIndex(goodPrefab.size());
        Vector3 at = car ? car->transform()->position() : transform()->position();
        // An empty entry drops nothing but still uses up its turn and its second.
        if (goodPrefab[pick]) Instantiate(goodPrefab[pick], at, Quaternion::identity());
        Log::Info(nodeName + ": a good dropped, " + std::to_string(goodNumber) + " more to come", gameObject());
        co_await WaitForSeconds(1);
        --goodNumber;
    }
}
