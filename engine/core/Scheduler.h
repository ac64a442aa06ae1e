#pragma once
// Runs routines, invokes by name and delayed calls. Everything scheduled has an owner and is
// dropped, without running, once its owner is destroyed. Nothing scheduled ever fires inside
// the call that scheduled it: the earliest moment is the next frame's routine phase.
//
// Deactivating an owner's object stops its routines; invokes and
// delayed calls carry on while the owner is inactive and are dropped only with the owner.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Variant.h"

namespace engine {

class Component;

class Scheduler {
public:
    // Routines.
    Coroutine Start(Object* owner, Routine&& routine);
    void Stop(const Coroutine& routine);
    void StopAll(const Object* owner);
    int RunningCount(const Object* owner) const;

    // Invoke(method, delay) and InvokeRepeating(method, delay, rate) on a component.
    void Invoke(Component* owner, const std::string& method, float delay, float repeatRate, bool realtime);
    void CancelInvoke(const Component* owner);
    void CancelInvoke(const Component* owner, const std::string& method);
    bool IsInvoking(const Component* owner) const;
    bool IsInvoking(const Component* owner, const std::string& method) const;

    // A call after `delay` seconds of game time (or real time), dropped if `owner` dies first.
    // Returns an id for CancelDelayedCall.
    int DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool realtime = false);
    void CancelDelayedCall(int id);
    void CancelDelayedCalls(const Object* owner);

    // Frame phases.
    void RunFixedStepWaits();
    void RunRoutinesAndDelayedCalls();
    void RunEndOfFrame();

    // Drops everything (engine shutdown, tests).
    void Clear();

    static Scheduler& Get();

private:
    struct Timer {
        int id;
        Handle<Object> owner;
        std::string method;              // for invokes
        std::function<void()> fn;        // for delayed calls
        double due;
        float repeat;                    // < 0: once
        bool realtime;
        int frame;                       // frame in which it was scheduled
        bool cancelled = false;
    };
    bool Resumable(RoutineState& r, WaitKind phase) const;
    void Resume(const std::shared_ptr<RoutineState>& r);
    void RunRoutinesFor(WaitKind phase);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Timer> timers_;
    int nextTimerId_ = 1;
    int running_ = 0;  // nesting depth of phase runs
};

}  // namespace engine
