#pragma once
// A level's target lists and counters: the rescue tasks' current targets, the nearest-target
// query for the guide arrow, task texts and hit counters.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/data/GDELevelDataData.h"

class InGameMission : public engine::MonoBehaviour {
    PR_TYPE(InGameMission, engine::MonoBehaviour)
public:
    bool star1 = false, star2 = false, star3 = false;
    std::vector<std::string> missionInfos;
    std::vector<engine::Handle<engine::Transform>> mainTarget;
    std::vector<engine::Handle<engine::Transform>> othertarget;
    float nowCarspeed = 0;
    float openLeftFlashTime = 0;
    float openRightFlashTime = 0;
    float doubleFlashKeepTime = 0;
    float swperKeepTime = 0;
    float firstCameraKeepTime = 0;
    float maxSpeedKeepTime = 0;
    bool isInCanNotHitTrigger = false;
    int npcHitTimes = 0;
    int totalHitTimes = 0;
    float totalRunDistance = 0;
    float arrowCtrlKeeptime = 0;
    float wheelCtrlKeepTime = 0;
    float gravityCtrlKeepTime = 0;
    int parkFailTimes = 0;
    std::shared_ptr<GDELevelDataData> levelData;
    engine::Vector3 point1, point2;  // scratch for distances

    // The target of the list (othertarget when isother, else mainTarget) nearest to `from` in the
    // ground plane; the earlier one on equal distances; nullptr for an empty list. Targets that
    // were destroyed are passed over.
    engine::Transform* GetNearestTarget(const engine::Vector3& from, bool isother);
    // Distance in the ground plane (heights ignored).
    float GetTwoTargetDistance(const engine::Vector3& a, const engine::Vector3& b);

    // "TASK<i> <missionInfos[i - 1]>" (i counted from 1).
    std::string FailInfo(int i) const;
    std::string SucceedInfo(int i) const;

    // Counted only while inside a no-hit area.
    void AddHit();
    void AddNpcHit();

    void InitData(std::shared_ptr<GDELevelDataData> data) {}
    void OpenStar(int i) {}
    void CloseStar(int i) {}
    void FreashStars() {}

private:
    std::string TaskInfo(int i) const;
};
