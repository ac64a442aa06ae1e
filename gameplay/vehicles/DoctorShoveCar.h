#pragma once
// The doctor pushing the stretcher: walks, and in the animator's inverse-kinematics pass both
// hands are drawn to the stretcher's handles (position and rotation) with weight 0.85.
#include "engine/anim/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class DoctorShoveCar : public engine::MonoBehaviour, public engine::AnimatorIKReceiver {
    PR_TYPE(DoctorShoveCar, engine::MonoBehaviour)
public:
    engine::Handle<engine::Animator> animator;  // on this object
    engine::Handle<engine::Transform> leftpos, rightpos;

    static constexpr float kWeight = 0.85f;

    void Awake() override;
    void OnAnimatorIK(int layerIndex) override;
};
