/*
 * Turns Bullet's contact manifolds into trigger and collision callbacks. After a step, AfterStep()
 * has Gather() build sorted lists of touching pairs, merges them with the previous lists into
 * Enter, Stay and Exit events, and delivers these one by one, triggers first. ColliderRemoved()
 * and BodyRemoved() take pairs out at other moments, even from within a callback, and send the
 * exits themselves. Pairs are keyed by serials, the smaller first, and hold handles, because
 * callbacks may destroy either side. A pair's `reported` flag says that its Enter was handed out;
 * without it no Exit follows.
 */
#include "engine/physics/ContactReporter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

namespace {
// Colliders closer than this count as touching (a resting body sits at about zero).
constexpr float kTouchDistance = 0.005f;

// Zero for a side without a body. preStep picks the velocity saved before the step, because the
// solver has already changed the body's own by the time contacts are read.
Vector3 VelocityOf(const BodySlot* b, bool preStep) {
    if (!b || !b->body) return Vector3();
    return ToEngine(preStep ? b->preStepVelocity : b->body->getLinearVelocity());
}

// Static and kinematic sides do not count as awake, so a box asleep on the floor makes a pair that
// is not awake.
bool Awake(const ColliderSlot* s) {
    const BodySlot* b = s->owner;
    return b && b->body && !b->kinematic && b->body->isActive();
}

// For a collider in the simulation the slot answers directly, without the SyncStructure() that
// attachedRigidbody() would run in the middle of reporting.
Rigidbody* BodyOfCollider(Collider* c) {
    ColliderSlot* s = PhysicsWorld::SlotOfCollider(c);
    if (s) return s->owner ? s->owner->rigidbody : nullptr;
    return c->attachedRigidbody();
}

// Whether any component of the object could act on a physics callback: the engine's own shape,
// body, pose and drawing components never do, so props made only of them are skipped.
bool HasListener(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components()) {
        const Component* p = c.get();
        if (dynamic_cast<const Transform*>(p) || dynamic_cast<const Collider*>(p) || dynamic_cast<const Rigidbody*>(p) ||
            dynamic_cast<const MeshFilter*>(p) || dynamic_cast<const MeshRenderer*>(p))
            continue;
        // One component of another type is enough, whether or not it handles physics callbacks, so
        // true only means "perhaps".
        return true;
    }
    return false;
}

// Second cache behind ActorListens(): when the structure version moved because of some other
// object, an equal component count spares the scan with its casts.
bool Listens(const GameObject* go, size_t& cachedCount, bool& cached) {
    size_t n = go->components().size();
    if (n != cachedCount) {
        cachedCount = n;
        cached = HasListener(go);
    }
    return cached;
}

// Whether the object that hears the collisions of this collision object has a listener. Asked
// for every touching pair each step, so the answer is kept until the object structure changes.
bool ActorListens(ObjectInfo* info, const btCollisionObject*) {
    const uint64_t structure = World::structureVersion();
    if (info->listenStructure == structure) return info->listens;
    // With neither a body nor a single collider to ask, the answer stays true and the contacts are
    // kept.
    bool listens = true;
    if (BodySlot* b = info->body) listens = Listens(b->rigidbody->gameObject(), b->listenCount, b->listens);
    else if (ColliderSlot* s = info->single) listens = Listens(s->collider->gameObject(), s->listenCount, s->listens);
    info->listenStructure = structure;
    info->listens = listens;
    return listens;
}

// Orders by a, then by b, so (2, 9) comes before (3, 1). Sorting, merging and FindPair() all rely
// on this one order.
template <class Pair>
bool PairLess(const Pair& x, const Pair& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
}

// Binary search, so the list must be sorted by PairLess. Erasing pairs keeps that order, so
// lookups still work after a callback removed some. The pointer holds only until the list changes.
template <class Pair>
Pair* FindPair(std::vector<Pair>& list, const Pair& key) {
    auto it = std::lower_bound(list.begin(), list.end(), key, PairLess<Pair>);
    return it != list.end() && it->a == key.a && it->b == key.b ? &*it : nullptr;
}
}  // namespace

