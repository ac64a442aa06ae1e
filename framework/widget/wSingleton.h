#pragma once
// A scene component of which one instance counts: the first one made (or found) is the
// instance; a later one destroys its whole object when it wakes. Nothing is ever created on
// demand, and the instance dies with its scene.
//
//   class WidgetManager : public wSingleton<WidgetManager> { ... };
//   WidgetManager* m = WidgetManager::Instance();   // nullptr in a scene without one
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "engine/core/World.h"

template <class T>
class wSingleton : public engine::MonoBehaviour {
public:
    using Base = engine::MonoBehaviour;

    static inline engine::Single<T> m_instance;

    // The live instance; otherwise the first active one in the loaded scenes, kept from then on.
    static T* Instance() { return m_instance.Find(); }

    // The creation hook.
    void Awake() override { AwakeSingleton(); }

protected:
    // Claims the instance, or destroys this object when another one holds it (returns false).
    bool AwakeSingleton() { return m_instance.ClaimOrDestroy(static_cast<T*>(this)); }
};
