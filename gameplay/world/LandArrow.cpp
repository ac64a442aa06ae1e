/*
 * Rebuilds the arrow's rotation each frame from the camera's position. Because it is set afresh,
 * the offset turn does not accumulate.
 */
#include "gameplay/world/LandArrow.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

using namespace engine;

PR_REGISTER(LandArrow) {
    type.Field("angleoffset", &LandArrow::angleoffset_);
}

void LandArrow::Update() {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 toCamera = camera->transform()->position() - transform()->position();
    // Dropping the height keeps the direction level: (3, 5, 4) becomes (0.6, 0, 0.8) once
    // normalized.
    toCamera.y = 0;
    transform()->set_rotation(Quaternion::FromToRotation(Vector3::right(), toCamera.normalized()));
    transform()->Rotate(angleoffset_, Space::Self);
}
