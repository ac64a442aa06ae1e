#pragma once
// An authoring aid: captures the scene rig's active view, and writes a view back into a rig's
// list (SmoothFollow::OverrideCamera).
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "gameplay/vehicles/SmoothFollowData.h"

class OverrideQemoCamera : public engine::MonoBehaviour {
    PR_TYPE(OverrideQemoCamera, engine::MonoBehaviour)
public:
    std::string cameraName;
    SmoothFollowData cameraData;

    // Name and a copy of the active view of the scene's rig (nothing without one).
    void ReadNowCameraData();
    void OverrideTargetData(SmoothFollow* rig);
};
