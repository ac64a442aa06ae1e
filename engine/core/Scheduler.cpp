/*
 * Runs coroutines and timers in the phases of a frame. Scheduling appends to one of two lists, and
 * the phase runs walk these by index and run what is due, testing the owner just before. Stopping
 * and cancelling only set flags; Compact removes flagged entries when no phase run is in progress,
 * which running_ counts. That is why a callback may schedule, stop or clear things while the lists
 * are being walked.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Scheduler& Scheduler::Get() {
    static Scheduler* s = new Scheduler();
    return *s;
}

Coroutine Scheduler::Start(Object* owner, Routine&& routine) {
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    if (routine.done()) {
        // Ran to its end without waiting.
        state->finished = true;
        return state;
    }
    // The state owns the coroutine frame from here on, and Compact destroys it.
    state->handle = routine.release();
    routines_.push_back(state);
    return state;
}

void Scheduler::Stop(const Coroutine& routine) {
    if (!routine || routine->finished) return;
    // Only a flag, because a routine may stop itself, and a coroutine's frame must not be
    // destroyed while it runs.
    routine->stopped = true;
}

void Scheduler::StopAll(const Object* owner) {
    for (auto& r : routines_)
        if (r->owner.id() == owner->id()) r->stopped = true;
}

int Scheduler::RunningCount(const Object* owner) const {
    int n = 0;
    for (auto& r : routines_)
        if (!r->stopped && !r->finished && r->owner.id() == owner->id()) ++n;
    return n;
}

void Scheduler::Invoke(Component* owner, const std::string& method, float delay, float repeatRate, bool realtime) {
    if (!owner) return;
    // Checked now so that a wrong name is reported at the call that made it; the method is looked
    // up again when the timer fires.
    if (!owner->GetType().FindMethod(method)) {
        Log::Error("Trying to Invoke method: " + owner->GetType().name() + "." + method + " couldn't be called.", owner);
        return;
    }
    double now = realtime ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble();
    // A negative delay counts as zero. The stored frame keeps even a zero delay from firing in the
    // frame that scheduled it.
    timers_.push_back(Timer{nextTimerId_++, Handle<Object>(owner), method, nullptr, now + std::max(0.0f, delay),
                            repeatRate, realtime, Time::frameCount()});
}

void Scheduler::CancelInvoke(const Component* owner) {
    // An empty `fn` marks an invoke by name, so delayed calls of the same owner are left alone.
    for (auto& t : timers_)
        if (!t.fn && t.owner.id() == owner->id()) t.cancelled = true;
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& method) {
    for (auto& t : timers_)
        if (!t.fn && t.owner.id() == owner->id() && t.method == method) t.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner) const {
    for (auto& t : timers_)
        if (!t.fn && !t.cancelled && t.owner.id() == owner->id()) return true;
    return false;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& method) const {
    for (auto& t : timers_)
        if (!t.fn && !t.cancelled && t.owner.id() == owner->id() && t.method == method) return true;
    return false;
}

int Scheduler::DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool realtime) {
    double now = realtime ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble();
    int id = nextTimerId_++;
    timers_.push_back(Timer{id, Handle<Object>(const_cast<Object*>(owner)), {}, std::move(fn),
                            now + std::max(0.0f, delay), -1, realtime, Time::frameCount()});
    return id;
}

void Scheduler::CancelDelayedCall(int id) {
    for (auto& t : timers_)
        if (t.id == id) t.cancelled = true;
}

void Scheduler::CancelDelayedCalls(const Object* owner) {
    for (auto& t : timers_)
        if (t.owner.id() == owner->id()) t.cancelled = true;
}

// End-of-frame and fixed-step waits depend on the phase alone. The other kinds are tested only in
// the NextFrame phase and only in a later frame: with p.frame at 10, frame 11 is the earliest.
bool Scheduler::Resumable(RoutineState& r, WaitKind phase) const {
    auto& p = r.handle.promise();
    int frame = Time::frameCount();
    switch (p.wait) {
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedUpdate: return phase == WaitKind::FixedUpdate;
        default: break;
    }
    if (phase != WaitKind::NextFrame || frame <= p.frame) return false;
    switch (p.wait) {
        case WaitKind::NextFrame: return true;
        // The small slack absorbs rounding in summed times: ten steps of 0.1 add up to
        // 0.9999999999999999, which still meets a wait until 1.0.
        case WaitKind::GameSeconds: return Time::timeAsDouble() >= p.until - 1e-9;
        case WaitKind::RealSeconds: return Time::realtimeSinceStartupAsDouble() >= p.until - 1e-9;
        case WaitKind::Until: return !p.condition || p.condition();
        // A stopped routine also releases the one waiting for it, which would otherwise wait
        // forever.
        case WaitKind::Routine: return !p.awaited || p.awaited->finished || p.awaited->stopped;
        default: return true;
    }
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& r) {
    // Cleared before resuming, since the body sets its next wait while it runs and clearing
    // afterwards would wipe it.
    r->handle.promise().wait = WaitKind::None;
    r->handle.resume();
    if (r->handle.promise().done) r->finished = true;
}

void Scheduler::RunRoutinesFor(WaitKind phase) {
    ++running_;
    // Fixed before the loop, so routines started during this run are left for a later one.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the pointer, because a routine that starts another may make the vector move
        // its storage.
        std::shared_ptr<RoutineState> r = routines_[i];
        if (r->finished || r->stopped) continue;
        if (!r->owner) {
            r->stopped = true;  // owner destroyed: dropped without running
            continue;
        }
        if (Resumable(*r, phase)) Resume(r);
    }
    --running_;
    // A nested run must not remove entries, as that would shift the indexes the outer loop is
    // using.
    if (running_ == 0) Compact();
}

void Scheduler::RunFixedStepWaits() { RunRoutinesFor(WaitKind::FixedUpdate); }
void Scheduler::RunEndOfFrame() { RunRoutinesFor(WaitKind::EndOfFrame); }

void Scheduler::RunRoutinesAndDelayedCalls() {
    RunRoutinesFor(WaitKind::NextFrame);
    // Timers due now, in the order they were scheduled. New timers wait for the next frame.
    ++running_;
    int frame = Time::frameCount();
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (timers_[i].cancelled || timers_[i].frame >= frame) continue;
        double now = timers_[i].realtime ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble();
        if (now < timers_[i].due - 1e-9) continue;
        if (!timers_[i].owner) {
            timers_[i].cancelled = true;  // owner destroyed: dropped without running
            continue;
        }
        // The timer is settled before its callback runs, so the callback can cancel it and the
        // entry need not be touched afterwards. With due 1.0 and repeat 0.5, firing at 1.2 gives
        // 1.5 and keeps the rhythm; firing at 3.0 gives 3.5.
        if (timers_[i].repeat > 0) {
            timers_[i].due += timers_[i].repeat;
            if (timers_[i].due < now) timers_[i].due = now + timers_[i].repeat;  // no burst after a stall
        } else {
            timers_[i].cancelled = true;
        }
        if (timers_[i].fn) {
            auto fn = timers_[i].fn;  // the vector may grow while it runs
            fn();
        } else {
            Object* o = timers_[i].owner.get();
            // Holds because a timer without `fn` comes from Invoke, which takes a Component.
            auto* c = static_cast<Component*>(o);
            std::string method = timers_[i].method;
            if (const MethodInfo* m = c->GetType().FindMethod(method)) m->invoke(c, Variant());
        }
    }
    --running_;
    if (running_ == 0) Compact();
}

void Scheduler::Compact() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) {
        if (r->finished || r->stopped) {
            // Destroying the frame also runs the destructors of the routine's locals. The handle
            // is cleared because callers may still hold the state.
            if (r->handle) {
                r->handle.destroy();
                r->handle = nullptr;
            }
            return true;
        }
        return false;
    });
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Scheduler::Clear() {
    for (auto& r : routines_) r->stopped = true;
    for (auto& t : timers_) t.cancelled = true;
    // When called from inside a callback, the flags are enough: the outermost phase run compacts
    // at its end.
    if (running_ == 0) Compact();
}

void StartRoutineForComponent(Object* owner, Routine&& routine) { Scheduler::Get().Start(owner, std::move(routine)); }

}  // namespace engine
