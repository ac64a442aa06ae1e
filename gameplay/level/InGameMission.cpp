/*
 * Measures ground distances, picks the nearest target from one of two lists, builds the task texts
 * and counts hits. The nearest-target query runs the distance method for each live target, and
 * that method overwrites `point1` and `point2`, so neither can be const. The failure and success
 * texts both come from `TaskInfo` and are the same for the same number. The hit counters depend on
 * `isInCanNotHitTrigger`, which no method here sets.
 */
#include "gameplay/level/InGameMission.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

PR_REGISTER(InGameMission) {
    type.Field("star1", &InGameMission::star1);
    type.Field("star2", &InGameMission::star2);
    type.Field("star3", &InGameMission::star3);
    type.Field("missionInfos", &InGameMission::missionInfos);
    type.Field("mainTarget", &InGameMission::mainTarget);
    type.Field("othertarget", &InGameMission::othertarget);
    type.Field("nowCarspeed", &InGameMission::nowCarspeed);
    type.Field("openLeftFlashTime", &InGameMission::openLeftFlashTime);
    type.Field("openRightFlashTime", &InGameMission::openRightFlashTime);
    type.Field("doubleFlashKeepTime", &InGameMission::doubleFlashKeepTime);
    type.Field("swperKeepTime", &InGameMission::swperKeepTime);
    type.Field("firstCameraKeepTime", &InGameMission::firstCameraKeepTime);
    type.Field("maxSpeedKeepTime", &InGameMission::maxSpeedKeepTime);
    type.Field("isInCanNotHitTrigger", &InGameMission::isInCanNotHitTrigger);
    type.Field("npcHitTimes", &InGameMission::npcHitTimes);
    type.Field("totalHitTimes", &InGameMission::totalHitTimes);
    type.Field("totalRunDistance", &InGameMission::totalRunDistance);
    type.Field("arrowCtrlKeeptime", &InGameMission::arrowCtrlKeeptime);
    type.Field("wheelCtrlKeepTime", &InGameMission::wheelCtrlKeepTime);
    type.Field("gravityCtrlKeepTime", &InGameMission::gravityCtrlKeepTime);
    type.Field("parkFailTimes", &InGameMission::parkFailTimes);
    type.Field("point1", &InGameMission::point1);
    type.Field("point2", &InGameMission::point2);
    type.Method("AddHit", &InGameMission::AddHit);
    type.Method("AddNpcHit", &InGameMission::AddNpcHit);
    type.Method("FreashStars", &InGameMission::FreashStars);
}

float InGameMission::GetTwoTargetDistance(const Vector3& a, const Vector3& b) {
    // The heights are dropped before measuring: from (3, 10, 4) to (0, 0, 0) the result is 5,
    // whatever the y values are.
    point1 = Vector3(a.x, 0, a.z);
    point2 = Vector3(b.x, 0, b.z);
    float dx = point1.x - point2.x, dz = point1.z - point2.z;
    return std::sqrt(dx * dx + dz * dz);
}

Transform* InGameMission::GetNearestTarget(const Vector3& from, bool isother) {
    const auto& list = isother ? othertarget : mainTarget;
    Transform* best = nullptr;
    float bestDistance = 0;
    for (const auto& h : list) {
        Transform* t = h.get();
        if (!t) continue;
        float d = GetTwoTargetDistance(from, t->position());
        // `!best` accepts the first live target, since `bestDistance` means nothing until then.
        // The strict `<` lets the earlier target win a tie.
        if (!best || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

std::string InGameMission::TaskInfo(int i) const {
    std::string text = "TASK" + std::to_string(i) + " ";
    // Numbers run from 1 to the size of the list, so 1 reads entry 0. Any other number is logged
    // and gives just the prefix, for example "TASK5 " with its trailing space, instead of reading
    // outside the vector.
    if (i < 1 || i > static_cast<int>(missionInfos.size())) {
        Log::Error("InGameMission: no mission info " + std::to_string(i) + " (" +
                       std::to_string(missionInfos.size()) + " known)",
                   gameObject());
        return text;
    }
    return text + missionInfos[i - 1];
}

std::string InGameMission::FailInfo(int i) const { return TaskInfo(i); }
std::string InGameMission::SucceedInfo(int i) const { return TaskInfo(i); }

void InGameMission::AddHit() {
    if (isInCanNotHitTrigger) ++totalHitTimes;
}

void InGameMission::AddNpcHit() {
    // This does not raise `totalHitTimes`; a hit that belongs in both counters needs both calls.
    if (isInCanNotHitTrigger) ++npcHitTimes;
}