// Entries beyond `count` stay allocated and are used again with their contact buffers. Apart from
// the two fields reset here, an entry keeps its old values until the caller sets them.
ContactReporter::Delivery& ContactReporter::DeliveryList::Add() {
    if (count == items.size()) items.emplace_back();
    Delivery& d = items[count++];
    d.data.contacts.clear();
    d.otherBody = nullptr;
    return d;
}

// The side a collision counts for. Parts and followers share their body's serial, so a body
// resting on the floor with three colliders makes one pair, not three. Body and collider serials
// are compared with each other, so the two must not coincide.
uint64_t ContactReporter::ActorOf(const ColliderSlot& s) {
    if (s.owner && (s.role == ColliderRole::Part || s.role == ColliderRole::Follower)) return s.owner->serial;
    return s.serial;
}

// A living collider is not enough: its slot must still carry the serial noted at the touch, so a
// collider that has since received another slot is not mistaken for the one that touched.
bool ContactReporter::Valid(const Handle<Collider>& h, uint64_t serial) const {
    Collider* c = h.get();
    if (!c) return false;
    ColliderSlot* s = PhysicsWorld::SlotOfCollider(c);
    return s && s->serial == serial;
}

// Queues up to two deliveries for one side: to the collider's own object and to the object of its
// body. Objects without a listener get none.
void ContactReporter::PrepareTrigger(Phase phase, Collider* self, Collider* other, DeliveryList& out) {
    GameObject* own = self->gameObject();
    Rigidbody* rb = BodyOfCollider(self);
    GameObject* body = rb ? rb->gameObject() : nullptr;
    if (HasListener(own)) {
        Delivery& d = out.Add();
        d.collision = false;
        d.phase = phase;
        d.other = other;
        d.target = own;
    }
    // A body on the collider's own object was served above; without this test it would hear the
    // trigger twice.
    if (body && body != own && HasListener(body)) {
        Delivery& e = out.Add();
        e.collision = false;
        e.phase = phase;
        e.other = other;
        e.target = body;
    }
}

// Queues one side's view of a collision. Unlike a trigger it goes to a single object, the body's
// or, without a body, the collider's. The contacts are stored as seen from side A, and selfIsA
// tells whether they must be turned round. Exits pass no contacts, which leaves the list empty and
// the impulse zero.
void ContactReporter::PrepareCollision(Phase phase, Collider* self, Collider* other, const RawContact* contacts,
                                       size_t count, bool selfIsA, bool enter, DeliveryList& out) {
    Rigidbody* rb = BodyOfCollider(self);
    GameObject* target = rb ? rb->gameObject() : self->gameObject();
    if (!HasListener(target)) return;
    ColliderSlot* selfSlot = PhysicsWorld::SlotOfCollider(self);
    ColliderSlot* otherSlot = PhysicsWorld::SlotOfCollider(other);
    Delivery& d = out.Add();
    d.collision = true;
    d.phase = phase;
    d.other = other;
    d.otherBody = BodyOfCollider(other);
    Collision& col = d.data;
    const BodySlot* selfBody = selfSlot ? selfSlot->owner : nullptr;
    const BodySlot* otherBody = otherSlot ? otherSlot->owner : nullptr;
    // On Enter both velocities are from before the step. A ball that fell at 5 onto a static floor
    // gives the floor (0, -5, 0) and the ball (0, 5, 0), though the ball may have stopped by now.
    col.relativeVelocity = VelocityOf(otherBody, enter) - VelocityOf(selfBody, enter);
    Vector3 impulse;
    for (size_t i = 0; i < count; ++i) {
        const RawContact& rc = contacts[i];
        ContactPoint cp;
        // normalOnB points from B towards A, which is right when this side is A. For a box (A) on
        // a floor (B) the box gets (0, 1, 0), the floor (0, -1, 0).
        Vector3 n = ToEngine(rc.normalOnB);
        if (!selfIsA) n = -n;
        cp.normal = n;
        cp.point = ToEngine(rc.point);
        cp.separation = rc.distance;
        cp.thisCollider = (selfIsA ? rc.colA : rc.colB).get();
        cp.otherCollider = (selfIsA ? rc.colB : rc.colA).get();
        col.contacts.push_back(cp);
        // Summed along this side's normals: two points of 3 each under a box give the box (0, 6,
        // 0) and the floor (0, -6, 0).
        impulse += n * rc.impulse;
    }
    col.impulse = impulse;
    d.target = target;
}

