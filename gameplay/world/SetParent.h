#pragma once
// At start the object leaves its hierarchy and stands at the scene's top level where it is.
#include "engine/core/MonoBehaviour.h"

class SetParent : public engine::MonoBehaviour {
    PR_TYPE(SetParent, engine::MonoBehaviour)
public:
    void Start() override;
};
