#pragma once
// A rotating tip text: shows its texts one after another, each for changetime seconds of game
// time, fading each new one in. It starts after a random text and stands still while the game
// is frozen.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/tween/TweenHandle.h"

class ChangeText : public engine::MonoBehaviour {
    PR_TYPE(ChangeText, engine::MonoBehaviour)
public:
    std::vector<std::string> strs;
    int nowIndex = 0;
    float changetime = 2;

    // Shows the next text and schedules the one after.
    void Change();

    void Start() override;

private:
    engine::TweenHandle fade_;
};
