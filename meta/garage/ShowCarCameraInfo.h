#pragma once
// A camera spot of the showroom: whenever this component is enabled, the main camera glides to
// `targetPosition` (local position) in half a second. The spot enabled last wins: its glide
// replaces one still running.
//
//   spot->ReadTargetCamera();   // authoring: remember where the camera stands now
//   spot->SetTargetCamera();    // authoring: put the camera on the spot at once
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class ShowCarCameraInfo : public engine::MonoBehaviour {
    PR_TYPE(ShowCarCameraInfo, engine::MonoBehaviour)
public:
    static constexpr float kMoveTime = 0.5f;
    static constexpr const char* kTweenId = "ShowCarCameraInfo";

    engine::Vector3 targetPosition{0, 0, 0};

    void OnEnable() override;
    void ReadTargetCamera();
    void SetTargetCamera();
};
