#pragma once
// A sign board that pulses: its renderer's material colour goes to half grey over 0.8 s and back,
// in-out sine, forever. `show` marks the boards in authoring views.
#include "engine/core/MonoBehaviour.h"

class Pai : public engine::MonoBehaviour {
    PR_TYPE(Pai, engine::MonoBehaviour)
public:
    static inline bool show = true;
    void Start() override;
};
