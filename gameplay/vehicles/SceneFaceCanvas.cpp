/*
 * Turns its object towards the main camera's position each frame; without a main camera the
 * rotation stays as it was.
 */
#include "gameplay/vehicles/SceneFaceCanvas.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

PR_REGISTER(SceneFaceCanvas) {}

void SceneFaceCanvas::Update() {
    if (Camera* camera = Camera::main()) transform()->LookAt(camera->transform()->position());
}
