#pragma once
// A list of camera views kept for editing and copying into rigs; no behaviour of its own.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "gameplay/vehicles/SmoothFollowData.h"

class QemoCameraConfig : public engine::MonoBehaviour {
    PR_TYPE(QemoCameraConfig, engine::MonoBehaviour)
public:
    std::vector<SmoothFollowData> cameraList;
};
