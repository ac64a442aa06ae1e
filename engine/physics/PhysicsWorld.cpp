/*
 * Keeps a Bullet world matched to the game's colliders and rigidbodies and answers ray and sphere
 * queries from it. Changes are only flagged as dirty; Sync, run before a step and before a query,
 * rebuilds what is dirty and copies over poses that game code moved. Step applies stored forces,
 * slows fast bodies that are about to hit something, runs Bullet, writes poses back and lets the
 * reporter handle contacts. Colliders and bodies have slots that Bullet's user pointers lead back
 * to, so a slot must outlive its Bullet object. Pose versions tell game code's moves from the
 * world's own writes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFactory.h"
#include "engine/physics/VehicleBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::physics_detail {

namespace {

// Contacts and collision algorithms kept ready in Bullet's pools (more come from the heap).
constexpr int kInitialPoolSize = 1024;

// Layers, the trigger rules and "two parts of one body never touch", before any narrow phase.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both sides must accept each other: each object's group bits have to appear in the
        // other's mask. The result is stored as a broad-phase pair, so a change of layer, trigger
        // flag or kinematic flag has no effect until the object is taken out of the world and
        // added again.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<ObjectInfo*>(o0->getUserPointer());
        auto* b = static_cast<ObjectInfo*>(o1->getUserPointer());
        if (!a || !b) return true;
        // The null test matters: two static colliders both have a null body and must not count as
        // parts of the same one.
        if (a->body && a->body == b->body) return false;
        // A trigger pairs with anything as long as one side belongs to a body, even a kinematic
        // one. Solid pairs need a dynamic body on at least one side, so static against kinematic
        // and kinematic against kinematic never reach the narrow phase.
        if (a->trigger || b->trigger) return a->body || b->body;
        return (a->body && !a->body->kinematic) || (b->body && !b->body->kinematic);
    }
};

// The slot lists are unordered and every slot knows its place, so a removal is the last slot
// moving into the gap.
template <class Slot>
void AppendSlot(std::vector<Slot*>& list, Slot* slot) {
    slot->index = list.size();
    list.push_back(slot);
}
template <class Slot>
void RemoveSlot(std::vector<Slot*>& list, Slot* slot) {
    // Removing A from [A, B, C] leaves [C, B], with C's index now 0. Removing the last slot also
    // works, since it is written over itself and then popped. The slot must be in the list, as
    // neither an empty list nor a stale index is checked for.
    Slot* last = list.back();
    list[slot->index] = last;
    last->index = slot->index;
    list.pop_back();
}

// RehomeCollider stores the slot in each shape it builds. The compound and empty shapes that
// RebuildBody makes carry none, so they give null here.
ColliderSlot* ShapeSlot(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderSlot*>(shape->getUserPointer()) : nullptr;
}

// Parts of a compound body on different layers: the matrix decides per pair of parts.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    ColliderSlot* a = ShapeSlot(s0);
    ColliderSlot* b = ShapeSlot(s1);
    // A shape without a slot has no layer to look up, so the pair passes; the broad phase has
    // already compared the layers of the two objects as wholes.
    if (!a || !b) return true;
    return PhysicsWorld::Get().LayersCollide(a->layer, b->layer);
}

// Looks in three places, in this order. A part of a compound arrives as its own child shape, which
// carries the slot. While testing a mesh, Bullet wraps a temporary triangle that has no slot, so
// the object's single collider is taken. The object's own shape is the last resort, and the result
// may still be null.
ColliderSlot* SlotFromWrapper(const btCollisionObjectWrapper* w) {
    if (ColliderSlot* s = ShapeSlot(w->getCollisionShape())) return s;
    const btCollisionObject* o = w->getCollisionObject();
    if (auto* info = static_cast<ObjectInfo*>(o->getUserPointer()); info && info->single) return info->single;
    return ShapeSlot(o->getCollisionShape());
}

// Each pair of surfaces combines friction and bounce by the colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                      int, int) {
    ColliderSlot* a = SlotFromWrapper(w0);
    ColliderSlot* b = SlotFromWrapper(w1);
    // Bullet has already filled in its own combined values when it calls this, so returning early
    // keeps those. The call comes only for objects with CF_CUSTOM_MATERIAL_CALLBACK, which
    // BuildColliderObject and RebuildBody both set.
    if (!a || !b || !a->collider || !b->collider) return true;
    const PhysicMaterial& ma = a->collider->material();
    const PhysicMaterial& mb = b->collider->material();
    cp.m_combinedFriction = PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
    cp.m_combinedRestitution = PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

// Gives the diagonal inertia about the shape's own origin, in its own axes; RebuildBody then turns
// and shifts it into the body's frame.
btVector3 InertiaOf(const btCollisionShape& shape, float mass) {
    btVector3 i(0, 0, 0);
    if (shape.isConvex()) shape.calculateLocalInertia(mass, i);
    else {
        // A concave part (used as its hull on dynamic bodies): its box.
        btVector3 mn, mx;
        shape.getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 s = mx - mn;
        // Solid box formula: sizes 2, 4 and 6 with mass 12 give (16 + 36, 4 + 36, 4 + 16) * 1 =
        // (52, 40, 20).
        i = btVector3(s.y() * s.y() + s.z() * s.z(), s.x() * s.x() + s.z() * s.z(), s.x() * s.x() + s.y() * s.y()) * (mass / 12);
    }
    return i;
}

// Bullet transforms hold no scale, so it is dropped here; the lossy scale goes into the shapes
// when they are built.
btTransform FrameOf(const Transform* t) { return MakeTransform(t->position(), t->rotation()); }

// The first thing a moving body's own shape meets on its way: bodies that take no contacts
// (triggers), the body itself and what moves with it do not count, nor surfaces it slides along
// or leaves (their normal does not face the motion).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self, const BodySlot* slot,
                  const btVector3& motion, btScalar allowed)
        : ClosestConvexResultCallback(from, to), self_(self), slot_(slot), motion_(motion), allowed_(allowed) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_ || !o->hasContactResponse()) return false;
        // Followers are separate Bullet objects, but their info names the same body, so this keeps
        // a body from being stopped by its own triggers and meshes.
        if (auto* info = static_cast<const ObjectInfo*>(o->getUserPointer()); info && info->body == slot_) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The motion is a displacement, so the product is how far the body would go into the
        // surface. A motion of (1, 0, 0) against a wall with normal (-1, 0, 0) gives -1 and
        // counts; over a floor with normal (0, 1, 0) it gives 0 and is dropped. Leaving early does
        // not touch the closest fraction, so a farther surface that does face the motion can still
        // be found.
        if (n.dot(motion_) >= -allowed_) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btCollisionObject* self_;
    const BodySlot* slot_;
    btVector3 motion_;
    btScalar allowed_;
};

float DampingFromDrag(float drag) {
    // Bullet keeps (1 - d)^t of the velocity; drag removes it as e^(-drag t).
    return drag <= 0 ? 0.0f : 1.0f - std::exp(-drag);
}

// Wheels push before the step integrates, so their impulses and gravity meet in one step.
double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void RunVehiclesBeforeStep(btDynamicsWorld* world, btScalar step) {
    // The world pointer was stored as user info when CreateWorld registered this callback. The
    // time is added up, not assigned, and Step sets it to zero before each simulation.
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    const auto t0 = std::chrono::steady_clock::now();
    self->RunVehicles(step);
    self->stats.lastVehicleSeconds += Seconds(t0, std::chrono::steady_clock::now());
}

}  // namespace

void MovedMotionState::getWorldTransform(btTransform& t) const {
    // Bullet asks for this pose when the motion state is attached and copies it into the body, so
    // it is given the body's own pose back and attaching moves nothing.
    t = slot_.body ? slot_.body->getWorldTransform() : btTransform::getIdentity();
}

void MovedMotionState::setWorldTransform(const btTransform&) {
    // The pose passed in is ignored, because WriteBack reads it from the body. The call itself is
    // the signal that the simulation moved this body, and the flag keeps the slot from being
    // listed twice before WriteBack clears it.
    if (slot_.moved) return;
    slot_.moved = true;
    moved_.push_back(&slot_);
}

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* world = new PhysicsWorld();  // lives for the process, like the object world
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    layerMasks_.fill(0xFFFFFFFFu);
    // These three callbacks are globals in Bullet, not members of a world, so they outlive the
    // destroying and creating done by ResetIfEmpty and need to be set only once. ChildPairAllowed
    // reaches the layer matrix through Get() for the same reason.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    gContactAddedCallback = &CombineMaterials;
    reporter_ = std::make_unique<ContactReporter>(*this);
    CreateWorld();
}

PhysicsWorld::~PhysicsWorld() { DestroyWorld(); }

ColliderSlot* PhysicsWorld::SlotOfCollider(const Collider* c) { return c ? c->slot_ : nullptr; }
BodySlot* PhysicsWorld::SlotOfBody(const Rigidbody* rb) { return rb ? rb->slot_ : nullptr; }

void PhysicsWorld::CreateWorld() {
    // Bullet writes through its whole contact and algorithm pools when it makes them, and takes
    // from the heap once they are full; a play scene uses far fewer than its default 4,096 each.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kInitialPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kInitialPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    stepped_ = false;
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to the dispatcher, broad phase, solver and configuration, so
    // they must exist before it and be freed after it, the order DestroyWorld follows.
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects' boxes are refreshed when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    // Gravity is kept in this class as well, so a recreated world starts with the value last set.
    world_->setGravity(gravity_);
    // The final true registers a pre-tick callback, which runs before Bullet integrates the
    // bodies.
    world_->setInternalTickCallback(&RunVehiclesBeforeStep, this, true);
    // Slow touches do not bounce: below 2 m/s a contact only stops.
    world_->getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
}

void PhysicsWorld::DestroyWorld() {
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void PhysicsWorld::ResetIfEmpty() {
    // While anything is registered its slots own objects inside the present world, so replacing
    // the world would leave them pointing into a freed one.
    if (!colliders_.empty() || !bodies_.empty()) return;
    // A world that never held an object nor stepped is as good as a new one.
    if (!stepped_ && world_->getNumCollisionObjects() == 0 && dirtyColliders_.empty() && dirtyBodies_.empty()) {
        reporter_->Clear();
        stats = PhysicsSystem::Stats();
        return;
    }
    reporter_->Clear();
    dirtyColliders_.clear();
    dirtyBodies_.clear();
    // A fresh world drops the broad-phase tree, contact caches and solver state of the earlier
    // run, so the next run does not depend on what came before it.
    DestroyWorld();
    CreateWorld();
    stats = PhysicsSystem::Stats();
}

void PhysicsWorld::ResetSettings() {
    layerMasks_.fill(0xFFFFFFFFu);
    queriesHitTriggers = true;
    SetGravity(btVector3(0, -9.81f, 0));
    // Objects already in the world keep the groups they were added with until Refilter puts them
    // back in. Setting anyDirty_ too is necessary, because Sync enters ProcessDirty only for that
    // flag.
    refilter_ = true;
    anyDirty_ = true;
}

void PhysicsWorld::SetGravity(const btVector3& g) {
    gravity_ = g;
    world_->setGravity(g);
    for (BodySlot* b : bodies_)
        if (b->body && !b->kinematic) {
            // Bodies carry BT_DISABLE_WORLD_GRAVITY, so setting the world's gravity does not reach
            // them and each is given its own value here. Waking them matters as well: a sleeping
            // body would not notice that gravity had changed.
            b->body->setGravity(b->rigidbody->useGravity() ? g : btVector3(0, 0, 0));
            b->body->activate();
        }
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Only the low five bits count, so 32 means layer 0 and -1 means layer 31; the index can never
    // leave the 32 masks. Both rows are written below to keep the matrix symmetric, since the pair
    // filter asks both sides.
    a &= 31;
    b &= 31;
    if (collide) {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
    refilter_ = true;
    anyDirty_ = true;
}

bool PhysicsWorld::HitTriggers(QueryTriggerInteraction q) const {
    if (q == QueryTriggerInteraction::Ignore) return false;
    if (q == QueryTriggerInteraction::Collide) return true;
    return queriesHitTriggers;
}

btVector3 PhysicsWorld::BodyGravity(const BodySlot& b) {
    return b.body ? b.body->getGravity() : btVector3(0, 0, 0);
}

btTransform PhysicsWorld::RigidbodyFrame(const BodySlot& b) const {
    if (!b.body) return FrameOf(b.rigidbody->transform());
    // Bullet's body pose sits at the centre of mass, so stepping back by it gives the rigidbody's
    // own frame. An unrotated body at (0, 2, 0) with its centre of mass at (0, 0.5, 0) has its
    // frame at (0, 1.5, 0). Before the body is built, the transform's pose stands in.
    return b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b.com);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::MarkColliderDirty(ColliderSlot* s) {
    if (!s->dirty) {
        s->dirty = true;
        // Listed by handle, since the component may be gone before the next sync; ProcessDirty
        // skips handles that give null. The flag keeps a collider from being listed twice, however
        // many changes it gets in between.
        dirtyColliders_.emplace_back(s->collider);
    }
    anyDirty_ = true;
}

void PhysicsWorld::MarkBodyDirty(BodySlot* b) {
    if (!b->dirty) {
        b->dirty = true;
        dirtyBodies_.emplace_back(b->rigidbody);
    }
    anyDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider* c) {
    // Adding twice does nothing. A new slot is only listed as dirty here; its shape and Bullet
    // object are made at the next sync, once its owner can be looked up.
    if (c->slot_) return;
    auto* s = new ColliderSlot();
    s->collider = c;
    s->transform = c->transform();
    s->gameObject = c->gameObject();
    s->wheel = dynamic_cast<WheelCollider*>(c);
    // Bodies and colliders draw from the same counter, so serials rise in order of registration.
    // Queries sort by them, as the index changes whenever another slot is removed.
    s->serial = nextSerial_++;
    s->info.single = s;
    AppendSlot(colliders_, s);
    c->slot_ = s;
    s->watched = true;
    s->transform->Watch();
    MarkColliderDirty(s);
}

void PhysicsWorld::RemoveCollider(Collider* c, bool notify) {
    ColliderSlot* s = c->slot_;
    if (!s) return;
    // The transform is alive now; the slot may outlive it until the callbacks under way end.
    if (s->watched) s->transform->Unwatch();
    s->watched = false;
    // The teardown is passed as a closure so that the reporter can put it off while callbacks
    // still use the slot. Until it runs, the collider keeps its slot pointer and the slot stays in
    // the list.
    reporter_->ColliderRemoved(*s, notify, [this, s, c] {
        if (s->polled) std::erase(polled_, s);
        // Bodies asleep on a floor would hang in the air once it is gone, so whatever touched it
        // is woken. This has to come before the object leaves the world, because its contacts go
        // with it. A part has no object of its own, so its body is woken instead.
        if (s->object) WakeTouching(s->object.get());
        else if (s->owner && s->owner->body && s->role == ColliderRole::Part) s->owner->body->activate();
        // Detaching comes first: it takes the body's shape away from this collider's shape, which
        // is freed with the slot below.
        DetachFromOwner(s);
        RemoveColliderObject(s);
        RemoveSlot(colliders_, s);
        c->slot_ = nullptr;
        delete s;
    });
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    if (ColliderSlot* s = c->slot_) MarkColliderDirty(s);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->slot_) return;
    auto* b = new BodySlot();
    b->rigidbody = rb;
    b->transform = rb->transform();
    b->serial = nextSerial_++;
    b->info.body = b;
    b->dirty = false;
    AppendSlot(bodies_, b);
    rb->slot_ = b;
    b->watched = true;
    b->transform->Watch();
    MarkBodyDirty(b);
    // RebuildBody does not read stored forces or move targets, so the slot is also queued for
    // Step, which applies them once the body exists.
    MarkPending(b);  // forces or a move target may have come before it was registered
    // Colliders at and below the body may now belong to it.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->slot_) MarkColliderDirty(c->slot_);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb, bool notify) {
    BodySlot* b = rb->slot_;
    if (!b) return;
    // Keep what the body was doing, in case it comes back.
    if (b->body && !b->kinematic) {
        // Stored in the component, where RebuildBody picks them up if the body is registered
        // again. Kinematic bodies are left out, since their velocity only reflects the way to
        // their target.
        rb->velocity_ = ToEngine(b->body->getLinearVelocity());
        rb->angularVelocity_ = ToEngine(b->body->getAngularVelocity());
    }
    if (b->watched) b->transform->Unwatch();
    b->watched = false;
    reporter_->BodyRemoved(*b, notify, [this, b, rb] {
        if (b->body && b->inWorld) WakeTouching(b->body.get());
        for (auto* list : {&b->parts, &b->followers, &b->wheels})
            for (ColliderSlot* s : *list) {
                // The colliders outlive the body. Marked dirty, they find a new home at the next
                // sync, under a body higher up or as static colliders; this body is no longer
                // found then, because its component has lost its slot.
                s->owner = nullptr;
                s->role = ColliderRole::None;
                MarkColliderDirty(s);
            }
        // Followers own their objects; parts and wheels have none.
        for (ColliderSlot* s : b->followers) RemoveColliderObject(s);
        b->parts.clear();
        b->followers.clear();
        b->wheels.clear();
        RemoveBodyFromWorld(b);
        b->vehicle.reset();
        // Clears the raw pointers to the slot from the work lists before it is deleted below.
        ForgetMoved(b);
        RemoveSlot(bodies_, b);
        rb->slot_ = nullptr;
        delete b;
    });
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    BodySlot* b = rb->slot_;
    if (!b) return;
    // Kinematic bodies hold their concave meshes as followers, dynamic ones as hulls: re-home.
    // Every object whose pairing reads the body's kinematic flag goes out and back in (its parts
    // and followers here, the body itself in its rebuild), so the rest of the world keeps its
    // broad-phase entries.
    if (b->kinematic != rb->isKinematic()) {
        for (auto* list : {&b->parts, &b->followers})
            for (ColliderSlot* s : *list) MarkColliderDirty(s);
    }
    MarkBodyDirty(b);
}

BodySlot* PhysicsWorld::FindOwner(Collider* c) const {
    // The nearest registered Rigidbody at or above the collider wins. One without a slot is passed
    // over and the search goes on upwards, so a collider can belong to a grandparent's body.
    for (Transform* t = c->transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->slot_) return rb->slot_;
    return nullptr;
}

uint32_t PhysicsWorld::RelativeVersion(const Transform* t, const Transform* stop, bool& reached) const {
    // Adds up the pose versions from t up to, but not including, stop. Moving the body itself
    // therefore leaves the sum alone, while moving the collider or a transform between them
    // changes it: versions 3 and 5 give 8, and a move of the first makes it 9. When stop is not
    // above t, reached is false and the collider has left its body.
    uint32_t v = 0;
    for (; t; t = t->parent()) {
        if (t == stop) {
            reached = true;
            return v;
        }
        v += t->poseVersion();
    }
    reached = false;
    return v;
}

btTransform PhysicsWorld::RelativeToOwner(const Collider& c, const BodySlot& owner, const btVector3& center) const {
    const Transform* rbT = owner.rigidbody->transform();
    const Transform* t = c.transform();
    // Places the collider's centre in the world and brings it back into the body's frame. With an
    // unrotated body at (10, 0, 0), a collider at (12, 0, 0) and centre (0, 1, 0), the result is
    // (2, 1, 0). The body's scale is not divided out, so the distances stay in world units.
    Quaternion inv = Quaternion::Inverse(Quaternion::Normalize(rbT->rotation()));
    Quaternion rot = t->rotation();
    Vector3 worldCenter = t->position() + rot * ToEngine(center);
    Vector3 rel = inv * (worldCenter - rbT->position());
    return btTransform(ToBt(Quaternion::Normalize(inv * rot)), ToBt(rel));
}

void PhysicsWorld::DetachFromOwner(ColliderSlot* s) {
    BodySlot* o = s->owner;
    if (!o) return;
    std::erase(o->parts, s);
    std::erase(o->followers, s);
    std::erase(o->wheels, s);
    if (s->role == ColliderRole::Part && o->body) {
        // The body's shape points at this part: out of the world until it is rebuilt.
        RemoveBodyFromWorld(o);
        // The empty shape stands in until the rebuild, so the body never points at the part's
        // shape, which the caller is about to free.
        if (!o->empty) o->empty = std::make_unique<btEmptyShape>();
        o->body->setCollisionShape(o->empty.get());
        o->compound.reset();
    }
    // Only parts shape the body's mass and outline, and only wheels its vehicle. A follower has
    // its own object, so losing one needs no rebuild.
    if (s->role == ColliderRole::Part || s->role == ColliderRole::Wheel) MarkBodyDirty(o);
    s->owner = nullptr;
    s->childIndex = -1;
    s->role = ColliderRole::None;
}

void PhysicsWorld::AddObject(btCollisionObject* o, int group, int mask) {
    // The upcast gives null for the plain collision objects used as triggers. Rigid bodies have to
    // go through their own call, both here and in RemoveObject, because Bullet keeps them in
    // further lists besides the broad phase.
    if (auto* body = btRigidBody::upcast(o)) world_->addRigidBody(body, group, mask);
    else world_->addCollisionObject(o, group, mask);
}

void PhysicsWorld::RemoveObject(btCollisionObject* o) {
    if (auto* body = btRigidBody::upcast(o)) world_->removeRigidBody(body);
    else world_->removeCollisionObject(o);
}

void PhysicsWorld::WakeTouching(btCollisionObject* o) {
    // Goes through every contact manifold in the world, so the cost grows with all contacts, not
    // just those of this object. A manifold can exist for a pair that is merely close, so near
    // bodies may be woken too; static and kinematic ones ignore the call.
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == o ? m->getBody1() : m->getBody1() == o ? m->getBody0() : nullptr;
        if (other) const_cast<btCollisionObject*>(other)->activate();
    }
}

void PhysicsWorld::RemoveColliderObject(ColliderSlot* s) {
    if (!s->object) return;
    // The world holds a plain pointer, so the object has to leave it before it is freed.
    if (s->inWorld) RemoveObject(s->object.get());
    s->inWorld = false;
    s->object.reset();
}

void PhysicsWorld::BuildColliderObject(ColliderSlot* s) {
    RemoveColliderObject(s);
    Collider* c = s->collider;
    const bool follower = s->role == ColliderRole::Follower;
    btTransform pose;
    // A follower is placed from its body's simulated frame and not from its own transform, which
    // keeps it together with the body. A static collider's relative pose holds just the offset of
    // its shape's centre.
    if (follower) pose = RigidbodyFrame(*s->owner) * s->relative;
    else pose = MakeTransform(c->transform()->position(), c->transform()->rotation()) * s->relative;
    std::unique_ptr<btCollisionObject> obj;
    if (s->isTrigger) {
        obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(s->shape.get());
        obj->setCollisionFlags((follower ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Always awake, so a body resting inside still counts as inside.
        obj->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Solid colliders become rigid bodies of mass 0, which Bullet treats as static; a follower
        // has the kinematic flag added, so that it may move with its body.
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, s->shape.get());
        auto body = std::make_unique<btRigidBody>(ci);
        if (follower) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
        }
        obj = std::move(body);
    }
    obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    obj->setWorldTransform(pose);
    obj->setInterpolationWorldTransform(pose);
    obj->setFriction(c->material().dynamicFriction);
    obj->setRestitution(c->material().bounciness);
    s->info.body = follower ? s->owner : nullptr;
    s->info.listenStructure = 0;  // another actor may hear it now
    s->info.single = s;
    s->info.trigger = s->isTrigger;
    obj->setUserPointer(&s->info);
    s->object = std::move(obj);
    // The pair filter reads the user pointer and its info as soon as the object is added, so body,
    // trigger and slot must all be filled in before this line.
    AddObject(s->object.get(), static_cast<int>(1u << s->layer), static_cast<int>(layerMasks_[s->layer]));
    s->inWorld = true;
}

void PhysicsWorld::RehomeCollider(ColliderSlot* s) {
    s->dirty = false;
    Collider* c = s->collider;
    BodySlot* owner = FindOwner(c);
    // The order of these four lines matters: the body lets go of the shape, the Bullet object
    // using it is removed, then the shape is freed and last the data it was built with.
    DetachFromOwner(s);
    RemoveColliderObject(s);
    s->shape.reset();
    s->shapeData.reset();
    s->layer = c->gameObject()->layer();
    // Wheels have no shape or object of their own, so a trigger flag on one is ignored.
    s->isTrigger = c->isTrigger() && !s->wheel;
    s->scale = c->transform()->lossyScale();
    s->owner = owner;
    bool reached = false;
    if (s->wheel) {
        s->role = ColliderRole::Wheel;
        if (owner) {
            // A wheel is only listed on its body; the rebuild this asks for makes the vehicle.
            // Without a body it warns once and then stays polled until one turns up above it.
            owner->wheels.push_back(s);
            MarkBodyDirty(owner);
            s->poseVersion = RelativeVersion(c->transform(), owner->rigidbody->transform(), reached);
        } else {
            if (!s->warned) Log::Warning("WheelCollider needs a Rigidbody on its object or above it", c->gameObject());
            s->warned = true;
            s->poseVersion = c->transform()->hierarchyPoseVersion();
        }
        return;
    }
    const bool dynamicOwner = owner && !owner->rigidbody->isKinematic();
    BuiltShape built = ShapeFactory::Build(*c, s->scale, dynamicOwner);
    s->meshVersion = built.meshVersion;
    // Without a shape there is nothing to place, so the collider gets no role. It is polled from
    // then on, and SyncPoses tries again when its mesh version changes.
    if (!built.shape) {
        s->role = ColliderRole::None;
        s->owner = nullptr;
        s->poseVersion = c->transform()->hierarchyPoseVersion();
        return;
    }
    s->shape = std::move(built.shape);
    s->shapeData = std::move(built.data);
    s->shape->setUserPointer(s);
    s->volume = built.volume;
    s->concave = built.concave;
    s->center = built.center;
    if (!owner) {
        s->role = ColliderRole::Static;
        s->relative = btTransform(btQuaternion::getIdentity(), built.center);
        s->poseVersion = c->transform()->hierarchyPoseVersion();
        BuildColliderObject(s);
        return;
    }
    s->relative = RelativeToOwner(*c, *owner, built.center);
    s->poseVersion = RelativeVersion(c->transform(), owner->rigidbody->transform(), reached);
    // Bullet applies contact response to a whole object, so a trigger cannot be a part of a solid
    // compound. It gets its own object, as a concave mesh does, and SyncPoses carries both along
    // with the body.
    if (s->isTrigger || s->concave) {
        s->role = ColliderRole::Follower;
        owner->followers.push_back(s);
        BuildColliderObject(s);
    } else {
        s->role = ColliderRole::Part;
        owner->parts.push_back(s);
        // A part gets no object: it is one piece of the body's shape and adds to its mass, so the
        // body must be rebuilt. ProcessDirty handles bodies after colliders, so that happens in
        // the same pass.
        MarkBodyDirty(owner);
    }
}

void PhysicsWorld::RemoveBodyFromWorld(BodySlot* b) {
    if (b->body && b->inWorld) world_->removeRigidBody(b->body.get());
    b->inWorld = false;
}

void PhysicsWorld::RebuildBody(BodySlot* b) {
    b->dirty = false;
    Rigidbody* rb = b->rigidbody;
    Transform* t = rb->transform();
    btVector3 linear = ToBt(rb->velocity_), angular = ToBt(rb->angularVelocity_);
    const bool existed = b->body != nullptr;
    // A running dynamic body knows its velocity best. For a new body, or one that was kinematic
    // until now, the values stored in the component are used.
    if (existed && !b->kinematic) {
        linear = b->body->getLinearVelocity();
        angular = b->body->getAngularVelocity();
    }
    // Shape, mass, flags and groups may all change below, and Bullet files a body by them when it
    // is added. It therefore leaves the world now and enters it again once everything is set.
    RemoveBodyFromWorld(b);
    b->kinematic = rb->isKinematic();

    // Placement of each part in the rigidbody's frame, and the mass properties.
    float totalVolume = 0;
    btVector3 weighted(0, 0, 0);
    for (ColliderSlot* p : b->parts) {
        p->relative = RelativeToOwner(*p->collider, *b, p->center);
        bool reached = false;
        p->poseVersion = RelativeVersion(p->collider->transform(), t, reached);
        totalVolume += p->volume;
        weighted += p->relative.getOrigin() * p->volume;
    }
    // A centre set by the user wins. Otherwise it is the mean of the parts weighted by volume:
    // volumes 1 and 3 at x = 0 and x = 4 give (0 * 1 + 4 * 3) / 4 = 3. If no part has volume the
    // first part's place is used, and a body with no parts is balanced at its origin.
    if (rb->customCenterOfMass_) b->com = ToBt(rb->centerOfMass_);
    else if (totalVolume > 0) b->com = weighted / totalVolume;
    else if (!b->parts.empty()) b->com = b->parts[0]->relative.getOrigin();
    else b->com = btVector3(0, 0, 0);
    // Bullet reads a mass of 0 as static, so a dynamic body always keeps a tiny one.
    const float mass = std::max(rb->mass(), 1e-7f);
    if (rb->customInertia_) {
        b->inertia = ToBt(rb->inertia_);
    } else if (b->parts.empty()) {
        b->inertia = btVector3(1, 1, 1) * (mass / 6);  // a unit cube's
    } else {
        // Parallel axes about the centre of mass; only the diagonal is kept (Bullet's bodies turn
        // about their frame's axes).
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        const int n = static_cast<int>(b->parts.size());
        for (ColliderSlot* p : b->parts) {
            // Mass is shared by volume, so 10 kg over volumes 1 and 3 is 2.5 and 7.5 kg. When the
            // volumes add up to zero the parts get equal shares, which also avoids dividing by
            // zero.
            float m = totalVolume > 0 ? mass * p->volume / totalVolume : mass / n;
            btVector3 local = InertiaOf(*p->shape, m);
            btMatrix3x3 r(p->relative.getRotation());
            btMatrix3x3 d(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
            btMatrix3x3 rotated = r * d * r.transpose();
            btVector3 o = p->relative.getOrigin() - b->com;
            float o2 = o.length2();
            // With those two parts 3 and 1 away from the centre of mass along x, the shift adds
            // 2.5 * 9 + 7.5 * 1 = 30 about y and z and nothing about x.
            btMatrix3x3 shift(o2 - o.x() * o.x(), -o.x() * o.y(), -o.x() * o.z(), -o.y() * o.x(), o2 - o.y() * o.y(),
                              -o.y() * o.z(), -o.z() * o.x(), -o.z() * o.y(), o2 - o.z() * o.z());
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) sum[i][j] += rotated[i][j] + shift[i][j] * m;
        }
        // Bullet takes an inertia of 0 to mean that the axis cannot turn, so a thin or empty shape
        // is given a small value instead.
        b->inertia = btVector3(std::max(sum[0][0], 1e-6f), std::max(sum[1][1], 1e-6f), std::max(sum[2][2], 1e-6f));
    }

    // The shape: one part placed at the centre of mass is used as it is, anything else is a compound.
    btCollisionShape* shape = nullptr;
    // The body may still point at this compound. That holds only because it is out of the world
    // and is given its new shape below before Bullet looks at it again.
    b->compound.reset();
    if (b->parts.empty()) {
        if (!b->empty) b->empty = std::make_unique<btEmptyShape>();
        shape = b->empty.get();
    } else if (b->parts.size() == 1 && (b->parts[0]->relative.getOrigin() - b->com).length2() < 1e-12f &&
               std::fabs(b->parts[0]->relative.getRotation().w()) > 1 - 1e-6f) {
        shape = b->parts[0]->shape.get();
        b->parts[0]->childIndex = -1;
    } else {
        b->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->parts.size()));
        for (size_t i = 0; i < b->parts.size(); ++i) {
            ColliderSlot* p = b->parts[i];
            btTransform child = p->relative;
            // Children are placed relative to the centre of mass, because that is where the body's
            // origin lies. Their index follows the order of the parts, and queries use it to get
            // back to the slot.
            child.setOrigin(child.getOrigin() - b->com);
            b->compound->addChildShape(child, p->shape.get());
            p->childIndex = static_cast<int>(i);
        }
        shape = b->compound.get();
    }

    btTransform frame = FrameOf(t);
    btTransform pose = frame * btTransform(btQuaternion::getIdentity(), b->com);
    if (!b->body) {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, b->inertia);
        b->body = std::make_unique<btRigidBody>(ci);
        b->body->setUserPointer(&b->info);
    } else {
        b->body->setCollisionShape(shape);
    }
    btRigidBody* body = b->body.get();
    int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b->kinematic) {
        if (!b->motion) b->motion = std::make_unique<KinematicMotionState>();
        // Bullet reads a kinematic body's pose from its motion state at every step and works out
        // its velocity from the change. Starting the target at the present pose means no sudden
        // move in the next step.
        b->motion->target = pose;
        body->setMotionState(b->motion.get());
        body->setMassProps(0, btVector3(0, 0, 0));
        // Giving a body mass 0 also raises its static flag, so the flags are written after that
        // call with the static bit taken out. A body left static would not be moved towards its
        // target.
        body->setCollisionFlags((flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        if (!b->movedMotion) b->movedMotion = std::make_unique<MovedMotionState>(*b, moved_);
        body->setMotionState(b->movedMotion.get());
        body->setCollisionFlags(flags & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        body->setMassProps(mass, b->inertia);
        // Whatever caused the rebuild may have taken away what the body rested on, so it starts
        // awake and its sleep timer starts again from zero.
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    body->updateInertiaTensor();
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    // Besides placing the body, this works out its inertia in world axes for the new rotation.
    body->setCenterOfMassTransform(pose);
    body->setDamping(DampingFromDrag(rb->drag()), DampingFromDrag(rb->angularDrag()));
    RigidbodyConstraints c = rb->constraints();
    body->setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                    HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                    HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                     HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                     HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    // Continuous collision: a body that moves more than its thinnest half-size in one step is
    // swept as a sphere that fits inside it, so a fast car cannot step through a thin post.
    body->setCcdMotionThreshold(0);
    body->setCcdSweptSphereRadius(0);
    if (!b->kinematic && !b->parts.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float thinnest = std::min(half.x(), std::min(half.y(), half.z()));
        if (thinnest > 0) {
            // With half sizes 0.9, 0.5 and 2 the threshold is 0.5 and the sphere's radius 0.45. At
            // 0.02 s per step, sweeping starts above 25 m/s. Step uses the same threshold to
            // choose which bodies to sweep with their own shapes. A body without parts or
            // thickness keeps 0, which turns both off.
            body->setCcdMotionThreshold(thinnest);
            body->setCcdSweptSphereRadius(thinnest * 0.9f);
        }
    }
    // The threshold is an energy per unit of mass, v * v / 2, so 0.005 becomes a speed of 0.1. A
    // negative threshold counts as 0. The same number serves as the limit for turning.
    float sleepSpeed = std::sqrt(2 * std::max(rb->sleepThreshold(), 0.0f));
    body->setSleepingThresholds(sleepSpeed, sleepSpeed);
    // Must be set before the body is added, or Bullet would give it the world's gravity whatever
    // useGravity says.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!b->parts.empty()) {
        const PhysicMaterial& m = b->parts[0]->collider->material();
        // These are only fallbacks taken from the first part: CombineMaterials overwrites them for
        // each contact whose two colliders it can find.
        body->setFriction(m.dynamicFriction);
        body->setRestitution(m.bounciness);
    }

    // Layers: the body collides as the union of its parts; the matrix then decides per part.
    uint32_t group = 0, mask = 0;
    for (ColliderSlot* p : b->parts) {
        // Parts on layers 0 and 3 give the group 1 | 8 = 9. The broad phase is therefore looser
        // than the matrix, and ChildPairAllowed turns away the pairs of parts that should not
        // meet.
        group |= 1u << p->layer;
        mask |= layerMasks_[p->layer];
    }
    if (b->parts.empty()) {
        int layer = rb->gameObject()->layer();
        group = 1u << layer;
        mask = layerMasks_[layer];
    }
    b->group = static_cast<int>(group);
    b->mask = static_cast<int>(mask);
    world_->addRigidBody(body, b->group, b->mask);
    // Comes after the mass is set, because Bullet turns the acceleration into a force with the
    // mass at the time of the call.
    body->setGravity(!b->kinematic && rb->useGravity() ? gravity_ : btVector3(0, 0, 0));
    b->inWorld = true;
    if (!b->kinematic) {
        // The factor is 0 on frozen axes, so a constraint added during motion also removes the
        // speed the body already had along it.
        body->setLinearVelocity(linear * body->getLinearFactor());
        body->setAngularVelocity(angular * body->getAngularFactor());
    }
    // The stored velocities have been used up. Left in place, they would come back at the next
    // rebuild of a kinematic body, which reads them again.
    rb->velocity_ = Vector3();
    rb->angularVelocity_ = Vector3();

    // Followers keep their place on the body.
    for (ColliderSlot* f : b->followers) {
        f->info.body = b;
        f->info.listenStructure = 0;
        // The body may just have been placed at its transform's pose, so its followers are moved
        // to match it.
        btTransform fp = frame * f->relative;
        f->object->setWorldTransform(fp);
        f->object->setInterpolationWorldTransform(fp);
    }

    // Wheels drive the body as one raycast vehicle.
    if (!b->wheels.empty()) {
        for (ColliderSlot* w : b->wheels) {
            w->relative = RelativeToOwner(*w->collider, *b, ToBt(w->wheel->center()));
            bool reached = false;
            w->poseVersion = RelativeVersion(w->collider->transform(), t, reached);
        }
        if (!b->vehicle) b->vehicle = std::make_unique<VehicleBody>(*this, *b);
        b->vehicle->Rebuild();
    } else {
        b->vehicle.reset();
    }
    // Recording the version and scale last tells SyncPoses that this pose has been taken over.
    // Without it the next sync would treat the body as moved and place it again.
    b->poseVersion = t->hierarchyPoseVersion();
    b->scale = t->lossyScale();
}

void PhysicsWorld::Refilter() {
    refilter_ = false;
    // Layers or trigger rules changed: every object goes out and back in with its new groups, so
    // the broad phase pairs it afresh.
    for (BodySlot* b : bodies_) MarkBodyDirty(b);
    for (ColliderSlot* s : colliders_)
        if (s->object && s->inWorld) {
            RemoveObject(s->object.get());
            AddObject(s->object.get(), static_cast<int>(1u << s->layer), static_cast<int>(layerMasks_[s->layer]));
        }
}

void PhysicsWorld::ProcessDirty() {
    // Colliders go before bodies in each pass, because homing a collider can mark its body dirty.
    // A further pass runs only if a rebuild marks something new. The limit of four keeps this from
    // going on endlessly; anything left stays flagged and is handled at the next sync.
    for (int pass = 0; pass < 4 && anyDirty_; ++pass) {
        anyDirty_ = false;
        if (refilter_) Refilter();
        std::vector<Handle<Collider>> colliders;
        // Swapped out first, so that marks made during the loop go into an empty list and do not
        // disturb the one being read.
        colliders.swap(dirtyColliders_);
        for (auto& h : colliders)
            if (Collider* c = h.get())
                if (ColliderSlot* s = c->slot_; s && s->dirty) {
                    RehomeCollider(s);
                    UpdatePolled(s);
                }
        std::vector<Handle<Rigidbody>> bodies;
        bodies.swap(dirtyBodies_);
        for (auto& h : bodies)
            if (Rigidbody* rb = h.get())
                if (BodySlot* b = rb->slot_; b && b->dirty) RebuildBody(b);
    }
}

// ---------------------------------------------------------------------------------------------
// Poses

void PhysicsWorld::UpdatePolled(ColliderSlot* s) {
    // These are looked at in every sync: colliders still without a shape, wheels without a body
    // and static colliders with a mesh version. A mesh can change without its transform moving, so
    // the list of changed transforms would miss it.
    const bool polled = s->role == ColliderRole::None || (s->role == ColliderRole::Wheel && !s->owner) ||
                        (s->role == ColliderRole::Static && s->meshVersion != 0);
    if (polled == s->polled) return;
    s->polled = polled;
    if (polled) polled_.push_back(s);
    else std::erase(polled_, s);
}

void PhysicsWorld::GatherChanged() {
    // Raising the epoch makes all earlier marks stale at once, so no slot needs clearing. A slot
    // whose mark equals the epoch has already been picked in this sync.
    ++syncEpoch_;
    syncBodies_.clear();
    syncColliders_.clear();
    auto addBody = [this](BodySlot* b) {
        if (b && b->syncMark != syncEpoch_) {
            b->syncMark = syncEpoch_;
            syncBodies_.push_back(b);
        }
    };
    auto addCollider = [this, &addBody](ColliderSlot* s) {
        if (!s || s->syncMark == syncEpoch_) return;
        s->syncMark = syncEpoch_;
        syncColliders_.push_back(s);
        // A part, follower or wheel is looked at through its body.
        addBody(s->owner);
    };
    Transform::TakeChanges(changed_);
    for (Transform* changed : changed_) {
        // The changed transform stands for every watched transform below it.
        walk_.assign(1, changed);
        while (!walk_.empty()) {
            Transform* t = walk_.back();
            walk_.pop_back();
            // Only watched transforms have a registered body or collider on them. Children with
            // nothing watched below are not walked, so moving a large tree without physics costs
            // little.
            if (t->watchCount() > 0)
                for (auto& c : t->gameObject()->components()) {
                    if (auto* rb = detail::ComponentAs<Rigidbody>(c.get())) addBody(rb->slot_);
                    else if (auto* col = detail::ComponentAs<Collider>(c.get())) addCollider(col->slot_);
                }
            for (Transform* child : t->children())
                if (child->watchedBelow()) walk_.push_back(child);
        }
    }
    for (ColliderSlot* s : polled_) addCollider(s);
    // In slot order, as every slot was visited before: rebuilds keep their order. When many
    // moved, picking the marked ones out of the whole list is cheaper than sorting them.
    auto order = [this](auto& picked, const auto& all) {
        // With 1,000 bodies, up to 124 picked ones are sorted; from 125 on, 125 * 8 is no longer
        // below 1,000 and the whole list is scanned for marks instead. Both ways give the same
        // order.
        if (picked.size() * 8 < all.size()) {
            std::sort(picked.begin(), picked.end(), [](const auto* a, const auto* b) { return a->index < b->index; });
            return;
        }
        picked.clear();
        for (auto* slot : all)
            if (slot->syncMark == syncEpoch_) picked.push_back(slot);
    };
    order(syncBodies_, bodies_);
    order(syncColliders_, colliders_);
}

void PhysicsWorld::SyncPoses() {
    GatherChanged();
    for (BodySlot* b : syncBodies_) {
        if (!b->body) continue;
        Transform* t = b->transform;
        uint32_t v = t->hierarchyPoseVersion();
        // Showing the interpolated pose is not a move by game code: Bullet keeps the stepped one.
        if (b->showsBlend && v == b->blendVersion) v = b->poseVersion;
        if (v != b->poseVersion) {
            b->showsBlend = false;
            b->poseVersion = v;
            // Scale is built into the shapes, so a new pose is not enough: parts and followers are
            // built again and the body after them. The body is placed during that rebuild, hence
            // the continue.
            if (t->lossyScale() != b->scale) {
                for (auto* list : {&b->parts, &b->followers})
                    for (ColliderSlot* s : *list) MarkColliderDirty(s);
                MarkBodyDirty(b);
                continue;
            }
            // Moved by game code: the body is placed there (a teleport, velocities kept).
            btTransform pose = FrameOf(t) * btTransform(btQuaternion::getIdentity(), b->com);
            b->body->setWorldTransform(pose);
            b->body->setInterpolationWorldTransform(pose);
            b->body->setCenterOfMassTransform(pose);
            // A kinematic body's target has to move too, or the next step would carry it back to
            // the old one.
            if (b->motion) b->motion->target = pose;
            if (!b->kinematic) b->body->activate(true);
            if (b->inWorld) world_->updateSingleAabb(b->body.get());
        }
        for (auto* list : {&b->parts, &b->followers, &b->wheels})
            for (ColliderSlot* s : *list) {
                bool reached = false;
                uint32_t rv = RelativeVersion(s->transform, t, reached);
                // Not reached means that the collider was moved out from under this body. Like a
                // new layer, that calls for finding its home again, not just a new offset.
                if (!reached || s->layer != s->gameObject->layer()) MarkColliderDirty(s);
                else if (rv != s->poseVersion) {
                    s->poseVersion = rv;
                    if (s->role == ColliderRole::Follower) {
                        // Only the offset is renewed here; the last loop of this function places
                        // the follower's object from it.
                        s->relative = RelativeToOwner(*s->collider, *b, s->center);
                    } else if (s->role == ColliderRole::Wheel) {
                        // A wheel moved on its car: only the vehicle's mounting changes.
                        s->relative = RelativeToOwner(*s->collider, *b, ToBt(s->wheel->center()));
                        if (b->vehicle) b->vehicle->Rebuild();
                    } else {
                        // A part that shifts on its body changes the centre of mass and inertia,
                        // so the whole body is rebuilt.
                        MarkBodyDirty(b);
                    }
                }
            }
    }
    for (ColliderSlot* s : syncColliders_) {
        if (s->dirty) continue;
        Collider* c = s->collider;
        if (s->role == ColliderRole::Static) {
            Transform* t = c->transform();
            uint32_t v = t->hierarchyPoseVersion();
            const bool layerChanged = s->layer != s->gameObject->layer();
            const bool meshChanged = s->meshVersion != 0 && ShapeFactory::CurrentMeshVersion(*c) != s->meshVersion;
            if (v == s->poseVersion && !layerChanged && !meshChanged) continue;
            // A new layer, mesh or scale needs a new object, and so does an owner, which a static
            // collider gains when it is moved under a body. Just a new pose is handled below
            // without building anything.
            if (layerChanged || meshChanged || t->lossyScale() != s->scale || FindOwner(c)) {
                MarkColliderDirty(s);
                continue;
            }
            s->poseVersion = v;
            btTransform pose = MakeTransform(t->position(), t->rotation()) * s->relative;
            s->object->setWorldTransform(pose);
            s->object->setInterpolationWorldTransform(pose);
            if (s->inWorld) {
                world_->updateSingleAabb(s->object.get());
                // Wakes what touched the collider in its old place, so that a body resting on a
                // floor that moved away starts to fall.
                WakeTouching(s->object.get());
            }
        } else if (s->role == ColliderRole::None) {
            // No shape yet (a mesh collider without a mesh): look again once a mesh turns up.
            if (ShapeFactory::CurrentMeshVersion(*c) != s->meshVersion) MarkColliderDirty(s);
        } else if (s->role == ColliderRole::Wheel && !s->owner) {
            // A wheel waiting for a body: moved under one?
            uint32_t v = c->transform()->hierarchyPoseVersion();
            if (v != s->poseVersion) {
                s->poseVersion = v;
                if (FindOwner(c)) MarkColliderDirty(s);
            }
        }
    }
    // Must run before followers are placed, since it can rebuild their bodies or give them new
    // objects.
    if (anyDirty_) ProcessDirty();
    // Followers move with their bodies.
    for (BodySlot* b : bodies_) {
        // Every body with followers is visited, not only the changed ones, because the last step
        // may have moved a body that game code never touched.
        if (b->followers.empty() || !b->body) continue;
        btTransform frame = RigidbodyFrame(*b);
        for (ColliderSlot* f : b->followers) {
            if (!f->object) continue;
            btTransform fp = frame * f->relative;
            f->object->setWorldTransform(fp);
            f->object->setInterpolationWorldTransform(fp);
            world_->updateSingleAabb(f->object.get());
        }
    }
}

void PhysicsWorld::Sync() {
    // Vehicles run inside Bullet's step, and rebuilding objects there would change the world while
    // Bullet works on it. A query made at that point sees the world as it stands.
    if (stepping_) return;
    // Dirty slots are built first, because SyncPoses compares poses against versions that the
    // rebuild records and passes over bodies that do not exist yet.
    if (anyDirty_) ProcessDirty();
    SyncPoses();
    // Bodies moved in the last step still have the boxes from before it.
    if (aabbsStale_) {
        aabbsStale_ = false;
        world_->updateAabbs();
    }
}

void PhysicsWorld::ApplyPendingForces(BodySlot* b) {
    Rigidbody* rb = b->rigidbody;
    btRigidBody* body = b->body.get();
    if (rb->hasMoveTarget_ || rb->hasRotateTarget_) {
        btTransform frame = RigidbodyFrame(*b);
        // When only a position or only a rotation was asked for, the other half comes from the
        // body's present frame.
        btVector3 p = rb->hasMoveTarget_ ? ToBt(rb->movePosition_) : frame.getOrigin();
        btQuaternion q = rb->hasRotateTarget_ ? ToBt(Quaternion::Normalize(rb->moveRotation_)) : frame.getRotation();
        btTransform pose = btTransform(q, p) * btTransform(btQuaternion::getIdentity(), b->com);
        if (b->kinematic) {
            // Bullet moves it there over the step, with the velocity that takes.
            b->motion->target = pose;
        } else {
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->setCenterOfMassTransform(pose);
            body->activate(true);
            if (b->inWorld) world_->updateSingleAabb(body);
            rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
        }
    }
    const Vector3 zero;
    if (b->kinematic) {
        // Kinematic bodies do not respond to forces. Clearing them keeps what was given now from
        // taking effect later, when the body may have become dynamic.
        rb->force_ = rb->torque_ = rb->torqueAcceleration_ = rb->angularImpulse_ = zero;
        rb->deltaVelocity_ = rb->deltaAngularVelocity_ = zero;
        return;
    }
    bool any = rb->force_ != zero || rb->torque_ != zero || rb->torqueAcceleration_ != zero ||
               rb->angularImpulse_ != zero || rb->deltaVelocity_ != zero || rb->deltaAngularVelocity_ != zero;
    if (!any) return;
    // A sleeping body is not integrated, so without waking it the forces would do nothing.
    body->activate(true);
    body->applyCentralForce(ToBt(rb->force_));
    btVector3 torque = ToBt(rb->torque_);
    if (rb->torqueAcceleration_ != zero) {
        // Torque for the asked angular acceleration: the inertia in world axes times it.
        btMatrix3x3 r = body->getWorldTransform().getBasis();
        btVector3 local = r.transpose() * ToBt(rb->torqueAcceleration_);
        btVector3 inv = body->getInvInertiaDiagLocal();
        // Only the inverse inertia is kept by Bullet, so it is turned back here, with 0 for an
        // axis that cannot turn. An inertia of 2 and an asked acceleration of 3 about the same
        // axis give a torque of 6.
        btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
        torque += r * (local * inertia);
    }
    body->applyTorque(torque);
    btVector3 lv = body->getLinearVelocity() + ToBt(rb->deltaVelocity_) * body->getLinearFactor();
    // Velocity changes and impulses act at once, while forces are spread over the coming step. The
    // angular impulse is turned into a change of velocity by the inverse inertia in world axes,
    // and the factors keep frozen axes still.
    btVector3 av = body->getAngularVelocity() + ToBt(rb->deltaAngularVelocity_) * body->getAngularFactor() +
                   body->getInvInertiaTensorWorld() * ToBt(rb->angularImpulse_) * body->getAngularFactor();
    body->setLinearVelocity(lv);
    body->setAngularVelocity(av);
    rb->force_ = rb->torque_ = rb->torqueAcceleration_ = rb->angularImpulse_ = zero;
    rb->deltaVelocity_ = rb->deltaAngularVelocity_ = zero;
}

void PhysicsWorld::WriteBack() {
    for (BodySlot* b : kinematicMoves_) {
        Rigidbody* rb = b->rigidbody;
        if (!b->body || !b->kinematic || !(rb->hasMoveTarget_ || rb->hasRotateTarget_)) continue;
        // Taken from the target and not from the body, so the transform ends exactly where game
        // code asked. The flags are cleared afterwards, which completes the move.
        btTransform frame = b->motion->target * btTransform(btQuaternion::getIdentity(), -b->com);
        b->transform->WriteMirroredPose(ToEngine(frame.getOrigin()), ToEngine(frame.getRotation()));
        rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
    }
    // Only the bodies the simulation moved (its motion-state calls): a sleeping body keeps its pose.
    for (BodySlot* b : moved_) {
        b->moved = false;
        if (!b->body || b->kinematic) continue;
        // The speed cap on turning.
        btVector3 w = b->body->getAngularVelocity();
        float cap = b->rigidbody->maxAngularVelocity();
        // Scales the whole vector and so keeps its axis: a speed of 10 with a cap of 7 is
        // multiplied by 0.7. A negative cap means no limit.
        if (cap >= 0 && w.length2() > cap * cap) b->body->setAngularVelocity(w * (cap / w.length()));
        btTransform frame = RigidbodyFrame(*b);
        b->transform->WriteMirroredPose(ToEngine(frame.getOrigin()), ToEngine(frame.getRotation()));
        // Kept as the newer end of the blend that ShowInterpolatedPoses makes; Step stored the
        // older end before the simulation.
        b->steppedFrame = frame;
        b->haveSteps = true;
        b->showsBlend = false;
    }
    // Recorded after every body wrote: a body below another moved with it, not by game code.
    for (BodySlot* b : kinematicMoves_) b->poseVersion = b->transform->hierarchyPoseVersion();
    for (BodySlot* b : moved_) b->poseVersion = b->transform->hierarchyPoseVersion();
    if (!moved_.empty() || !kinematicMoves_.empty()) {
        // The list of bodies below other bodies is made again only when the object hierarchy has
        // changed. Such a body may be asleep and missing from moved_, yet its transform moves with
        // its parent's; without the new version it would look like a teleport and be woken.
        if (nestedStructure_ != World::structureVersion()) FindNestedBodies();
        for (BodySlot* b : nestedBodies_) b->poseVersion = b->transform->hierarchyPoseVersion();
    }
    kinematicMoves_.clear();
    // The moved bodies are kept for blending until the next step. Swapping reuses the storage of
    // both vectors.
    lastMoved_.swap(moved_);
    moved_.clear();
}

void PhysicsWorld::FindNestedBodies() {
    nestedStructure_ = World::structureVersion();
    nestedBodies_.clear();
    for (BodySlot* b : bodies_) {
        b->nested = false;
        for (Transform* t = b->transform->parent(); t && !b->nested; t = t->parent())
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->slot_) b->nested = true;
        if (b->nested) nestedBodies_.push_back(b);
    }
}

void PhysicsWorld::MarkPending(BodySlot* b) {
    if (b->pending) return;
    b->pending = true;
    pending_.push_back(b);
}

void PhysicsWorld::ForgetMoved(BodySlot* b) {
    if (b->pending) std::erase(pending_, b);
    b->pending = false;
    std::erase(moved_, b);
    std::erase(lastMoved_, b);
    std::erase(kinematicMoves_, b);
    std::erase(nestedBodies_, b);
    b->moved = false;
}

float PhysicsWorld::SweepFraction(const BodySlot& b, const btVector3& motion) {
    const btRigidBody* body = b.body.get();
    const btScalar allowed = world_->getDispatchInfo().m_allowedCcdPenetration;
    float nearest = 1;
    for (const ColliderSlot* p : b.parts) {
        // Bullet can sweep only convex shapes, so other parts are left out of the test.
        if (!p->shape || !p->shape->isConvex()) continue;
        btTransform from = body->getWorldTransform();
        // In a compound the part is placed by its child transform; a lone part used directly has
        // index -1 and lies at the body's own pose.
        if (b.compound && p->childIndex >= 0) from = from * b.compound->getChildTransform(p->childIndex);
        btTransform to = from;
        // The rotation stays the same at both ends, so the sweep covers the body's travel but not
        // its turning.
        to.setOrigin(from.getOrigin() + motion);
        SweepCallback cb(from.getOrigin(), to.getOrigin(), body, &b, motion, allowed);
        cb.m_collisionFilterGroup = b.group;
        cb.m_collisionFilterMask = b.mask;
        world_->convexSweepTest(static_cast<const btConvexShape*>(p->shape.get()), from, to, cb, allowed);
        // The part that is stopped first decides for the whole body. A result of 1 means the way
        // is free.
        if (cb.hasHit()) nearest = std::min(nearest, static_cast<float>(cb.m_closestHitFraction));
    }
    return nearest;
}

// Only bodies the last step moved can show a blend: for the others both frames are one pose.
void PhysicsWorld::ShowInterpolatedPoses(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (BodySlot* b : lastMoved_) {
        Rigidbody* rb = b->rigidbody;
        if (!b->body || b->kinematic || !b->haveSteps || rb->interpolation() != Rigidbody::Interpolation::Interpolate)
            continue;
        Transform* t = b->transform;
        // Moved by game code since the step: that pose stands.
        if (!b->showsBlend && t->hierarchyPoseVersion() != b->poseVersion) continue;
        if (b->showsBlend && t->hierarchyPoseVersion() != b->blendVersion) continue;
        // Blends from the pose before the last step to the one after it, so what is shown trails
        // the simulation by up to one step. With x going from 1 to 2 and alpha 0.25, the body is
        // shown at 1.25.
        const btVector3 p = b->previousFrame.getOrigin().lerp(b->steppedFrame.getOrigin(), alpha);
        const btQuaternion q = b->previousFrame.getRotation().slerp(b->steppedFrame.getRotation(), alpha);
        t->WriteMirroredPose(ToEngine(p), ToEngine(q));
        b->showsBlend = true;
        // Lets SyncPoses recognise this pose as a shown blend. If the version changes later,
        // someone else moved the transform and the blend no longer applies.
        b->blendVersion = t->hierarchyPoseVersion();
    }
}

void PhysicsWorld::RestoreSteppedPoses() {
    for (BodySlot* b : lastMoved_) {
        if (!b->showsBlend) continue;
        b->showsBlend = false;
        Transform* t = b->transform;
        if (t->hierarchyPoseVersion() != b->blendVersion) continue;  // moved by game code meanwhile
        t->WriteMirroredPose(ToEngine(b->steppedFrame.getOrigin()), ToEngine(b->steppedFrame.getRotation()));
        // The write has raised the version, so it is recorded; otherwise the next sync would take
        // the restored pose for a teleport.
        b->poseVersion = t->hierarchyPoseVersion();
    }
}

void PhysicsWorld::RunVehicles(float dt) {
    for (BodySlot* b : bodies_)
        if (b->vehicle && b->inWorld) b->vehicle->updateVehicle(dt);
}

void PhysicsWorld::Step(float dt) {
    // A step started from within a step is ignored, and so is one of zero or negative length.
    if (stepping_ || dt <= 0) return;
    if (reporter_->delivering()) {
        // A callback of this step asked for another: the contacts it would overwrite are in use.
        Log::Warning("Physics.Simulate called from a physics callback; ignored");
        return;
    }
    auto t0 = std::chrono::steady_clock::now();
    // A step always starts from the stepped poses (a step run after the blend was shown).
    RestoreSteppedPoses();
    aabbsStale_ = false;  // the step refreshes every moving box itself
    Sync();
    // Bullet sweeps only a sphere about a fast body's centre; a post met by a corner is found by
    // sweeping the body's own shape, and the body then moves only up to it in this step, so the
    // next step meets it as a shallow contact facing the right way.
    held_.clear();
    // Forces, impulses and move targets given since the last step: only those bodies, in slot
    // order, and every teleport among them is placed before any body sweeps.
    if (!pending_.empty()) {
        // Slots are queued in the order game code touched them; sorting makes the result
        // independent of that.
        std::sort(pending_.begin(), pending_.end(), [](const BodySlot* a, const BodySlot* b) { return a->index < b->index; });
        size_t waiting = 0;
        for (BodySlot* b : pending_) {
            if (!b->body) {
                // Slots still waiting for their body are moved to the front of the same list and
                // the rest is cut off after the loop. They keep their pending flag, so they are
                // not queued twice.
                pending_[waiting++] = b;  // applied once the body is built
                continue;
            }
            b->pending = false;
            ApplyPendingForces(b);
            Rigidbody* rb = b->rigidbody;
            if (b->kinematic && (rb->hasMoveTarget_ || rb->hasRotateTarget_)) kinematicMoves_.push_back(b);
        }
        pending_.resize(waiting);
    }
    for (BodySlot* b : bodies_) {
        btRigidBody* body = b->body.get();
        if (!body) continue;
        b->preStepVelocity = body->getLinearVelocity();
        if (b->kinematic) continue;
        // The pose before the step, kept as the older end of the blend. It is read after pending
        // teleports were placed, so a teleported body is not shown gliding from its old position.
        b->previousFrame = RigidbodyFrame(*b);
        if (!b->inWorld || !body->isActive()) continue;
        const btScalar threshold = body->getCcdMotionThreshold();
        const btVector3 v = b->preStepVelocity;
        // Compares squares to save a root. With a threshold of 0.5 and a step of 0.02 s, a body at
        // 20 m/s travels 0.4 and is passed over, while one at 30 m/s travels 0.6 and is swept.
        if (threshold <= 0 || (v * dt).length2() < threshold * threshold) continue;
        const float f = SweepFraction(*b, v * dt);
        if (f >= 1) continue;
        // Stops 2% of the motion short of the hit and never goes backwards. At 50 m/s and 0.02 s
        // the motion is 1 m; a hit at 0.6 leaves 50 * 0.58 = 29 m/s, so the body moves 0.58 m and
        // 21 m/s is held back.
        const btVector3 kept = v * std::max(f - 0.02f, 0.0f);
        held_.push_back({body, v - kept});
        body->setLinearVelocity(kept);
    }
    stats.lastVehicleSeconds = 0;
    auto t1 = std::chrono::steady_clock::now();
    stepping_ = true;
    stepped_ = true;
    // With no substeps allowed, Bullet takes exactly one step of dt and keeps no leftover time, so
    // one call here is one step of the game.
    world_->stepSimulation(dt, 0, dt);
    stepping_ = false;
    // Adds back only what was held back, so that whatever gravity and contacts changed during the
    // step is kept. The next step then meets the obstacle at full speed from close by.
    for (const HeldVelocity& h : held_) h.body->setLinearVelocity(h.body->getLinearVelocity() + h.removed);
    auto t2 = std::chrono::steady_clock::now();
    aabbsStale_ = true;
    // Poses are written before the reporter runs, so callbacks read transforms from after this
    // step. As stepping_ is false again and the boxes are marked stale, a query made in a callback
    // syncs first.
    WriteBack();
    reporter_->AfterStep(*dispatcher_);
    auto t3 = std::chrono::steady_clock::now();
    ++stats.steps;
    stats.lastSimulationSeconds = Seconds(t1, t2);
    stats.lastStepSeconds = Seconds(t0, t3);
    stats.bodies = world_->getNumCollisionObjects();
    stats.totalStepSeconds += stats.lastStepSeconds;
    stats.totalSimulationSeconds += stats.lastSimulationSeconds;
    stats.totalVehicleSeconds += stats.lastVehicleSeconds;
}

// ---------------------------------------------------------------------------------------------
// Queries

ColliderSlot* PhysicsWorld::SlotOf(const btCollisionObject* obj, int childIndex) const {
    const btCollisionShape* shape = obj->getCollisionShape();
    if (shape && shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        // A ray can hit a compound without a usable child index; there is no telling which
        // collider that is, so it gives null.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return ShapeSlot(compound->getChildShape(childIndex));
    }
    if (auto* info = static_cast<ObjectInfo*>(obj->getUserPointer())) {
        // Static and follower objects belong to one collider, and the comparison makes sure it is
        // this very object. A body whose lone part is its shape has no single slot and is found
        // through the shape below.
        if (info->single && info->single->object.get() == obj) return info->single;
    }
    return ShapeSlot(shape);
}

namespace {

bool StartsInside(const btCollisionObject* obj, int child, const btVector3& from) {
    const btCollisionShape* shape = obj->getCollisionShape();
    btTransform pose = obj->getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child < 0 || child >= compound->getNumChildShapes()) return false;
        pose = pose * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
    }
    if (!shape->isConvex()) return false;  // meshes: their back faces are not hit
    btVector3 local = pose.invXform(from);
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // The comparisons are strict, so a ray that starts exactly on the surface is outside
            // and can still hit. The sphere and capsule cases follow the same rule.
            return std::fabs(local.x()) < h.x() && std::fabs(local.y()) < h.y() && std::fabs(local.z()) < h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return local.length() < static_cast<const btSphereShape*>(shape)->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            int axis = cap->getUpAxis();
            btVector3 p = local;
            float h = cap->getHalfHeight();
            // Measures from the nearest point of the capsule's inner segment. With a half height
            // of 1, a point at 1.3 along the axis leaves 0.3 and one at 0.4 leaves 0; the rest is
            // a sphere test.
            p[axis] = p[axis] > h ? p[axis] - h : p[axis] < -h ? p[axis] + h : 0;
            return p.length() < cap->getRadius();
        }
        default: {
            btGjkEpaSolver2::sResults r;
            // Hulls and other convex shapes have no simple formula, so Bullet measures the signed
            // distance of a sphere of radius 0 at the start, which is negative inside.
            return btGjkEpaSolver2::SignedDistance(from, 0, static_cast<const btConvexShape*>(shape), pose, r) < 0;
        }
    }
}

// Bullet's ray test against convex shapes iterates to a tolerance of a millimetre or so; boxes,
// spheres and capsules are intersected exactly here (rays start outside them, see above).
// Returns false when the exact test misses (a graze Bullet counted).
bool ExactPrimitiveHit(const btCollisionObject* obj, int child, const btVector3& from, const btVector3& to,
                       float& fraction, btVector3& normal, bool& handled) {
    // There are three outcomes: false for a miss, true with handled set for an exact hit, and true
    // without it for a shape this function does not cover. A caller has to check both.
    handled = false;
    const btCollisionShape* shape = obj->getCollisionShape();
    btTransform pose = obj->getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child < 0 || child >= compound->getNumChildShapes()) return true;
        pose = pose * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
    }
    const btVector3 o = pose.invXform(from);
    // The ray keeps its full length in the shape's axes, so a parameter t from 0 to 1 is the same
    // fraction along the world ray. The transpose undoes the rotation.
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    auto sphereHit = [&](const btVector3& c, float r, float& t) {
        btVector3 m = o - c;
        // Solves |m + t d| = r for the nearer root. A start 3 before the centre with d = 4 and r =
        // 1 gives a = 16, b = -12, k = 8 and disc = 16, so t = (12 - 4) / 16 = 0.5: the ray has
        // gone 2 and is 1 from the centre.
        float a = d.dot(d), b = m.dot(d), k = m.dot(m) - r * r;
        float disc = b * b - a * k;
        if (a <= 0 || disc < 0) return false;
        t = (-b - std::sqrt(disc)) / a;
        return t >= 0 && t <= 1;
    };
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            handled = true;
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            float tmin = 0, tmax = 1;
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to this pair of faces never crosses them, and dividing by d would
                // blow up. It misses if it runs outside them; otherwise the other axes decide.
                if (std::fabs(d[i]) < 1e-12f) {
                    if (o[i] < -h[i] || o[i] > h[i]) return false;
                    continue;
                }
                float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                // The entry point is the last of the near faces to be crossed, and its axis gives
                // the normal. From x = -3 with d = 4 and a half size of 1, x is entered at 0.5 and
                // left at 1. When the latest entry lies beyond the earliest exit, the ray passes
                // by.
                if (t1 > tmin) tmin = t1, axis = i;
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            // No face was crossed going in, so the ray started within the box or on its surface;
            // no hit is given.
            if (axis < 0) return false;
            btVector3 n(0, 0, 0);
            // The face that was entered looks against the ray: moving towards +x meets the side
            // whose normal is -x.
            n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
            fraction = tmin;
            normal = pose.getBasis() * n;
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            handled = true;
            float t;
            if (!sphereHit(btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), t)) return false;
            fraction = t;
            normal = pose.getBasis() * (o + d * t).normalized();
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            handled = true;
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            const int up = cap->getUpAxis();
            const float r = cap->getRadius(), hh = cap->getHalfHeight();
            // Valid hits lie between 0 and 1, so 2 stands for none found yet.
            float best = 2;
            btVector3 bestNormal;
            // The side: a cylinder about the axis, within the straight part.
            btVector3 oa = o, da = d;
            oa[up] = 0;
            da[up] = 0;
            float a = da.dot(da), b = oa.dot(da), k = oa.dot(oa) - r * r;
            float disc = b * b - a * k;
            // For a ray parallel to the axis a is 0 and there is no side hit to compute; only the
            // caps can be met.
            if (a > 0 && disc >= 0) {
                float t = (-b - std::sqrt(disc)) / a;
                float along = o[up] + d[up] * t;
                if (t >= 0 && t <= 1 && along >= -hh && along <= hh) {
                    best = t;
                    bestNormal = (oa + da * t).normalized();
                }
            }
            // The caps.
            for (float side : {-1.0f, 1.0f}) {
                btVector3 c(0, 0, 0);
                c[up] = side * hh;
                float t;
                // Whole spheres are tested, although half of each lies inside the cylinder. A ray
                // from outside reaches the side or the outer half first, so the smallest t is the
                // true surface.
                if (sphereHit(c, r, t) && t < best) {
                    best = t;
                    bestNormal = (o + d * t - c).normalized();
                }
            }
            if (best > 1) return false;
            fraction = best;
            normal = pose.getBasis() * bestNormal;
            return true;
        }
        default:
            return true;
    }
}

bool IsPrimitive(const btCollisionShape* shape) {
    int t = shape->getShapeType();
    return t == BOX_SHAPE_PROXYTYPE || t == SPHERE_SHAPE_PROXYTYPE || t == CAPSULE_SHAPE_PROXYTYPE;
}

const btCollisionShape* ChildShape(const btCollisionObject* obj, int child) {
    const btCollisionShape* shape = obj->getCollisionShape();
    if (child >= 0 && shape->isCompound()) return static_cast<const btCompoundShape*>(shape)->getChildShape(child);
    return shape;
}

// Collects hits. Primitives are intersected exactly (TryExact); hulls and meshes come through
// Bullet's narrow ray test (addSingleResult).
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld& world;
    const RayQuery& q;
    std::vector<RayResult>& out;
    RayCallback(const PhysicsWorld& w, const RayQuery& query, std::vector<RayResult>& o) : world(w), q(query), out(o) {
        // Makes Bullet's triangle test drop faces seen from behind, which lets a ray that starts
        // inside a mesh leave it without a hit.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* info = static_cast<ObjectInfo*>(obj->getUserPointer());
        if (!info) return false;
        if (q.exclude && info->body == q.exclude) return false;
        // A body's group is the union of its parts' layers, so this is only a coarse test; Report
        // checks the layer of the collider that was hit.
        if (!(proxy->m_collisionFilterGroup & q.layerMask)) return false;
        if (info->trigger && !q.hitTriggers) return false;
        return true;
    }
    void TryExact(const btCollisionObject* obj, int child) {
        float fraction = 1;
        btVector3 n(0, 1, 0);
        bool handled = false;
        if (!ExactPrimitiveHit(obj, child, q.from, q.to, fraction, n, handled) || !handled) return;
        Report(obj, child, -1, fraction, n);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        int child = -1, triangle = -1;
        // For compounds Bullet passes the child's index in the triangle field, so the same number
        // means a part here and a mesh triangle in the other case.
        if (obj->getCollisionShape()->isCompound()) child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        else if (r.m_localShapeInfo) triangle = r.m_localShapeInfo->m_triangleIndex;
        if (IsPrimitive(ChildShape(obj, child))) return m_closestHitFraction;  // done exactly
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        Report(obj, child, triangle, r.m_hitFraction, n);
        return m_closestHitFraction;
    }
    void Report(const btCollisionObject* obj, int child, int triangle, float fraction, const btVector3& n) {
        // In nearest mode anything at or beyond the best hit is dropped before the slot is looked
        // up, so of two equal hits the first one found stays.
        if (!q.all && fraction >= m_closestHitFraction) return;
        ColliderSlot* slot = world.SlotOf(obj, child);
        if (!slot || !((1u << slot->layer) & static_cast<uint32_t>(q.layerMask))) return;
        if (slot->isTrigger && !q.hitTriggers) return;
        if (StartsInside(obj, child, q.from)) return;
        RayResult hit;
        hit.fraction = fraction;
        hit.point = q.from.lerp(q.to, fraction);
        hit.normal = n;
        hit.slot = slot;
        hit.triangleIndex = triangle;
        if (q.all) {
            // A mesh can be hit on several triangles, but a collider is reported once, with its
            // nearest hit. The search is linear in the number of colliders found so far.
            for (RayResult& e : out)
                if (e.slot == slot) {
                    if (hit.fraction < e.fraction) e = hit;
                    return;
                }
            out.push_back(hit);
            return;
        }
        if (out.empty()) out.push_back(hit);
        else out[0] = hit;
        // Shortens the ray for everything that follows, in Bullet's own tests as well. In the mode
        // that collects all hits the fraction stays at 1, so none is cut off.
        m_closestHitFraction = fraction;
        m_collisionObject = obj;
    }
};

// Walks the broad phase along the ray and hands each candidate to the right test.
struct RayWalker : btBroadphaseRayCallback {
    RayCallback& cb;
    btTransform from, to;
    RayWalker(RayCallback& callback, const btVector3& a, const btVector3& b)
        : cb(callback), from(btQuaternion::getIdentity(), a), to(btQuaternion::getIdentity(), b) {
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component would divide by zero, so a huge number stands in for its inverse,
            // as Bullet's box test expects.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // As dir has length 1, this is the length of the ray: from (0, 0, 0) to (0, 0, 8) it is 8.
        // The broad phase skips boxes farther away.
        m_lambda_max = dir.dot(b - a);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // With a hit at the very start nothing can be nearer, so the rest needs no testing.
        if (cb.m_closestHitFraction == 0) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        bool narrow = false;
        if (shape->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                // One compound can hold both kinds of parts. The primitives are tested here, and
                // one Bullet test then covers the whole compound; its results for primitives are
                // dropped in addSingleResult, so they are not counted twice.
                if (IsPrimitive(compound->getChildShape(i))) cb.TryExact(obj, i);
                else narrow = true;
            }
        } else if (IsPrimitive(shape)) {
            cb.TryExact(obj, -1);
        } else {
            narrow = true;
        }
        if (narrow) btCollisionWorld::rayTestSingle(from, to, obj, shape, obj->getWorldTransform(), cb);
        return true;
    }
};

struct SphereCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    int layerMask;
    bool hitTriggers;
    std::vector<ColliderSlot*>& out;
    SphereCallback(const btCollisionObject* p, int mask, bool triggers, std::vector<ColliderSlot*>& o)
        : probe(p), layerMask(mask), hitTriggers(triggers), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* info = static_cast<ObjectInfo*>(obj->getUserPointer());
        if (!info || obj == probe) return false;
        if (!(proxy->m_collisionFilterGroup & layerMask)) return false;
        if (info->trigger && !hitTriggers) return false;
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet can also report points where the shapes are close but still apart, which have a
        // positive distance. Exactly touching counts as overlap.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        ColliderSlot* slot = SlotFromWrapper(other);
        // needsCollision saw only the layers of the whole object, so the layer of the part touched
        // is checked again here.
        if (!slot || !((1u << slot->layer) & static_cast<uint32_t>(layerMask))) return 0;
        if (slot->isTrigger && !hitTriggers) return 0;
        // One collider can give several contact points, and each collider belongs in the result
        // once.
        if (std::find(out.begin(), out.end(), slot) == out.end()) out.push_back(slot);
        return 0;
    }
};

}  // namespace

void PhysicsWorld::CastRay(const RayQuery& q, std::vector<RayResult>& out) {
    Sync();
    out.clear();
    // A ray without length has no direction to normalise, so it hits nothing; out has already been
    // emptied.
    if ((q.to - q.from).length2() <= 0) return;
    RayCallback cb(*this, q, out);
    RayWalker walker(cb, q.from, q.to);
    broadphase_->rayTest(q.from, q.to, walker);
    if (q.all)
        std::sort(out.begin(), out.end(), [](const RayResult& a, const RayResult& b) {
            // Hits at the same fraction are ordered by registration, so the result does not depend
            // on how the broad phase was walked.
            return a.fraction != b.fraction ? a.fraction < b.fraction : a.slot->serial < b.slot->serial;
        });
}

void PhysicsWorld::OverlapSphere(const btVector3& center, float radius, int layerMask, bool hitTriggers,
                                 std::vector<ColliderSlot*>& out) {
    Sync();
    out.clear();
    // A radius of zero or below becomes 0.0001, which makes the query a test of nearly a single
    // point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives on the stack and is never added to the world, so it takes part in no step
    // and needs no removal.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    SphereCallback cb(&probe, layerMask, hitTriggers, out);
    world_->contactTest(&probe, cb);
    std::sort(out.begin(), out.end(), [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
}

RaycastHit PhysicsWorld::ToHit(const RayResult& r, float length) const {
    RaycastHit hit;
    hit.point = ToEngine(r.point);
    hit.normal = ToEngine(r.normal);
    // length must be the distance between the ends of the ray that was cast: a fraction of 0.25
    // over 8 units is a distance of 2.
    hit.distance = r.fraction * length;
    hit.triangleIndex = r.triangleIndex;
    if (r.slot) {
        hit.collider = r.slot->collider;
        // Static colliders have no owner and report a null rigidbody. For a collider on a body the
        // transform is the body's and not the collider's own, so a hit on a child object leads to
        // the object that moves.
        hit.rigidbody = r.slot->owner ? r.slot->owner->rigidbody : nullptr;
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
    }
    return hit;
}

}  // namespace engine::physics_detail
