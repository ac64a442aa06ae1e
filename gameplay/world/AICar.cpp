/*
 * Steers in Update by turning the transform and drives in FixedUpdate along whatever way it then
 * faces, so the transform is all the two share.
 */
#include "gameplay/world/AICar.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

PR_REGISTER(AICar) { type.Field("point", &AICar::point); }

void AICar::Update() {
    RoadPoint* p = point.get();
    if (!p) return;
    Transform* t = transform();
    Vector3 to = p->transform()->position() - t->position();
    // Within 0.0001 units there is no usable direction to look along.
    if (to.sqrMagnitude() > 1e-8f) {
        float yaw = Quaternion::LookRotation(to).eulerAngles().y;
        Quaternion level = Quaternion::Euler(0, yaw, 0);
        t->set_rotation(Quaternion::RotateTowards(t->rotation(), level, 100 * Time::deltaTime()));
    }
    if (to.magnitude() < 3) point = p->next;
}

void AICar::FixedUpdate() {
    auto* body = gameObject()->GetComponent<Rigidbody>();
    if (!body) return;
    // Replaces the whole velocity, vertical part included, so falling speed does not build up
    // between steps.
    body->set_velocity(transform()->forward() * 10.0f);
    body->AddForce(-transform()->up() * 10000.0f);
}
