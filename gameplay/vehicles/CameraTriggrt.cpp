#include "gameplay/vehicles/CameraTriggrt.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

using namespace engine;

PR_REGISTER(CameraTriggrt) {
    type.Field("cameraName", &CameraTriggrt::cameraName);
}

void CameraTriggrt::Awake() {
    if (GameObject* rig = GameObject::FindWithTag("QemoCamera")) scamera = rig->GetComponent<SmoothFollow>();
}

void CameraTriggrt::OnTriggerEnter(Collider* other) {
    SmoothFollow* rig = scamera.get();
    if (!rig || !other || !other->CompareTag("Player")) return;
    // A vehicle has several tagged colliders: the first one in switches, the others only count,
    // so the view to go back to stays the one from before the vehicle came in.
    if (playerCollidersInside_++ > 0) return;
    oldCameraName = rig->nowFollowData.name;
    rig->ChangeCameraByName(cameraName, true);
}

void CameraTriggrt::OnTriggerExit(Collider* other) {
    SmoothFollow* rig = scamera.get();
    if (!rig || !other || !other->CompareTag("Player") || playerCollidersInside_ == 0) return;
    if (--playerCollidersInside_ > 0 || oldCameraName.empty()) return;
    rig->ChangeCameraByName(oldCameraName, true);
}
