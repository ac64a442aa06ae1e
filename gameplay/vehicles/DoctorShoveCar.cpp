/*
 * Starts the walk on waking, then blends the hands towards their handles in the animator's IK
 * callback, on top of the walking pose.
 */
#include "gameplay/vehicles/DoctorShoveCar.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

using namespace engine;

PR_REGISTER(DoctorShoveCar) {
    type.Field("animator", &DoctorShoveCar::animator);
    type.Field("leftpos", &DoctorShoveCar::leftpos);
    type.Field("rightpos", &DoctorShoveCar::rightpos);
}

void DoctorShoveCar::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    if (Animator* a = animator.get()) a->Play("walk");
}

void DoctorShoveCar::OnAnimatorIK(int) {
    Animator* a = animator.get();
    if (!a) return;
    const std::pair<AvatarIKGoal, Transform*> hands[] = {{AvatarIKGoal::LeftHand, leftpos.get()},
                                                         {AvatarIKGoal::RightHand, rightpos.get()}};
    // The targets are read afresh in each pass, so the hands follow handles that move. A hand
    // without a handle is skipped and the other is still placed.
    for (auto [goal, target] : hands) {
        if (!target) continue;
        a->SetIKPositionWeight(goal, kWeight);
        a->SetIKRotationWeight(goal, kWeight);
        a->SetIKPosition(goal, target->position());
        a->SetIKRotation(goal, target->rotation());
    }
}
