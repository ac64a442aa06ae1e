/*
 * Straightens a player vehicle in its lane, once on entry and, with keep set, again from Update.
 * OnTriggerEnter stores the root object as target, Update works on it, and OnTriggerExit clears
 * it. Both paths end in Align and differ in whether the velocity is redirected.
 */
#include "gameplay/world/PositionFixedTrigger.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

PR_REGISTER(PositionFixedTrigger) {
    type.Field("target", &PositionFixedTrigger::target);
    type.Field("keep", &PositionFixedTrigger::keep);
}

void PositionFixedTrigger::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* root = other->transform()->root()->gameObject();
    if (!root->CompareTag("Player")) return;
    target = root;
    // Taken in full 3D, so pitch adds to the angle here, whereas Update compares flattened
    // directions.
    const float angle = Vector3::Angle(other->transform()->forward(), transform()->forward());
    Log::Info(FloatToString(angle), gameObject());
    if (angle < kMaxAngle) Align(root, true);
}

void PositionFixedTrigger::OnTriggerExit(Collider* other) {
    if (!other) return;
    if (other->transform()->root()->gameObject() == target.get()) target = nullptr;
}

void PositionFixedTrigger::Update() {
    if (!keep) return;
    GameObject* vehicle = target.get();
    if (!vehicle) return;
    // Counts down only while keep is set and a vehicle is inside; the remainder carries over to
    // the next visit.
    times -= Time::deltaTime();
    if (times >= 0) return;
    Vector3 a = vehicle->transform()->forward();
    Vector3 b = transform()->forward();
    a.y = 0;
    b.y = 0;
    if (Vector3::Angle(a, b) < kMaxAngle) Align(vehicle, false);
    times = kCheckInterval;
}

void PositionFixedTrigger::Align(GameObject* vehicle, bool carrySpeed) {
    Transform* t = vehicle->transform();
    Vector3 euler = t->eulerAngles();
    euler.y = transform()->eulerAngles().y;
    t->set_eulerAngles(euler);
    Vector3 local = transform()->InverseTransformPoint(t->position());
    // Local x is the offset across the lane: a vehicle at local (3, 0, 7) goes to (0, 0, 7),
    // keeping its place along it.
    local.x = 0;
    t->set_position(transform()->TransformPoint(local));
    if (!carrySpeed) return;
    if (auto* body = vehicle->GetComponent<Rigidbody>()) {
        const float speed = body->velocity().magnitude();
        body->set_angularVelocity(Vector3(0, 0, 0));
        // The forward axis is read after the yaw change above. A velocity of (3, 0, 4) becomes 5
        // along the new heading.
        body->set_velocity(t->forward() * speed);
    }
}
