/*
 * Stores one camera spot and moves the main camera there, gliding when the component is enabled or
 * at once through SetTargetCamera. Only the position changes, not the rotation.
 */
#include "meta/garage/ShowCarCameraInfo.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformShortcuts.h"

PR_REGISTER(ShowCarCameraInfo) {
    type.Field("targetPosition", &ShowCarCameraInfo::targetPosition);
    type.Method("ReadTargetCamera", &ShowCarCameraInfo::ReadTargetCamera);
    type.Method("SetTargetCamera", &ShowCarCameraInfo::SetTargetCamera);
}

using namespace engine;

namespace {
Transform* MainCameraTransform(const Object* asker) {
    Camera* camera = Camera::main();
    if (!camera) {
        Log::Warning("Camera spot: the scene has no main camera", asker);
        return nullptr;
    }
    return camera->transform();
}
}  // namespace

void ShowCarCameraInfo::OnEnable() {
    Transform* camera = MainCameraTransform(this);
    if (!camera) return;
    // Two spots enabled in a row must not fight over the camera.
    DOTween::Kill(kTweenId);
    // The id lets the next spot's Kill find this move. The target is relative to the camera's
    // parent, as in the two methods below.
    DOLocalMove(camera, targetPosition, kMoveTime)->SetId(kTweenId);
}

// Overwrites the stored spot with the camera's present place; without a main camera the old value
// stays.
void ShowCarCameraInfo::ReadTargetCamera() {
    if (Transform* camera = MainCameraTransform(this)) targetPosition = camera->localPosition();
}

void ShowCarCameraInfo::SetTargetCamera() {
    if (Transform* camera = MainCameraTransform(this)) camera->set_localPosition(targetPosition);
}
