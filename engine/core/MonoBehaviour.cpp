/*
 * Passes timed calls and routines on to the shared Scheduler, with this component as the object
 * they belong to. Only the StartCoroutine overloads check anything themselves: on an inactive
 * object or an unknown method name they log an error and start nothing.
 */
#include "engine/core/MonoBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

PR_REGISTER(MonoBehaviour) {}

// The -1 fills the place of the repeat rate for a single call; the last argument selects real
// time.
void MonoBehaviour::Invoke(const std::string& method, float delay) { Scheduler::Get().Invoke(this, method, delay, -1, false); }
void MonoBehaviour::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    Scheduler::Get().Invoke(this, method, delay, repeatRate, false);
}
void MonoBehaviour::InvokeRealtime(const std::string& method, float delay) { Scheduler::Get().Invoke(this, method, delay, -1, true); }
void MonoBehaviour::CancelInvoke() { Scheduler::Get().CancelInvoke(this); }
void MonoBehaviour::CancelInvoke(const std::string& method) { Scheduler::Get().CancelInvoke(this, method); }
bool MonoBehaviour::IsInvoking() const { return Scheduler::Get().IsInvoking(this); }
bool MonoBehaviour::IsInvoking(const std::string& method) const { return Scheduler::Get().IsInvoking(this, method); }

Coroutine MonoBehaviour::StartCoroutine(Routine&& routine) {
    if (!gameObject()->activeInHierarchy()) {
        // An inactive object cannot run routines.
        Log::Error("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!", this);
        // Code before the routine's first wait has already run, because a Routine starts without
        // suspending. Awaiting this null result continues at once, as WaitForRoutine is ready on
        // null.
        return nullptr;
    }
    return Scheduler::Get().Start(this, std::move(routine));
}

void MonoBehaviour::StartCoroutine(const std::string& method) {
    const MethodInfo* m = GetType().FindMethod(method);
    if (!m) {
        Log::Error("Coroutine '" + method + "' couldn't be started!", this);
        return;
    }
    m->invoke(this, Variant());
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) { Scheduler::Get().Stop(routine); }
void MonoBehaviour::StopAllCoroutines() { Scheduler::Get().StopAll(this); }

}  // namespace engine
