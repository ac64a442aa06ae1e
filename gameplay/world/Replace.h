#pragma once
// Stands in for a template: at creation it puts an instance of `replaceObj` at its own position
// and rotation under its own parent, and goes.
#include <memory>

#include "engine/core/MonoBehaviour.h"

namespace engine {
class Template;
}

class Replace : public engine::MonoBehaviour {
    PR_TYPE(Replace, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::Template> replaceObj;

    void Awake() override;
};
