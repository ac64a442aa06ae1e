/*
 * Takes a copy of the scene rig's active camera view and later hands that copy to a rig. Reading
 * searches the scene for a rig, while writing takes the rig as an argument, so the two can differ.
 */
#include "gameplay/vehicles/OverrideQemoCamera.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

using namespace engine;

PR_REGISTER(OverrideQemoCamera) {
    type.Field("cameraName", &OverrideQemoCamera::cameraName);
    type.Field("cameraData", &OverrideQemoCamera::cameraData);
    type.Method("ReadNowCameraData", &OverrideQemoCamera::ReadNowCameraData);
    type.Method("OverrideTargetData", &OverrideQemoCamera::OverrideTargetData);
}

void OverrideQemoCamera::ReadNowCameraData() {
    SmoothFollow* rig = FindObjectOfType<SmoothFollow>();
    if (!rig) return;
    cameraName = rig->nowFollowData.name;
    cameraData = rig->nowFollowData;
}

void OverrideQemoCamera::OverrideTargetData(SmoothFollow* rig) {
    // Only cameraData is passed on; changing cameraName alone does not alter the view that is
    // written.
    if (rig) rig->OverrideCamera(cameraData);
}
