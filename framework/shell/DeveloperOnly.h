#pragma once
// Marks an object as a developer aid: it switches its own object off when it wakes unless the
// program runs with developer aids on (--dev).
#include "engine/core/MonoBehaviour.h"

class DeveloperOnly : public engine::MonoBehaviour {
    PR_TYPE(DeveloperOnly, engine::MonoBehaviour)
public:
    static bool enabled() { return enabled_; }
    static void SetEnabled(bool on) { enabled_ = on; }

    void Awake() override;

private:
    static inline bool enabled_ = false;
};
