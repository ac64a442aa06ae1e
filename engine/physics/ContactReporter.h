#pragma once
// Internal to engine/physics (includes Bullet): turns the contacts of each step into trigger and
// collision callbacks. Triggers pair colliders; collisions pair "actors" (a Rigidbody with all
// its colliders, or one static collider), as one touch of two bodies is one collision however
// many of their parts touch. Events go out in a fixed order (by creation serial), so runs repeat.
// Nothing here allocates per step once the buffers have grown.
#include <cstdint>
#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
class Component;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

class PhysicsWorld;
struct BodySlot;
struct ColliderSlot;

class ContactReporter {
public:
    explicit ContactReporter(PhysicsWorld& world) : world_(world) {}

    // After a step: compares the touches with the last step's and sends the callbacks.
    void AfterStep(btDispatcher& dispatcher);
    // True while AfterStep sends callbacks.
    bool delivering() const { return delivering_; }
    // A collider is leaving the simulation (disabled, deactivated or destroyed): its pairs go,
    // `detach` takes it out, then the exits are sent (the collider still answers during them).
    void ColliderRemoved(ColliderSlot& slot, bool notify, const std::function<void()>& detach);
    // A Rigidbody is leaving: the same for the collisions of its actor.
    void BodyRemoved(BodySlot& body, bool notify, const std::function<void()>& detach);
    void Clear();

private:
    enum class Phase { Enter, Stay, Exit };
    struct TriggerPair {
        uint64_t a = 0, b = 0;  // collider serials, a < b
        Handle<Collider> ca, cb;
        bool reported = false;  // its Enter went out
    };
    struct RawContact {
        uint64_t actorA = 0, actorB = 0;  // actorA < actorB
        // Slots are only safe to read inside Gather: a callback may free them afterwards, so
        // delivery checks the colliders through their handles and slot serials.
        ColliderSlot* ca = nullptr;
        ColliderSlot* cb = nullptr;
        Handle<Collider> colA, colB;
        uint64_t serialA = 0, serialB = 0;
        btVector3 point, normalOnB;  // normal points from B towards A
        float distance = 0;
        float impulse = 0;
        size_t order = 0;
    };
    struct CollisionPair {
        uint64_t a = 0, b = 0;      // actor serials
        Handle<Collider> ca, cb;    // colliders of the first contact
        uint64_t sca = 0, scb = 0;  // their serials
        size_t firstContact = 0, contactCount = 0;  // in contacts_ (this step only)
        bool awake = false;
        bool reported = false;
    };
    // Callbacks may remove pairs from the live lists (shifting them), so events name their pair
    // by key and look it up again; exits index the old list, which nothing changes meanwhile.
    struct Event {
        Phase phase;
        uint64_t a, b;  // the pair's key
        size_t index;   // exits only: into the old list
        bool old;
    };
    // One callback to send: prepared while the simulation still knows both sides, sent after.
    struct Delivery {
        Handle<GameObject> target;
        bool collision = false;
        Phase phase = Phase::Enter;
        Handle<Collider> other;
        Handle<Rigidbody> otherBody;
        Collision data;
    };
    // Deliveries reuse their storage (contact lists keep their capacity).
    struct DeliveryList {
        std::vector<Delivery> items;
        size_t count = 0;
        Delivery& Add();
    };

    static uint64_t ActorOf(const ColliderSlot& s);
    bool Valid(const Handle<Collider>& h, uint64_t serial) const;
    void PrepareTrigger(Phase phase, Collider* self, Collider* other, DeliveryList& out);
    void PrepareCollision(Phase phase, Collider* self, Collider* other, const RawContact* contacts, size_t count,
                          bool selfIsA, bool enter, DeliveryList& out);
    void Deliver(DeliveryList& list);
    void Gather(btDispatcher& dispatcher);

    PhysicsWorld& world_;
    std::vector<TriggerPair> triggers_, scratchTriggers_;
    std::vector<CollisionPair> collisions_, scratchCollisions_;
    std::vector<RawContact> contacts_;
    std::vector<Event> triggerEvents_, collisionEvents_;
    DeliveryList stepDeliveries_;
    std::vector<Handle<Component>> componentScratch_;
    bool delivering_ = false;
    int depth_ = 0;
};

}  // namespace engine::physics_detail
