/*
 * Keeps the object placed relative to the main camera each frame, and leaves it where it is when
 * there is no main camera.
 */
#include "gameplay/world/SnowCtrl.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

PR_REGISTER(SnowCtrl) {
    type.Field("distanc", &SnowCtrl::distanc);
    type.Field("height", &SnowCtrl::height);
}

void SnowCtrl::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform* view = cam->transform();
    Vector3 d = view->forward();
    d.y = 0;
    // A camera looking straight up or down has no level heading; d is then zero, so the forward
    // offset vanishes and the object keeps its facing.
    d = d.magnitude() < 1e-5f ? Vector3::zero() : d.normalized();
    Transform* t = transform();
    t->set_position(view->position() + d * distanc);
    t->set_position(t->position() + t->up() * height);
    if (d != Vector3::zero()) t->set_forward(d);
}