// Runs the queued callbacks in order and empties the list. Targets, components and colliders are
// looked up through their handles just before use, because each callback may destroy what the next
// one needs.
void ContactReporter::Deliver(DeliveryList& list) {
    // Nested deliveries (a callback removed a collider) get their own snapshot buffer.
    std::vector<Handle<Component>> nested;
    std::vector<Handle<Component>>& components = depth_ == 0 ? componentScratch_ : nested;
    ++depth_;
    for (size_t i = 0; i < list.count; ++i) {
        Delivery& d = list.items[i];
        GameObject* go = d.target.get();
        // Objects on their way out, or switched off, hear nothing.
        if (!go || go->IsDestroyRequested() || !go->activeInHierarchy()) continue;
        // A callback may add or destroy components: walk a snapshot of handles.
        components.clear();
        for (auto& c : go->components()) components.emplace_back(c.get());
        for (auto& h : components) {
            Component* c = h.get();
            Collider* other = d.other.get();
            // The other collider was destroyed by a callback of this same delivery, so the
            // remaining components are not called.
            if (!other) break;
            if (!c || c->IsDestroyRequested()) continue;
            if (!d.collision) {
                switch (d.phase) {
                    case Phase::Enter: c->OnTriggerEnter(other); break;
                    case Phase::Stay: c->OnTriggerStay(other); break;
                    case Phase::Exit: c->OnTriggerExit(other); break;
                }
                continue;
            }
            Collision& col = d.data;
            // Filled in again for each component: if an earlier one destroyed the other body,
            // `rigidbody` is now null and `transform` falls back to the collider's.
            col.collider = other;
            col.gameObject = other->gameObject();
            col.rigidbody = d.otherBody.get();
            col.transform = col.rigidbody ? col.rigidbody->transform() : other->transform();
            switch (d.phase) {
                case Phase::Enter: c->OnCollisionEnter(col); break;
                case Phase::Stay: c->OnCollisionStay(col); break;
                case Phase::Exit: c->OnCollisionExit(col); break;
            }
        }
    }
    --depth_;
    list.count = 0;
}

