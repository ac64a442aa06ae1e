#pragma once
// Shows its object only where a level skip is offered: a career level whose next level exists
// and is still locked.
#include "engine/core/MonoBehaviour.h"

class NextLevelIsUnlock : public engine::MonoBehaviour {
    PR_TYPE(NextLevelIsUnlock, engine::MonoBehaviour)
public:
    void Start() override;
};
