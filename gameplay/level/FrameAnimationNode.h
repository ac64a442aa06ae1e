#pragma once
// The stretcher scene: the current patient lies on a stretcher wheeled along its forward axis a
// fixed `speed` tenths of a unit per frame (not scaled by frame time, so a fixed-step run repeats
// exactly), watched from the "CameraLadder" view; 3 s in, a black screen, at whose half time the
// patient goes back to the vehicle switch, and the step completes 0.5 s later.
#include "engine/core/Transform.h"
#include "gameplay/level/MissionNode.h"

class FrameAnimationNode : public MissionNode {
    PR_TYPE(FrameAnimationNode, MissionNode)
public:
    bool isPlaying = false;
    engine::Handle<engine::Transform> cart;        // the stretcher
    engine::Handle<engine::Transform> patientpos;  // where the patient lies on it
    float speed = 1;

    void MissionInit() override;
    void MissionStart() override;
    void Update() override;
    void StartComplete();
    void DestroyAnim();
    void EndAnim();
};
