#pragma once
// Internal to engine/physics (includes Bullet): the simulation's copy of the scene. Every enabled
// Collider and Rigidbody has a slot here; slots are rebuilt lazily (before the next step or query)
// when components change, so the order in which a template's components wake does not matter.
//
// Bullet objects: a Rigidbody is one btRigidBody whose shape is its solid colliders (one shape, or
// a compound with the centre of mass at the body's origin). Static colliders and triggers get
// objects of their own; triggers and concave meshes attached to a Rigidbody follow its pose.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace engine

namespace engine::physics_detail {

class ContactReporter;
class VehicleBody;
struct BodySlot;
struct ColliderSlot;

// What a Bullet collision object's user pointer points to.
struct ObjectInfo {
    BodySlot* body = nullptr;        // the Rigidbody it moves with (its own, or the one it follows)
    ColliderSlot* single = nullptr;  // the one collider of a static or following object
    bool trigger = false;
    // Whether the actor's object may take physics callbacks, as of this object structure.
    uint64_t listenStructure = 0;
    bool listens = false;
};

enum class ColliderRole { None, Part, Static, Follower, Wheel };

struct ColliderSlot {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's object and transform, fixed for its life
    GameObject* gameObject = nullptr;
    WheelCollider* wheel = nullptr;
    uint64_t serial = 0;
    ColliderRole role = ColliderRole::None;
    BodySlot* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape;  // user pointer: this slot
    std::shared_ptr<void> shapeData;
    std::unique_ptr<btCollisionObject> object;  // static and following roles
    ObjectInfo info;
    int childIndex = -1;
    btTransform relative = btTransform::getIdentity();  // to the owner's rigidbody frame (unscaled)
    btVector3 center{0, 0, 0};  // the shape's origin in the object's local space (scaled)
    float volume = 0;
    bool concave = false;
    bool warned = false;
    // Whether the collider's object has a component that may take physics callbacks, cached
    // against its component count.
    size_t listenCount = SIZE_MAX;
    bool listens = false;
    uint32_t poseVersion = 0;
    int layer = 0;
    bool isTrigger = false;
    uint64_t meshVersion = 0;
    Vector3 scale{1, 1, 1};
    bool dirty = false;
    bool inWorld = false;
    size_t index = 0;
    bool watched = false;  // its transform is on the change feed's watch
    bool polled = false;   // looked at every sync (no shape yet, a waiting wheel, a mesh)
    uint64_t syncMark = 0;
};

class KinematicMotionState : public btMotionState {
public:
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform&) override {}
};

// A dynamic body's motion state: the simulation calls it after a step for each body it moved (the
// awake ones), which puts the slot on the world's list of moved bodies; only those write back.
class MovedMotionState : public btMotionState {
public:
    MovedMotionState(BodySlot& slot, std::vector<BodySlot*>& moved) : slot_(slot), moved_(moved) {}
    void getWorldTransform(btTransform& t) const override;
    void setWorldTransform(const btTransform&) override;

private:
    BodySlot& slot_;
    std::vector<BodySlot*>& moved_;
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the rigidbody's, fixed for the object's life
    uint64_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<KinematicMotionState> motion;
    std::unique_ptr<MovedMotionState> movedMotion;
    bool moved = false;       // on the world's list of bodies the current step moved
    bool pending = false;     // on the world's list of bodies with forces or a move target
    bool nested = false;      // another rigidbody is above it in the hierarchy
    std::unique_ptr<VehicleBody> vehicle;
    ObjectInfo info;
    std::vector<ColliderSlot*> parts, followers, wheels;
    btVector3 com{0, 0, 0};  // centre of mass in the rigidbody's frame
    btVector3 inertia{1, 1, 1};
    uint32_t poseVersion = 0;
    Vector3 scale{1, 1, 1};
    bool kinematic = false;
    bool dirty = true;
    bool inWorld = false;
    int group = 0, mask = 0;
    btVector3 preStepVelocity{0, 0, 0};
    size_t index = 0;
    size_t listenCount = SIZE_MAX;  // as ColliderSlot's, for the rigidbody's object
    bool listens = false;
    // Interpolation: the frames of the last two steps, and whether the Transform shows a blend
    // (with the pose version it had then, to tell a teleport by game code from our own write).
    btTransform previousFrame = btTransform::getIdentity(), steppedFrame = btTransform::getIdentity();
    bool haveSteps = false;
    bool showsBlend = false;
    uint32_t blendVersion = 0;
    bool watched = false;
    uint64_t syncMark = 0;
};

struct RayQuery {
    btVector3 from, to;
    int layerMask = -1;
    bool hitTriggers = true;
    const BodySlot* exclude = nullptr;  // wheels: the car's own body and what follows it
    bool all = false;
};

