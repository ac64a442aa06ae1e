#pragma once
// The trigger of the water-cannon tip: when the player's vehicle first comes in it shows the fire
// button's tweens at once, makes the tip overlay at resource path `Tip` and goes.
#include <string>

#include "engine/core/MonoBehaviour.h"

class LevelTip2 : public engine::MonoBehaviour {
    PR_TYPE(LevelTip2, engine::MonoBehaviour)
public:
    std::string Tip = "Tip2";

    void OnTriggerEnter(engine::Collider* other) override;

    static constexpr const char* kFireButtonTween = "FireButton";
};
