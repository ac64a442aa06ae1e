#pragma once
// Timed routines written as C++20 coroutines. A routine runs synchronously up to its first wait:
//
//   Routine Blink() {
//       co_await WaitForSecondsRealtime(0.5f);
//       ...
//   }
//   StartCoroutine(Blink());
//
// Waits: WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame, EndOfFrame,
// WaitForFixedUpdate, WaitUntil / WaitWhile, an AsyncOperation, another routine.
// A routine stops, without running any more of its code, when its owner is destroyed or
// deactivated (its locals are destroyed normally).
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class AsyncOperation;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedUpdate, Until, Routine };

struct RoutineState;

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;       // time at which a timed wait ends
        int frame = 0;          // frame in which the routine suspended
        std::function<bool()> condition;
        std::shared_ptr<RoutineState> awaited;  // a routine being waited on
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.promise().done; }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

// A running routine as the scheduler keeps it; what StartCoroutine hands back.
struct RoutineState {
    Routine::Handle handle;
    Handle<Object> owner;
    bool finished = false;
    bool stopped = false;
    ~RoutineState();
};
using Coroutine = std::shared_ptr<RoutineState>;

// Awaitables.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const;
};
// `yield return null`: resume in the next frame.
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitForFixedUpdate : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
};
struct WaitWhile : WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::Handle h) const;
};
// Waits for a started routine (co_await StartCoroutine(Other())).
struct WaitForRoutine : WaitBase {
    explicit WaitForRoutine(Coroutine r) : routine(std::move(r)) {}
    Coroutine routine;
    bool await_ready() const { return !routine || routine->finished || routine->stopped; }
    void await_suspend(Routine::Handle h) const;
};
inline WaitForRoutine operator co_await(Coroutine r) { return WaitForRoutine(std::move(r)); }
// Waits for a scene load or another asynchronous operation.
struct WaitForAsync : WaitBase {
    explicit WaitForAsync(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
};
inline WaitForAsync operator co_await(std::shared_ptr<AsyncOperation> op) { return WaitForAsync(std::move(op)); }

}  // namespace engine
