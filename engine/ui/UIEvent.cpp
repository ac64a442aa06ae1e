/*
 * Stores an event's persistent calls and owner-bound callbacks, runs them, and converts the
 * persistent calls to and from JSON. Both lists live in a shared State, which a running invocation
 * holds on to. Removal marks a listener at once but erases it only while no invocation is running,
 * as counted by invoking. On reading, method names and plain arguments are stored directly, while
 * object references are filled in later by deferred callbacks that point into the calls vector.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/JsonRead.h"

namespace engine {

UIEventBase::UIEventBase() : state_(std::make_shared<State>()) {}

// A copy has the same persistent calls and code callbacks, each then living on its own.
UIEventBase::UIEventBase(const UIEventBase& other) : state_(std::make_shared<State>()) {
    state_->persistent = other.state_->persistent;
    // Each Listener is duplicated, so marking one as removed in the copy leaves the original
    // active. nextId is carried over so that new ids cannot collide with the copied ones.
    for (auto& l : other.state_->listeners)
        if (!l->removed) state_->listeners.push_back(std::make_shared<Listener>(*l));
    state_->nextId = other.state_->nextId;
}

UIEventBase& UIEventBase::operator=(const UIEventBase& other) {
    if (this != &other) {
        // The state is replaced, not edited: an invocation already running keeps the old State and
        // finishes with the old listeners. Going through a copy keeps the two events from sharing
        // one State.
        UIEventBase copy(other);
        state_ = copy.state_;
    }
    return *this;
}

void UIEventBase::AddPersistentCall(Object* target, const std::string& method) {
    PersistentCall c;
    c.target = target;
    c.method = method;
    state_->persistent.push_back(std::move(c));
}

void UIEventBase::AddPersistentCall(Object* target, const std::string& method, const Variant& argument) {
    PersistentCall c;
    c.target = target;
    c.method = method;
    c.hasArgument = true;
    c.argument = argument;
    state_->persistent.push_back(std::move(c));
}

int UIEventBase::AddListenerErased(const Object* owner, std::shared_ptr<void> fn) {
    if (!owner) {
        Log::Error("UIEvent.AddListener: a listener needs an owner object");
        return 0;
    }
    auto l = std::make_shared<Listener>();
    // Ids start at 1, so the 0 returned for a missing owner matches no listener.
    l->id = state_->nextId++;
    l->owner = Handle<Object>(const_cast<Object*>(owner));
    l->fn = std::move(fn);
    state_->listeners.push_back(l);
    return l->id;
}

// The removed flag stops a pending callback even during an invocation, because the snapshot taken
// there shares the same Listener objects. Erasing then waits for InvokeErased to bring invoking
// back to 0.
void UIEventBase::RemoveListener(int id) {
    for (auto& l : state_->listeners)
        if (l->id == id) l->removed = true;
    if (state_->invoking == 0) std::erase_if(state_->listeners, [](auto& l) { return l->removed; });
}

void UIEventBase::RemoveListeners(const Object* owner) {
    for (auto& l : state_->listeners)
        if (l->owner.get() == owner) l->removed = true;
    if (state_->invoking == 0) std::erase_if(state_->listeners, [](auto& l) { return l->removed; });
}

void UIEventBase::RemoveAllListeners() {
    for (auto& l : state_->listeners) l->removed = true;
    if (state_->invoking == 0) state_->listeners.clear();
}

// Listeners whose owner died can stay in the list until an invocation sweeps them, so the list's
// size may be larger than this count.
int UIEventBase::listenerCount() const {
    int n = 0;
    for (auto& l : state_->listeners)
        if (!l->removed && l->owner) ++n;
    return n;
}

namespace {

void RunPersistentCall(PersistentCall& call, const Variant* dynamicArgument) {
    Object* target = call.target.get();
    if (!target) return;  // its object is gone: nothing to call
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // A fixed argument wins over the event's value, and with neither the call gets an empty
        // Variant. If the event carries true, a call with argument 2 passes 2 and a call without
        // one passes true.
        Variant arg = call.hasArgument ? call.argument : (dynamicArgument ? *dynamicArgument : Variant());
        if (call.method == "SetActive") {
            go->SetActive(arg.AsBool());
            return;
        }
        if (go->CallOnComponents(call.method, arg) == 0 && !call.warned) {
            call.warned = true;
            Log::Warning("UIEvent: no component of '" + go->name() + "' has a method '" + call.method + "'", go);
        }
        return;
    }
    const MethodInfo* m = target->GetType().FindMethod(call.method);
    if (!m) {
        if (!call.warned) {
            call.warned = true;
            Log::Warning("UIEvent: " + target->GetType().fullName() + " has no method '" + call.method + "'", target);
        }
        return;
    }
    Variant arg;
    if (m->takesArgument) arg = call.hasArgument ? call.argument : (dynamicArgument ? *dynamicArgument : Variant());
    m->invoke(target, arg);
}

}  // namespace

void UIEventBase::InvokeErased(const Variant* dynamicArgument, const std::function<void(void*)>& call) {
    // Holding the state keeps it alive even if a listener destroys the event's owner at once.
    std::shared_ptr<State> state = state_;
    ++state->invoking;
    // By index: a call may add persistent calls; those run from the next invocation.
    const size_t persistentCount = state->persistent.size();
    for (size_t i = 0; i < persistentCount && i < state->persistent.size(); ++i) {
        // The call may grow the vector and move its elements, so it runs on a copy and warned is
        // written back afterwards. The size is tested again each time because a call may also
        // shrink the list.
        PersistentCall copy = state->persistent[i];
        RunPersistentCall(copy, dynamicArgument);
        if (i < state->persistent.size() && copy.warned) state->persistent[i].warned = true;
    }
    std::vector<std::shared_ptr<Listener>> snapshot = state->listeners;
    for (auto& l : snapshot) {
        if (l->removed) continue;
        if (!l->owner) {
            l->removed = true;  // its owner died: dropped without running
            continue;
        }
        call(l->fn.get());
    }
    // Only the outermost invocation sweeps: a nested one lowers the count from 2 to 1 and erases
    // nothing, then the outer one reaches 0 and drops removed and ownerless listeners.
    if (--state->invoking == 0) std::erase_if(state->listeners, [](auto& l) { return l->removed || !l->owner; });
}

namespace ui::detail {

namespace {
Variant ArgumentFromJson(const nlohmann::json& a) {
    if (a.is_boolean()) return Variant(a.get<bool>());
    // is_number is also true for integers, so this test has to come first: 2 becomes an int, 2.0 a
    // float.
    if (a.is_number_integer()) return Variant(JsonNumberAs<int>(a));
    if (a.is_number()) return Variant(JsonNumberAs<float>(a));
    if (a.is_string()) return Variant(a.get<std::string>());
    return Variant();
}

void ReadOneCall(const nlohmann::json& j, PersistentCall& call, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("a persistent call must be an object, got " + j.dump());
        return;
    }
    auto method = j.find("method");
    if (method == j.end() || !method->is_string()) {
        ctx.Warn("a persistent call needs a \"method\" name: " + j.dump());
        return;
    }
    call.method = method->get<std::string>();
    // A null argument counts as absent, so a method that takes an argument gets the event's own
    // value.
    if (auto a = j.find("argument"); a != j.end() && !a->is_null()) {
        call.hasArgument = true;
        if (a->is_object() && a->contains("ref")) {
            nlohmann::json ref = *a;
            // The reference JSON is copied into the callback, but call is captured by reference,
            // so the calls vector must not be resized before the deferred work has run.
            ctx.Defer([&call, ref, &ctx] {
                Object* o = ctx.ResolveReference(ref, nullptr);
                if (!o) ctx.Warn("argument reference not found: " + ref.dump());
                call.argument = Variant(o);
            });
        } else {
            call.argument = ArgumentFromJson(*a);
        }
    }
    auto target = j.find("target");
    // Without a target the call keeps its method name and stays in the list, where
    // RunPersistentCall skips it.
    if (target == j.end() || !target->is_object()) {
        ctx.Warn("a persistent call needs a \"target\" reference: " + j.dump());
        return;
    }
    nlohmann::json ref = *target;
    ctx.Defer([&call, ref, &ctx] {
        Object* o = ctx.ResolveReference(ref, nullptr);
        if (!o) ctx.Warn("persistent call target not found: " + ref.dump());
        call.target = o;
    });
}
}  // namespace

// Null empties the list, while a value of the wrong type only warns and keeps the calls already
// there.
void ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, FieldReadContext& ctx) {
    if (j.is_null()) {
        calls.clear();
        return;
    }
    const nlohmann::json* list = &j;
    // Declared outside the branch because list may point at it until the loop below has finished.
    nlohmann::json single;
    if (j.is_object()) {
        if (auto c = j.find("calls"); c != j.end()) list = &*c;
        else {
            single = nlohmann::json::array({j});
            list = &single;
        }
    }
    if (!list->is_array()) {
        ctx.Warn("expected a list of persistent calls, got " + j.dump());
        return;
    }
    calls.clear();
    calls.resize(list->size());  // sized first: deferred references point into stable storage
    for (size_t i = 0; i < list->size(); ++i) ReadOneCall((*list)[i], calls[i], ctx);
    // Entries that could not be read at all are dropped once the references are in.
    ctx.Defer([&calls] { std::erase_if(calls, [](const PersistentCall& c) { return c.method.empty(); }); });
}

nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls, FieldWriteContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& c : calls) {
        nlohmann::json e = {{"target", ctx.ReferenceTo(c.target.get())}, {"method", c.method}};
        // The key is written only for a fixed argument; leaving it out lets the event's own value
        // through after the next read.
        if (c.hasArgument) {
            const auto& s = c.argument.storage();
            if (auto* b = std::get_if<bool>(&s)) e["argument"] = *b;
            else if (auto* i = std::get_if<int>(&s)) e["argument"] = *i;
            else if (auto* f = std::get_if<float>(&s)) e["argument"] = *f;
            else if (auto* str = std::get_if<std::string>(&s)) e["argument"] = *str;
            else if (auto* h = std::get_if<Handle<Object>>(&s)) e["argument"] = ctx.ReferenceTo(h->get());
            else e["argument"] = nullptr;
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace ui::detail
// Replaces persistent calls only; code callbacks already added to the event stay.
void ui::detail::UIEventCodec::Read(const nlohmann::json& j, UIEventBase& out, FieldReadContext& ctx) {
    ReadPersistentCalls(j, out.persistentCalls(), ctx);
}

nlohmann::json ui::detail::UIEventCodec::Write(const UIEventBase& v, FieldWriteContext& ctx) {
    return WritePersistentCalls(v.persistentCalls(), ctx);
}

}  // namespace engine
