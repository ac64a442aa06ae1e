#pragma once
// Reaches a hand or foot for a target: the goal is `offset` in the target's frame, its position
// weight rising from 0 (on enable) toward 1 by at most 2 a second, its rotation the target's.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/EnumNames.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class SetIKPosition : public engine::MonoBehaviour, public engine::AnimatorIKReceiver {
    PR_TYPE(SetIKPosition, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> target;
    engine::Handle<engine::Animator> animator;
    engine::AvatarIKGoal type = engine::AvatarIKGoal::LeftHand;
    engine::Vector3 offset{0, 0, 0};

    static constexpr float kWeightRate = 2;

    void OnEnable() override;
    void OnAnimatorIK(int layerIndex) override;
    float weight() const { return weight_; }

private:
    float weight_ = 0;
};

PR_ENUM_NAMES(engine::AvatarIKGoal, "LeftFoot", "RightFoot", "LeftHand", "RightHand")
