#pragma once
// Keeps its object across scene changes. `sas` is an authoring clean-up: it destroys every object
// named "Tree", each once.
#include "engine/core/MonoBehaviour.h"

class Dontde : public engine::MonoBehaviour {
    PR_TYPE(Dontde, engine::MonoBehaviour)
public:
    void Start() override;

private:
    void sas();
};
