#pragma once
// A trigger that makes its tip overlay when the player's vehicle first comes in, then goes.
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"

class LoadTipTrigger : public engine::MonoBehaviour {
    PR_TYPE(LoadTipTrigger, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::Template> tip;

    void OnTriggerEnter(engine::Collider* other) override;
};