// Rebuilds the contacts and both scratch lists from the manifolds. Trigger overlaps become pairs
// of colliders; other touches become raw contacts, which are sorted and then folded into one pair
// for each two actors.
void ContactReporter::Gather(btDispatcher& dispatcher) {
    scratchTriggers_.clear();
    contacts_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        const int n = man->getNumContacts();
        if (n == 0) continue;
        auto* info0 = static_cast<ObjectInfo*>(man->getBody0()->getUserPointer());
        auto* info1 = static_cast<ObjectInfo*>(man->getBody1()->getUserPointer());
        if (!info0 || !info1) continue;
        const bool trigger = info0->trigger || info1->trigger;
        // Touches nobody would hear are not tracked (props made only of shapes and meshes).
        if (!trigger && !ActorListens(info0, man->getBody0()) && !ActorListens(info1, man->getBody1())) continue;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = man->getContactPoint(j);
            // Triggers need a real overlap, other shapes only closeness: a gap of 0.003 counts as
            // a collision but not as a trigger overlap.
            if (pt.getDistance() >= (trigger ? 0.0f : kTouchDistance)) continue;
            ColliderSlot* s0 = world_.SlotOf(man->getBody0(), pt.m_index0);
            ColliderSlot* s1 = world_.SlotOf(man->getBody1(), pt.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            if (trigger) {
                TriggerPair p;
                // Putting the smaller serial first turns (7, 3) and (3, 7) into one key, so
                // several points between the same two colliders collapse in the unique step below.
                if (s0->serial > s1->serial) std::swap(s0, s1);
                p.a = s0->serial, p.b = s1->serial, p.ca = s0->collider, p.cb = s1->collider;
                scratchTriggers_.push_back(p);
                continue;
            }
            uint64_t a0 = ActorOf(*s0), a1 = ActorOf(*s1);
            // Both colliders belong to the same body, which does not collide with itself.
            if (a0 == a1) continue;
            RawContact rc;
            rc.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            rc.distance = pt.getDistance();
            rc.impulse = pt.getAppliedImpulse();
            // Side A is the actor with the smaller serial, whichever way round Bullet had them.
            // Swapping the sides also flips the normal, so that it still points from B to A.
            if (a0 < a1) {
                rc.actorA = a0, rc.actorB = a1, rc.ca = s0, rc.cb = s1, rc.normalOnB = pt.m_normalWorldOnB;
            } else {
                rc.actorA = a1, rc.actorB = a0, rc.ca = s1, rc.cb = s0, rc.normalOnB = -pt.m_normalWorldOnB;
            }
            rc.colA = rc.ca->collider, rc.colB = rc.cb->collider;
            rc.serialA = rc.ca->serial, rc.serialB = rc.cb->serial;
            rc.order = contacts_.size();
            contacts_.push_back(rc);
        }
    }
    std::sort(scratchTriggers_.begin(), scratchTriggers_.end(), PairLess<TriggerPair>);
    scratchTriggers_.erase(std::unique(scratchTriggers_.begin(), scratchTriggers_.end(),
                                       [](const TriggerPair& x, const TriggerPair& y) { return x.a == y.a && x.b == y.b; }),
                           scratchTriggers_.end());
    // The actor order must match PairLess, as the pairs built below are merged and searched by it.
    // std::sort is not stable, so `order` breaks ties and keeps the contacts of a pair in Bullet's
    // order.
    std::sort(contacts_.begin(), contacts_.end(), [](const RawContact& x, const RawContact& y) {
        if (x.actorA != y.actorA) return x.actorA < y.actorA;
        if (x.actorB != y.actorB) return x.actorB < y.actorB;
        return x.order < y.order;
    });
    scratchCollisions_.clear();
    // Each run of equal actors becomes one pair. Actors (1, 4), (1, 4), (2, 4) give pair (1, 4)
    // with contacts 0 and 1, and pair (2, 4) with contact 2. The colliders of the run's first
    // contact stand for the whole pair.
    for (size_t i = 0; i < contacts_.size();) {
        CollisionPair p;
        p.a = contacts_[i].actorA;
        p.b = contacts_[i].actorB;
        p.ca = contacts_[i].ca->collider;
        p.cb = contacts_[i].cb->collider;
        p.sca = contacts_[i].ca->serial;
        p.scb = contacts_[i].cb->serial;
        p.firstContact = i;
        size_t j = i;
        while (j < contacts_.size() && contacts_[j].actorA == p.a && contacts_[j].actorB == p.b) {
            if (Awake(contacts_[j].ca) || Awake(contacts_[j].cb)) p.awake = true;
            ++j;
        }
        p.contactCount = j - i;
        scratchCollisions_.push_back(p);
        i = j;
    }
}

