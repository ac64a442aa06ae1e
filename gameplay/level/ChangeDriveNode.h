#pragma once
// The step that hands control to the car or the helicopter. It completes in the same call that
// asks for the switch; the switch itself happens behind the black screen half a second later.
// Extra data "changeDriveType": "car" or "plane"; any other text keeps the current value.
#include <string>
#include <vector>

#include "gameplay/level/MissionNode.h"
#include "gameplay/vehicles/DriveType.h"

template <>
inline constexpr const char* kExDataTypeName<DriveType> = "DriveType";

class ChangeDriveNode : public MissionNode {
    PR_TYPE(ChangeDriveNode, MissionNode)
public:
    DriveType changeDriveType = DriveType::car;

    void GetExData() override;
    void SetExData(const std::vector<EasyPrefabsStringData>& list) override;
    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;

    static constexpr const char* kToCarSuffix = "(切换至汽车)";
    static constexpr const char* kToPlaneSuffix = "(切换至飞机)";
};
