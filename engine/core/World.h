#pragma once
// Owns every live object and runs their lifecycle: creation, activation, the per-frame lists,
// deferred destruction. There is one world per process; tests reset it between cases.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class TypeInfo;
class Transform;

class World {
public:
    static World& Get();

    // Objects.
    // A new object, active, as a root of `scene` (the active scene when null) or as the last
    // child of `parent`. `transformType` may name a Transform subclass (the UI's RectTransform).
    GameObject* CreateGameObject(const std::string& name, Scene* scene, Transform* parent = nullptr,
                                 const TypeInfo* transformType = nullptr);
    Component* AddComponent(GameObject* go, const TypeInfo& type);
    // Deferred to the end of the frame (or after `delay` seconds of game time).
    void Destroy(Object* object, float delay = 0);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    std::vector<GameObject*> AllGameObjects() const;  // creation order

    // While an instantiation is in progress, Awake/OnEnable wait until the whole tree exists
    // and its references are resolved.
    void BeginBatch();
    void EndBatch();

    // Lifecycle plumbing used by GameObject and Component.
    void OnComponentAdded(Component* c);
    void ActivateComponent(Component* c);    // Awake (once) and OnEnable as the state asks
    void DeactivateComponent(Component* c);  // OnDisable when OnEnable had run
    void RefreshComponentState(Component* c);

    // Frame passes.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroys();

    // Registers a slot table entry for a new object; releases it when the object goes.
    ObjectId Register(Object* o);
    void Unregister(Object* o);
    Object* Resolve(ObjectId id) const;

    // Bumped whenever the answer to "which component is here" may change: a component added,
    // removed, enabled or disabled, an object activated, deactivated, created, destroyed or
    // reparented. Caches of such answers (a graphic's canvas, a renderer's mesh filter) keep the
    // value they were filled at and look again once it moved on.
    static uint64_t structureVersion() { return structureVersion_; }
    static void StructureChanged() { ++structureVersion_; }

    // Destroys every object and forgets all state (shutdown and tests).
    void Reset();

    int liveObjectCount() const { return liveCount_; }
    // Number of objects waiting for the end-of-frame destroy.
    size_t pendingDestroyCount() const { return pendingDestroy_.size(); }

private:
    World() = default;
    void DestroyNow(Object* o);
    void DestroyGameObjectTree(GameObject* go);
    void DestroyComponentNow(Component* c);
    void AddToLists(Component* c);
    void RemoveFromLists(Component* c);
    void CompactLists();
    template <class F>
    void RunList(std::vector<Component*>& list, F&& call);

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty: a default id is null
    std::vector<uint32_t> freeSlots_;
    int liveCount_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;  // owned game objects
    std::unordered_map<GameObject*, size_t> objectIndex_;
    std::vector<Component*> update_, lateUpdate_, fixedUpdate_;
    bool listsDirty_ = false;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Object>> pendingDestroy_;
    int batchDepth_ = 0;
    std::vector<Handle<Component>> batchPending_;
    bool resetting_ = false;
    static inline uint64_t structureVersion_ = 1;
};

// Free functions for destroying and instantiating, callable from any game code.
void Destroy(Object* object, float delay = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(Object* object);

}  // namespace engine