// Settles all events before the first callback runs. Enter and Stay name their pair by serials,
// looked up again on delivery, because callbacks may erase pairs; Exit uses an index into the old
// list, which removals leave alone.
void ContactReporter::AfterStep(btDispatcher& dispatcher) {
    Gather(dispatcher);

    // Both lists are sorted by serials: one merge finds the enters, stays and exits.
    triggerEvents_.clear();
    // Old pairs (1, 2), (1, 5) and new pairs (1, 5), (3, 4) give an exit for (1, 2), a stay for
    // (1, 5) and an enter for (3, 4).
    for (size_t i = 0, k = 0; i < triggers_.size() || k < scratchTriggers_.size();) {
        if (k == scratchTriggers_.size() || (i < triggers_.size() && PairLess(triggers_[i], scratchTriggers_[k]))) {
            if (triggers_[i].reported) triggerEvents_.push_back({Phase::Exit, triggers_[i].a, triggers_[i].b, i, true});
            ++i;
        } else if (i == triggers_.size() || PairLess(scratchTriggers_[k], triggers_[i])) {
            triggerEvents_.push_back({Phase::Enter, scratchTriggers_[k].a, scratchTriggers_[k].b, 0, false});
            ++k;
        } else {
            // A pair whose Enter could not be delivered last time gets Enter again instead of
            // Stay.
            scratchTriggers_[k].reported = triggers_[i].reported;
            triggerEvents_.push_back({triggers_[i].reported ? Phase::Stay : Phase::Enter, scratchTriggers_[k].a,
                                      scratchTriggers_[k].b, 0, false});
            ++i, ++k;
        }
    }
    collisionEvents_.clear();
    auto collisionEvent = [&](Phase phase, const CollisionPair& p) {
        collisionEvents_.push_back({phase, p.a, p.b, 0, false});
    };
    for (size_t i = 0, k = 0; i < collisions_.size() || k < scratchCollisions_.size();) {
        if (k == scratchCollisions_.size() || (i < collisions_.size() && PairLess(collisions_[i], scratchCollisions_[k]))) {
            const CollisionPair& gone = collisions_[i];
            if (gone.reported) collisionEvents_.push_back({Phase::Exit, gone.a, gone.b, i, true});
            ++i;
        } else if (i == collisions_.size() || PairLess(scratchCollisions_[k], collisions_[i])) {
            collisionEvent(Phase::Enter, scratchCollisions_[k]);
            ++k;
        } else {
            scratchCollisions_[k].reported = collisions_[i].reported;
            // A sleeping pair gets no Stay but remains in the list, so its Exit still comes when
            // the touch ends. A missed Enter is raised even while asleep.
            if (!collisions_[i].reported) collisionEvent(Phase::Enter, scratchCollisions_[k]);
            else if (scratchCollisions_[k].awake) collisionEvent(Phase::Stay, scratchCollisions_[k]);
            ++i, ++k;
        }
    }
    // From here the new lists are the state; the old ones only feed the exits.
    triggers_.swap(scratchTriggers_);
    collisions_.swap(scratchCollisions_);
    const std::vector<TriggerPair>& oldTriggers = scratchTriggers_;
    const std::vector<CollisionPair>& oldCollisions = scratchCollisions_;

    // Callbacks may disable or destroy colliders (whose exits then go out at once): every event
    // checks that both colliders are still in the simulation.
    delivering_ = true;
    for (const Event& e : triggerEvents_) {
        TriggerPair p;
        if (e.phase == Phase::Exit) {
            p = oldTriggers[e.index];
            // This pair has left the current list, so ColliderRemoved() cannot have sent its exit.
            // Living colliders are enough here, even if one was disabled in the meantime.
            if (!p.ca || !p.cb) continue;
        } else {
            p.a = e.a, p.b = e.b;
            TriggerPair* live = FindPair(triggers_, p);
            if (!live) continue;  // removed by an earlier callback, with its exit
            p = *live;
            if (!Valid(p.ca, p.a) || !Valid(p.cb, p.b)) continue;
            // Set before delivery, so that if a callback removes one of the colliders,
            // ColliderRemoved() sends the matching Exit. `live` must not be used after Deliver(),
            // which may change the list; `p` is a copy.
            live->reported = live->reported || e.phase == Phase::Enter;
        }
        // Both sides are queued before either hears anything, so a callback on the first cannot
        // change which objects are picked for the second.
        PrepareTrigger(e.phase, p.ca.get(), p.cb.get(), stepDeliveries_);
        PrepareTrigger(e.phase, p.cb.get(), p.ca.get(), stepDeliveries_);
        Deliver(stepDeliveries_);
    }
    for (const Event& e : collisionEvents_) {
        CollisionPair p;
        const RawContact* contacts = nullptr;
        size_t count = 0;
        if (e.phase == Phase::Exit) {
            p = oldCollisions[e.index];
            if (!p.ca || !p.cb) continue;
        } else {
            p.a = e.a, p.b = e.b;
            CollisionPair* live = FindPair(collisions_, p);
            if (!live) continue;  // removed by an earlier callback, with its exit
            p = *live;
            if (!p.ca || !p.cb || !Valid(p.ca, p.sca) || !Valid(p.cb, p.scb)) continue;
            // Removing a collider or body erases pairs but leaves contacts_ as it is, so this
            // range still fits after earlier callbacks.
            contacts = contacts_.data() + p.firstContact;
            count = p.contactCount;
            // Contacts may name colliders a callback removed: then the touch waits for the next step.
            bool stale = false;
            for (size_t i = 0; i < count && !stale; ++i)
                stale = !Valid(contacts[i].colA, contacts[i].serialA) || !Valid(contacts[i].colB, contacts[i].serialB);
            // An Enter skipped here leaves `reported` false, so if the touch lasts, the next step
            // raises Enter again.
            if (stale) continue;
            if (e.phase == Phase::Enter) live->reported = true;
        }
        const bool enter = e.phase == Phase::Enter;
        PrepareCollision(e.phase, p.ca.get(), p.cb.get(), contacts, count, true, enter, stepDeliveries_);
        PrepareCollision(e.phase, p.cb.get(), p.ca.get(), contacts, count, false, enter, stepDeliveries_);
        Deliver(stepDeliveries_);
    }
    delivering_ = false;
}

