/*
 * Records in a routine's promise what it is waiting for; whoever holds the handle reads that and
 * resumes it. Each await_suspend first calls Suspend, which resets the shared fields, and then
 * adds its own time, condition or routine. A coroutine frame belongs to one Routine or
 * RoutineState at a time, whose destructor destroys it.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// An exception ends the routine with a log line instead of reaching the code that resumed it.
// Rethrowing gives access to its type and message.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in a routine: ") + e.what());
    } catch (...) {
        Log::Exception("Exception in a routine");
    }
    done = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

namespace {
void Suspend(Routine::Handle h, WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    p.frame = Time::frameCount();
    // Drops what the previous wait left behind, so awaiters must set their own values after
    // Suspend, not before.
    p.condition = nullptr;
    p.awaited = nullptr;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::GameSeconds);
    // The end is an absolute time: 0.5 seconds awaited at 12.0 ends at 12.5.
    h.promise().until = Time::timeAsDouble() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::RealSeconds);
    h.promise().until = Time::realtimeSinceStartupAsDouble() + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::FixedUpdate); }
void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Until);
    h.promise().condition = condition;
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Until);
    auto c = condition;
    // Stored negated, so WaitWhile shares the Until kind. An empty condition never gets here, as
    // await_ready is then true.
    h.promise().condition = [c] { return !c(); };
}
void WaitForRoutine::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Routine);
    h.promise().awaited = routine;
}
bool WaitForAsync::await_ready() const { return !operation || operation->isDone(); }
void WaitForAsync::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Until);
    auto op = operation;
    // The captured shared pointer keeps the operation alive for as long as the condition is
    // stored.
    h.promise().condition = [op] { return op->isDone(); };
}

}  // namespace engine
