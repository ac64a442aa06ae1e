#pragma once
// Base of the game's behaviours: a component with invokes by name and timed routines.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

class MonoBehaviour : public Behaviour {
    PR_TYPE(MonoBehaviour, Behaviour)
public:
    // Calls the method registered under `method` after `delay` seconds of game time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    // The same on real time, for delays that must run while the game is frozen.
    void InvokeRealtime(const std::string& method, float delay);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // Runs the routine up to its first wait now; it then belongs to this component.
    Coroutine StartCoroutine(Routine&& routine);
    // Starts the routine-returning method registered under `method`.
    void StartCoroutine(const std::string& method);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
};

}  // namespace engine