// Ends a collider's pairs around `detach`, and the order matters: pairs are erased, exits are
// prepared while slot and body can still be looked up, detach() runs, and only then do callbacks
// see the result. Without `notify` the pairs go silently.
void ContactReporter::ColliderRemoved(ColliderSlot& slot, bool notify, const std::function<void()>& detach) {
    const uint64_t serial = slot.serial;
    // A list of its own, because a callback started by AfterStep() can lead here while
    // stepDeliveries_ is being walked.
    DeliveryList list;
    std::vector<TriggerPair> exits;
    std::erase_if(triggers_, [&](const TriggerPair& p) {
        if (p.a != serial && p.b != serial) return false;
        if (p.reported) exits.push_back(p);
        return true;
    });
    std::vector<CollisionPair> collisionExits;
    // Only a collider that is its own actor ends collisions here. A part shares its body's pairs,
    // and the body may still touch through other parts; the next step finds out.
    if (ActorOf(slot) == serial) {
        std::erase_if(collisions_, [&](const CollisionPair& p) {
            if (p.a != serial && p.b != serial) return false;
            if (p.reported) collisionExits.push_back(p);
            return true;
        });
    }
    if (notify) {
        for (auto& p : exits) {
            if (!p.ca || !p.cb) continue;
            PrepareTrigger(Phase::Exit, p.ca.get(), p.cb.get(), list);
            PrepareTrigger(Phase::Exit, p.cb.get(), p.ca.get(), list);
        }
        for (auto& p : collisionExits) {
            if (!p.ca || !p.cb) continue;
            PrepareCollision(Phase::Exit, p.ca.get(), p.cb.get(), nullptr, 0, true, false, list);
            PrepareCollision(Phase::Exit, p.cb.get(), p.ca.get(), nullptr, 0, false, false, list);
        }
    }
    detach();
    if (notify) Deliver(list);
}

// Keeps the same order as ColliderRemoved(), for the collisions keyed by the body's serial.
// Trigger pairs are keyed by collider and stay as they are.
void ContactReporter::BodyRemoved(BodySlot& body, bool notify, const std::function<void()>& detach) {
    const uint64_t serial = body.serial;
    DeliveryList list;
    std::vector<CollisionPair> exits;
    std::erase_if(collisions_, [&](const CollisionPair& p) {
        if (p.a != serial && p.b != serial) return false;
        if (p.reported) exits.push_back(p);
        return true;
    });
    if (notify) {
        for (auto& p : exits) {
            if (!p.ca || !p.cb) continue;
            PrepareCollision(Phase::Exit, p.ca.get(), p.cb.get(), nullptr, 0, true, false, list);
            PrepareCollision(Phase::Exit, p.cb.get(), p.ca.get(), nullptr, 0, false, false, list);
        }
    }
    detach();
    if (notify) Deliver(list);
}

// Forgets all pairs without sending exits. A touch found by the next step then counts as new and
// gets Enter.
void ContactReporter::Clear() {
    triggers_.clear();
    collisions_.clear();
    contacts_.clear();
}

}  // namespace engine::physics_detail
