/*
 * Feeds the animator an IK goal taken from the target on each IK callback, with a weight that
 * grows while the component runs.
 */
#include "gameplay/world/SetIKPosition.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"

using namespace engine;

PR_REGISTER(SetIKPosition) {
    type.Field("target", &SetIKPosition::target);
    type.Field("animator", &SetIKPosition::animator);
    type.Field("type", &SetIKPosition::type);
    type.Field("offset", &SetIKPosition::offset);
    type.Field("weight", &SetIKPosition::weight_);
}

// Starting again from 0 makes the limb blend in after every enable instead of snapping to the
// target.
void SetIKPosition::OnEnable() { weight_ = 0; }

void SetIKPosition::OnAnimatorIK(int) {
    Transform* goal = target.get();
    Animator* a = animator.get();
    if (!goal || !a) return;
    // From 0 the weight is 0.5 after 0.25 s and full after 0.5 s.
    weight_ = std::min(1.0f, weight_ + kWeightRate * Time::deltaTime());
    a->SetIKPositionWeight(type, weight_);
    a->SetIKPosition(type, goal->TransformPoint(offset));
    a->SetIKRotation(type, goal->rotation());
}
