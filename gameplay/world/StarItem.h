#pragma once
// A spinning star to collect: the player's car picks it up once, which leaves its effect, reports
// the stunt event "星星", plays "Eat_Start" and removes the star.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"

class StarItem : public engine::MonoBehaviour {
    PR_TYPE(StarItem, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::Template> eatEffect;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    static constexpr const char* kEventName = "星星";
    static constexpr const char* kEatSound = "Eat_Start";
    static constexpr float kSpinSpeed = 300;  // degrees per second

private:
    bool eaten_ = false;  // a car's several colliders come in within one step
};
