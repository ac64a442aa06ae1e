/*
 * Start launches one coroutine that finds the rig by tag, then retargets it and switches its view
 * three times, with waits in between.
 */
#include "gameplay/vehicles/StartCamera.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "gameplay/vehicles/SmoothFollow.h"

using namespace engine;

PR_REGISTER(StartCamera) {
    type.Method("FlyBy", &StartCamera::FlyBy);
}

void StartCamera::Start() { StartCoroutine(FlyBy()); }

Routine StartCamera::FlyBy() {
    co_await WaitForSeconds(0.1f);
    GameObject* rigObject = GameObject::FindWithTag("QemoCamera");
    Handle<SmoothFollow> rig = rigObject ? rigObject->GetComponent<SmoothFollow>() : nullptr;
    if (!rig) {
        Log::Warning("StartCamera: no camera rig tagged QemoCamera", this);
        co_return;
    }
    for (int i = 1; i <= 3; ++i) {
        // The rig may be destroyed during a wait, so the handle is tested again each round.
        if (!rig) co_return;
        const std::string n = std::to_string(i);
        if (Transform* point = transform()->Find("StartCameraPoint" + n)) rig->target = point;
        else Log::Warning("StartCamera: no child StartCameraPoint" + n, this);
        if (i == 1) rig->ChangeCameraByName("StartCamera1", false);
        else rig->ChangeCameraByNameWithFade("StartCamera" + n, 0.5f, 0.1f);
        // Nothing is awaited after the third view; it stays until other code switches the rig.
        if (i < 3) co_await WaitForSeconds(5);
    }
}
