#pragma once
// The start-of-level fly-by: the follow camera visits the object's children "StartCameraPoint1"
// to "StartCameraPoint3" with the views "StartCamera1" (a cut) to "StartCamera3" (faded), five
// seconds each.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"

class StartCamera : public engine::MonoBehaviour {
    PR_TYPE(StartCamera, engine::MonoBehaviour)
public:
    engine::Routine FlyBy();
    void Start() override;
};
