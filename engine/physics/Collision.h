#pragma once
// What OnCollisionEnter / Stay / Exit receive: the other side of the touch. `collider` is the
// other collider that touched (a child collider of a compound body reports itself), `rigidbody`
// its body, `transform` the body's transform (the collider's when it has no body), `gameObject`
// the collider's object. Contacts are seen from the receiver (see ContactPoint). `relativeVelocity`
// is the other body's velocity minus this one's, taken before the step that made the touch (on
// Enter) or the latest step; `impulse` the total impulse the step applied to keep them apart.
// The pointers are valid during the callback only.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
public:
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
