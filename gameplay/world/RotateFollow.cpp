/*
 * Rebuilds the local rotation from one angle of the target each frame, with yaw and roll at 0;
 * without a target the rotation is left alone.
 */
#include "gameplay/world/RotateFollow.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

PR_REGISTER(RotateFollow) { type.Field("target", &RotateFollow::target); }

void RotateFollow::Update() {
    if (Transform* t = target.get()) transform()->set_localRotation(Quaternion::Euler(t->eulerAngles().x, 0, 0));
}
