/*
 * Owns the game objects and drives the life of their components from creation through per-frame
 * calls to destruction. A component goes through Awake, OnEnable, a queued Start and then the
 * update passes, with flags on the component recording how far it has come. Destroy only queues an
 * object; RunDestroys frees the queue and then closes the gaps left in the lists, so it must not
 * run inside an update pass. Callbacks may add or destroy objects at almost every step, which is
 * why the loops here use indices and handles instead of iterators and raw pointers.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

World& World::Get() {
    static World* world = new World();  // lives for the process; Reset() empties it
    return *world;
}

Object* Object::Resolve(ObjectId id) { return World::Get().Resolve(id); }

Object::Object() { id_ = World::Get().Register(this); }
// Runs after the derived destructors, so handles still resolve to the object while those execute.
Object::~Object() { World::Get().Unregister(this); }

// Takes the most recently freed slot before growing the table. The slot keeps its raised
// generation: if slot 7 was freed at generation 3, its next object gets {7, 4} and an old {7, 3}
// no longer matches.
ObjectId World::Register(Object* o) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = o;
    ++liveCount_;
    return ObjectId{index, slots_[index].generation};
}

void World::Unregister(Object* o) {
    ObjectId id = o->id_;
    // Index 0 stands for no object, here and in Resolve.
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.object != o) return;
    s.object = nullptr;
    ++s.generation;  // every handle to the old object now resolves to null
    freeSlots_.push_back(id.index);
    --liveCount_;
}

Object* World::Resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

GameObject* World::CreateGameObject(const std::string& name, Scene* scene, Transform* parent,
                                    const TypeInfo* transformType) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name_ = name;
    // Must equal the object's position in objects_, because DestroyGameObjectTree frees it through
    // this index.
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    Transform* t = nullptr;
    // A type that is not a Transform, or has no factory, silently falls back to a plain Transform.
    if (transformType && transformType->IsA(Transform::StaticType()) && transformType->CanCreate())
        t = static_cast<Transform*>(transformType->Create());
    else
        t = new Transform();
    t->gameObject_ = go;
    // Marked as awake without calling Awake, so ActivateComponent will not call it either. The
    // destroy paths skip OnDestroy for Transforms to match.
    t->awakeCalled_ = true;
    go->transform_ = t;
    go->components_.emplace_back(t);
    AddToLists(t);
    StructureChanged();
    // With a parent the scene argument is ignored, since only roots are listed in a scene. The
    // child takes over the parent's active state, so components added under an inactive parent do
    // not wake yet.
    if (parent) {
        t->parent_ = parent;
        parent->children_.push_back(t);
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
        return go;
    }
    // Without an active scene the object becomes a root that no scene lists; Reset finds it
    // through objects_.
    if (!scene) scene = SceneManager::GetActiveScene();
    go->scene_ = scene;
    if (scene) scene->AddRoot(go);
    return go;
}

// Returns null for a null object, or for a type that is not a component or has no factory. Outside
// a batch, Awake and OnEnable may already have run by the time this returns.
Component* World::AddComponent(GameObject* go, const TypeInfo& type) {
    if (!go) return nullptr;
    if (!type.IsComponent() || !type.CanCreate()) {
        Log::Error("AddComponent: '" + type.fullName() + "' cannot be added as a component", go);
        return nullptr;
    }
    Component* c = type.Create();
    c->gameObject_ = go;
    go->components_.emplace_back(c);
    AddToLists(c);
    StructureChanged();
    // Inside a batch Awake waits for the outermost EndBatch, so the caller can finish setting up
    // several components before any of them wakes.
    if (batchDepth_ > 0) batchPending_.emplace_back(c);
    else ActivateComponent(c);
    return c;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    // Batches nest: with a depth of 2 the first EndBatch only lowers it to 1, and the second
    // activates everything.
    if (--batchDepth_ > 0) return;
    std::vector<Handle<Component>> pending;
    // Taken out first because an Awake may open a batch of its own and append to batchPending_
    // during the loop.
    pending.swap(batchPending_);
    for (auto& h : pending)
        if (Component* c = h.get()) ActivateComponent(c);
}

void World::OnComponentAdded(Component* c) { AddToLists(c); }

// On an inactive object this does nothing and leaves awakeCalled_ false, so a later call, once the
// object is active, still runs Awake. A component already marked for destruction never wakes.
void World::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go->activeInHierarchy_ || c->IsDestroyRequested() && !c->awakeCalled_) return;
    Handle<Component> alive(c);
    if (!c->awakeCalled_) {
        // Set before the call so that activation triggered from within Awake cannot run it a
        // second time.
        c->awakeCalled_ = true;
        c->Awake();
        if (!alive) return;
    }
    RefreshComponentState(c);
}

// The new state is worked out from the flags, so the caller must change enabled_ or
// activeInHierarchy_ before calling.
void World::DeactivateComponent(Component* c) { RefreshComponentState(c); }

// enabledCallbackState_ remembers which callback came last, so OnEnable and OnDisable strictly
// alternate however often this is called.
void World::RefreshComponentState(Component* c) {
    GameObject* go = c->gameObject_;
    bool should = c->enabled_ && go->activeInHierarchy_ && c->awakeCalled_;
    if (should && !c->enabledCallbackState_) {
        c->enabledCallbackState_ = true;
        // Switching off and on again before Start has run does not queue the component twice.
        if (!c->started_ && !c->queuedForStart_) {
            c->queuedForStart_ = true;
            startQueue_.emplace_back(c);
        }
        // Comes last because the callback may destroy the component.
        c->OnEnable();
    } else if (!should && c->enabledCallbackState_) {
        c->enabledCallbackState_ = false;
        c->OnDisable();
    }
}

// The component remembers its position in each list, so removal needs no search.
void World::AddToLists(Component* c) {
    uint32_t mask = c->GetType().callbackMask();
    if (mask & kCallsUpdate) {
        c->updateSlot_ = static_cast<int>(update_.size());
        update_.push_back(c);
    }
    if (mask & kCallsLateUpdate) {
        c->lateUpdateSlot_ = static_cast<int>(lateUpdate_.size());
        lateUpdate_.push_back(c);
    }
    if (mask & kCallsFixedUpdate) {
        c->fixedUpdateSlot_ = static_cast<int>(fixedUpdate_.size());
        fixedUpdate_.push_back(c);
    }
}

// Slots are nulled, not erased, so a RunList pass in progress and the positions held by other
// components stay valid until CompactLists.
void World::RemoveFromLists(Component* c) {
    if (c->updateSlot_ >= 0) update_[c->updateSlot_] = nullptr;
    if (c->lateUpdateSlot_ >= 0) lateUpdate_[c->lateUpdateSlot_] = nullptr;
    if (c->fixedUpdateSlot_ >= 0) fixedUpdate_[c->fixedUpdateSlot_] = nullptr;
    c->updateSlot_ = c->lateUpdateSlot_ = c->fixedUpdateSlot_ = -1;
    listsDirty_ = true;
}

void World::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    // Erasing shifts later entries, so positions are written anew: [A, null, B] becomes [A, B] and
    // B's slot goes from 2 to 1.
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
    };
    compact(update_, &Component::updateSlot_);
    compact(lateUpdate_, &Component::lateUpdateSlot_);
    compact(fixedUpdate_, &Component::fixedUpdateSlot_);
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
}

void World::RunStarts() {
    // Objects made during Start get theirs in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        // Fetched by index on each round, since a Start may append to the queue and move its
        // storage.
        Component* c = startQueue_[i].get();
        if (!c) continue;
        c->queuedForStart_ = false;
        // A component disabled while waiting is dropped here without Start. With queuedForStart_
        // cleared, RefreshComponentState can queue it again when it is next enabled.
        if (c->started_ || !c->enabledCallbackState_) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

// Walks the list as it stood when the pass began; components added meanwhile wait for the next
// frame, components destroyed at once leave a null slot that is skipped.
template <class F>
void World::RunList(std::vector<Component*>& list, F&& call) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexing survives a reallocation when a callback adds components. The list must not
        // shrink during the pass, as n is fixed.
        Component* c = list[i];
        // Disabled components keep their slot and are merely skipped; the started_ test ensures
        // that no update comes before Start.
        if (c && c->enabled_ && c->started_ && c->gameObject_->activeInHierarchy_) call(c);
    }
}

void World::RunFixedUpdate() { RunList(fixedUpdate_, [](Component* c) { c->FixedUpdate(); }); }
void World::RunUpdate() { RunList(update_, [](Component* c) { c->Update(); }); }
void World::RunLateUpdate() { RunList(lateUpdate_, [](Component* c) { c->LateUpdate(); }); }

// With a delay of zero or less the object stays valid until RunDestroys. With a positive delay,
// this same function runs again later and applies the checks below then.
void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // A handle, so the late call does nothing if the object has gone by then.
        Handle<Object> h(object);
        Scheduler::Get().DelayedCall(object, delay, [h] {
            if (Object* o = h.get()) World::Get().Destroy(o, 0);
        });
        return;
    }
    // Repeated requests are ignored, so an object is queued once.
    if (object->destroyRequested_) return;
    if (dynamic_cast<Transform*>(object) && !resetting_) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead", object);
        return;
    }
    object->destroyRequested_ = true;
    pendingDestroy_.emplace_back(object);
}

// Frees the object before returning. If it was also queued by Destroy, its handle there resolves
// to null and RunDestroys skips it.
void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (dynamic_cast<Transform*>(object) && !resetting_) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead", object);
        return;
    }
    DestroyNow(object);
}

void World::RunDestroys() {
    // Repeats until the queue stays empty, so objects destroyed from OnDisable or OnDestroy go in
    // the same call. The swap keeps those additions out of the batch being walked.
    while (!pendingDestroy_.empty()) {
        std::vector<Handle<Object>> batch;
        batch.swap(pendingDestroy_);
        for (auto& h : batch)
            if (Object* o = h.get()) DestroyNow(o);
    }
    CompactLists();
}

void World::DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) DestroyGameObjectTree(go);
    else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    else delete o;
}

void World::DestroyComponentNow(Component* c) {
    // Either callback below may destroy the component itself, so this is checked after each before
    // c is touched again.
    Handle<Component> alive(c);
    c->destroyRequested_ = true;
    if (c->enabledCallbackState_) {
        c->enabledCallbackState_ = false;
        c->OnDisable();
    }
    if (!alive) return;
    // OnDestroy pairs with Awake: a component that never woke does not get it.
    if (c->awakeCalled_ && !dynamic_cast<Transform*>(c)) c->OnDestroy();
    if (!alive) return;
    Scheduler::Get().StopAll(c);
    Scheduler::Get().CancelDelayedCalls(c);
    // The lists hold raw pointers, so the component must leave them before its game object lets go
    // of it.
    RemoveFromLists(c);
    c->gameObject_->RemoveComponent(c);
}

void World::DestroyGameObjectTree(GameObject* go) {
    Handle<GameObject> alive(go);
    go->destroyRequested_ = true;
    // Everything under it stops first (OnDisable), then each object is destroyed.
    std::vector<Handle<GameObject>> tree;
    // Depth-first, parents ahead of children. Pushing the children in reverse makes the first one
    // pop first: a root with children A and B yields root, A, everything under A, then B.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.emplace_back(g);
        g->destroyRequested_ = true;
        auto& kids = g->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (auto& h : tree) {
        GameObject* g = h.get();
        if (!g) continue;
        // The size is read again each round because OnDisable may add components.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            c->destroyRequested_ = true;
            if (c->enabledCallbackState_) {
                c->enabledCallbackState_ = false;
                c->OnDisable();
            }
        }
    }
    // A separate pass, so the first OnDestroy runs when the whole tree has been disabled and this
    // call has freed nothing yet.
    for (auto& h : tree) {
        GameObject* g = h.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awakeCalled_ && !dynamic_cast<Transform*>(c)) c->OnDestroy();
        }
    }
    // A callback may have destroyed the root itself, in which case there is nothing left to
    // detach.
    if (!alive) return;
    // Detach the root of the destroyed tree, then free bottom-up.
    Transform* t = go->transform_;
    StructureChanged();
    t->InvalidateWorldMatrix();
    if (t->parent_) {
        std::erase(t->parent_->children_, t);
        // The former ancestors no longer contain this subtree, so its count is taken off theirs.
        if (t->watchedBelow_) Transform::AddWatchedBelow(t->parent_, -t->watchedBelow_);
        t->parent_ = nullptr;
    } else if (go->scene_) {
        go->scene_->RemoveRoot(go);
    }
    // Walking the list backwards reaches children before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = it->get();
        if (!g) continue;
        // Routines and delayed calls are dropped before the component is freed, so the scheduler
        // cannot run them on a dead object.
        for (auto& c : g->components_) {
            Scheduler::Get().StopAll(c.get());
            Scheduler::Get().CancelDelayedCalls(c.get());
            RemoveFromLists(c.get());
        }
        Scheduler::Get().CancelDelayedCalls(g);
        // Free components last to first, the Transform last of all.
        while (!g->components_.empty()) g->components_.pop_back();
        g->transform_ = nullptr;
        // Leaves a null entry so that the worldIndex_ of other objects stays right until
        // CompactLists renumbers them.
        objects_[g->worldIndex_].reset();
        listsDirty_ = true;
    }
}

// Accepts a game object or a component and moves the whole tree, because scene membership belongs
// to the root. Other kinds of object are ignored.
void World::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    Transform* root = go->transform_->root();
    GameObject* rootGo = root->gameObject();
    Scene* ddol = SceneManager::DontDestroyOnLoadScene();
    // Already moved; going on would take the root out of that scene and add it again for nothing.
    if (rootGo->scene_ == ddol) return;
    if (rootGo->scene_) rootGo->scene_->RemoveRoot(rootGo);
    rootGo->scene_ = ddol;
    ddol->AddRoot(rootGo);
}

std::vector<GameObject*> World::AllGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o) out.push_back(o.get());
    return out;
}

// Destroys everything with its usual callbacks, then empties the lists. slots_ is left alone so
// that generations carry on and handles from before the reset stay dead.
void World::Reset() {
    // Lifts the ban on destroying Transforms while everything is torn down.
    resetting_ = true;
    Scheduler::Get().Clear();
    // Roots first, so every tree goes with its callbacks.
    for (Scene* s : SceneManager::AllScenes()) {
        auto roots = s->GetRootGameObjects();
        for (GameObject* g : roots)
            if (Handle<GameObject>(g)) DestroyGameObjectTree(g);
    }
    // Catches roots that no scene lists. Both loops read the size afresh, so they also reach
    // objects that callbacks create meanwhile.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->transform_->parent_) DestroyGameObjectTree(objects_[i].get());
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]) DestroyGameObjectTree(objects_[i].get());
    objects_.clear();
    update_.clear();
    lateUpdate_.clear();
    fixedUpdate_.clear();
    startQueue_.clear();
    pendingDestroy_.clear();
    batchPending_.clear();
    batchDepth_ = 0;
    listsDirty_ = false;
    // A second time, because OnDisable and OnDestroy may have scheduled new work during the
    // teardown.
    Scheduler::Get().Clear();
    resetting_ = false;
}

void Destroy(Object* object, float delay) { World::Get().Destroy(object, delay); }
void DestroyImmediate(Object* object) { World::Get().DestroyImmediate(object); }
void DontDestroyOnLoad(Object* object) { World::Get().DontDestroyOnLoad(object); }

}  // namespace engine
