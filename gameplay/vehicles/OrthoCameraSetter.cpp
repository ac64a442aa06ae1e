/*
 * Frames a fixed design area with the camera on the same object when the component starts. The
 * design size also goes into a static shared by all instances, so the last one to start decides
 * its value.
 */
#include "gameplay/vehicles/OrthoCameraSetter.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

Vector2 OrthoCameraSetter::screenSize;

PR_REGISTER(OrthoCameraSetter) {
    type.Field("targetWidth", &OrthoCameraSetter::targetWidth);
    type.Field("targetHeight", &OrthoCameraSetter::targetHeight);
}

void OrthoCameraSetter::Start() {
    screenSize = Vector2(static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    if (auto* camera = gameObject()->GetComponent<Camera>()) {
        camera->orthographic = true;
        camera->farClipPlane = 10000;
        // The orthographic size is half the view height: 768 gives 384, and with the camera at y
        // 384 the view spans 0 to 768.
        camera->orthographicSize = targetHeight / 2.0f;
    }
    transform()->set_position(Vector3(targetWidth / 2.0f, targetHeight / 2.0f, -1500));
}
