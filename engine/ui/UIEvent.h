#pragma once
// Events of the UI widgets (a button's click, a slider's value, ...) with no argument or one
// (int, float, bool, text, Vector2, or an object pointer).
//
// Two kinds of listener:
// - code callbacks, each bound to an owner object: once the owner has been destroyed the
//   callback is dropped without running. Deactivating or disabling the owner does not stop it.
// - persistent calls, configured in templates and copied by cloning:
//     "onClick": [{"target": {"ref": "Panel/Door", "component": "Door"}, "method": "Open",
//                  "argument": 2}]
//   each calls the method registered by name (PR_REGISTER ... type.Method) on the target. With
//   "argument" the method gets that fixed value; without it a method that takes an argument
//   gets the event's own value (a Vector2 arrives as a `Vector2Payload`). A target without
//   "component" is the game object: "SetActive" works on it, other names reach every
//   component of it that has the method.
// Persistent calls run first, then code callbacks in the order they were added. Listeners
// added while the event runs wait for the next invocation; removed ones do not run.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"
#include "engine/core/Object.h"
#include "engine/core/Variant.h"
#include "engine/math/Vector2.h"

namespace engine {

// A persistent call's target receives a Vector2 event value as this payload.
class Vector2Payload : public Payload {
public:
    explicit Vector2Payload(const Vector2& v) : value(v) {}
    Vector2 value;
};

struct PersistentCall {
    Handle<Object> target;  // a component, or a game object
    std::string method;
    bool hasArgument = false;
    Variant argument;
    bool warned = false;  // a missing method is reported once
};

// What every UIEvent shares: the persistent calls and the listener bookkeeping.
class UIEventBase {
public:
    UIEventBase();
    UIEventBase(const UIEventBase& other);
    UIEventBase& operator=(const UIEventBase& other);
    virtual ~UIEventBase() = default;

    std::vector<PersistentCall>& persistentCalls() { return state_->persistent; }
    const std::vector<PersistentCall>& persistentCalls() const { return state_->persistent; }
    int GetPersistentEventCount() const { return static_cast<int>(state_->persistent.size()); }
    void AddPersistentCall(Object* target, const std::string& method);
    void AddPersistentCall(Object* target, const std::string& method, const Variant& argument);

    void RemoveListener(int id);
    // Drops every code callback owned by `owner`.
    void RemoveListeners(const Object* owner);
    // Drops every code callback; persistent calls (from templates) stay.
    void RemoveAllListeners();
    // Code callbacks whose owner still lives.
    int listenerCount() const;

protected:
    struct Listener {
        int id = 0;
        Handle<Object> owner;
        std::shared_ptr<void> fn;  // a std::function of the event's signature
        bool removed = false;
    };
    struct State {
        std::vector<PersistentCall> persistent;
        std::vector<std::shared_ptr<Listener>> listeners;
        int nextId = 1;
        int invoking = 0;
    };
    int AddListenerErased(const Object* owner, std::shared_ptr<void> fn);
    // Runs the persistent calls, then every live callback through `call`.
    void InvokeErased(const Variant* dynamicArgument, const std::function<void(void* fn)>& call);

    std::shared_ptr<State> state_;
};

namespace ui::detail {
template <class A>
Variant ToVariant(const A& a) {
    using P = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<P, Vector2>)
        return Variant(std::shared_ptr<Payload>(std::make_shared<Vector2Payload>(a)));
    else if constexpr (std::is_same_v<P, bool> || std::is_same_v<P, int> || std::is_same_v<P, float> ||
                       std::is_same_v<P, std::string>)
        return Variant(a);
    else if constexpr (std::is_enum_v<P>) return Variant(static_cast<int>(a));
    else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<P>>>)
        return Variant(const_cast<Object*>(static_cast<const Object*>(a)));
    else return Variant();
}
}  // namespace ui::detail

template <class... Args>
class UIEvent : public UIEventBase {
    static_assert(sizeof...(Args) <= 1, "a UI event carries no argument or one");

public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for RemoveListener; 0 (and an error) without an owner.
    int AddListener(const Object* owner, Callback fn) {
        return AddListenerErased(owner, std::make_shared<Callback>(std::move(fn)));
    }
    template <class C>
    int AddListener(C* owner, void (C::*method)(Args...)) {
        return AddListener(owner, [owner, method](Args... a) { (owner->*method)(a...); });
    }

    void Invoke(Args... args) {
        if constexpr (sizeof...(Args) == 0) {
            InvokeErased(nullptr, [](void* fn) { (*static_cast<Callback*>(fn))(); });
        } else {
            Variant v = ui::detail::ToVariant(args...);
            InvokeErased(&v, [&](void* fn) { (*static_cast<Callback*>(fn))(args...); });
        }
    }
};

namespace ui::detail {
void ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, FieldReadContext& ctx);
nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls, FieldWriteContext& ctx);
struct UIEventCodec {
    static void Read(const nlohmann::json& j, UIEventBase& out, FieldReadContext& ctx);
    static nlohmann::json Write(const UIEventBase& v, FieldWriteContext& ctx);
};
}  // namespace ui::detail

// Template form: a list of persistent calls, one call object, or {"calls": [...]}.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_base_of_v<UIEventBase, T>>> : ui::detail::UIEventCodec {};

}  // namespace engine