struct RayResult {
    float fraction = 1;
    btVector3 point{0, 0, 0}, normal{0, 1, 0};
    ColliderSlot* slot = nullptr;
    int triangleIndex = -1;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // Components.
    void AddCollider(Collider* c);
    // `notify`: send the trigger and collision exits (not from destructors).
    void RemoveCollider(Collider* c, bool notify = true);
    void ColliderChanged(Collider* c);  // shape, trigger flag, material or placement
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb, bool notify = true);
    void BodyChanged(Rigidbody* rb);  // mass, flags, centre of mass...
    // The body was given a force, torque, impulse or move target for the next step.
    void MarkPending(BodySlot* b);

    // Brings every dirty slot up to date and moves the copies of moved transforms.
    void Sync();
    // Only the dirty slots (who belongs to which body), no poses.
    void SyncStructure() {
        if (anyDirty_ && !stepping_) ProcessDirty();
    }
    // One step with its callbacks.
    void Step(float dt);
    // Interpolating bodies: show the blend of their last two steps at `alpha` (0 the older, 1
    // the newer), and put the stepped pose back before the next frame's code runs.
    void ShowInterpolatedPoses(float alpha);
    void RestoreSteppedPoses();
    // The wheels' work, inside the step before integration.
    void RunVehicles(float dt);

    // Queries (they sync first unless inside the step).
    void CastRay(const RayQuery& q, std::vector<RayResult>& out);
    void OverlapSphere(const btVector3& center, float radius, int layerMask, bool hitTriggers,
                       std::vector<ColliderSlot*>& out);
    RaycastHit ToHit(const RayResult& r, float length) const;
    bool HitTriggers(QueryTriggerInteraction q) const;

    // Settings.
    btVector3 gravity() const { return gravity_; }
    void SetGravity(const btVector3& g);
    bool queriesHitTriggers = true;
    bool LayersCollide(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31)) & 1u; }
    uint32_t LayerMaskOf(int layer) const { return layerMasks_[layer & 31]; }
    void SetLayersCollide(int a, int b, bool collide);
    void ResetSettings();
    // Starts a fresh Bullet world when nothing is registered (Install).
    void ResetIfEmpty();

    PhysicsSystem::Stats stats;

    btDiscreteDynamicsWorld* dynamicsWorld() { return world_.get(); }
    bool stepping() const { return stepping_; }
    // The collider a contact or ray hit names: child `childIndex` of a compound, else the object's.
    ColliderSlot* SlotOf(const btCollisionObject* obj, int childIndex) const;
    static btVector3 BodyGravity(const BodySlot& b);
    // Pose of a rigidbody's frame (its transform, unscaled) in the simulation now.
    btTransform RigidbodyFrame(const BodySlot& b) const;

    static ColliderSlot* SlotOfCollider(const Collider* c);
    static BodySlot* SlotOfBody(const Rigidbody* rb);

    ~PhysicsWorld();

private:
    PhysicsWorld();
    void CreateWorld();
    void DestroyWorld();

    void ProcessDirty();
    void RehomeCollider(ColliderSlot* s);
    void BuildColliderObject(ColliderSlot* s);
    void RemoveColliderObject(ColliderSlot* s);
    void DetachFromOwner(ColliderSlot* s);
    void RebuildBody(BodySlot* b);
    void RemoveBodyFromWorld(BodySlot* b);
    void AddObject(btCollisionObject* o, int group, int mask);
    void RemoveObject(btCollisionObject* o);
    void Refilter();
    void WakeTouching(btCollisionObject* o);
    void SyncPoses();
    // The slots whose transforms (or an ancestor, or their layer) changed since the last sync,
    // in slot order, from the transforms' change feed, with the polled colliders.
    void GatherChanged();
    void UpdatePolled(ColliderSlot* s);
    // How far along `motion` (0 to 1) the body's own convex parts get before they meet something.
    float SweepFraction(const BodySlot& b, const btVector3& motion);
    void ApplyPendingForces(BodySlot* b);
    void WriteBack();
    void FindNestedBodies();
    void ForgetMoved(BodySlot* b);
    void MarkColliderDirty(ColliderSlot* s);
    void MarkBodyDirty(BodySlot* b);
    BodySlot* FindOwner(Collider* c) const;
    uint32_t RelativeVersion(const Transform* t, const Transform* stop, bool& reached) const;
    btTransform RelativeToOwner(const Collider& c, const BodySlot& owner, const btVector3& center) const;

    friend class ContactReporter;
    friend class VehicleBody;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<ContactReporter> reporter_;

    std::vector<ColliderSlot*> colliders_;
    std::vector<BodySlot*> bodies_;
    // The sync's scratch: transforms off the change feed, and the slots they stand for.
    std::vector<Transform*> changed_, walk_;
    std::vector<BodySlot*> syncBodies_;
    std::vector<ColliderSlot*> syncColliders_;
    std::vector<ColliderSlot*> polled_;
    uint64_t syncEpoch_ = 0;
    // Bodies the simulation moved in the step under way (filled by their motion states), and the
    // ones it moved in the last step (the only ones whose poses can blend).
    std::vector<BodySlot*> moved_, lastMoved_;
    // Bodies given forces or move targets since the last step (the only ones the step's set-up
    // applies them to).
    std::vector<BodySlot*> pending_;
    // Kinematic bodies given a move target this step: they write their pose back too.
    std::vector<BodySlot*> kinematicMoves_;
    // Bodies below another rigidbody, whose hierarchy version moves when that one writes back;
    // found again when the object structure changed.
    std::vector<BodySlot*> nestedBodies_;
    // Velocity held back from a swept body for one step, given back after it.
    struct HeldVelocity {
        btRigidBody* body;
        btVector3 removed;
    };
    std::vector<HeldVelocity> held_;
    uint64_t nestedStructure_ = 0;
    std::vector<Handle<Collider>> dirtyColliders_;
    std::vector<Handle<Rigidbody>> dirtyBodies_;
    bool anyDirty_ = false;
    bool refilter_ = false;
    bool aabbsStale_ = false;
    bool stepping_ = false;
    bool stepped_ = false;  // since the Bullet world was made
    uint64_t nextSerial_ = 1;
    btVector3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, 32> layerMasks_;
};

}  // namespace engine::physics_detail
