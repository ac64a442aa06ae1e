#pragma once
// One line of the stunt text list: its text object, the stunt's name and score, and the time it
// stays opaque before it fades.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

struct StuntTextData {
    engine::Handle<engine::Text> info;
    std::string stuntName;
    int score = 0;
    float keepTime = 1;

    // "<name>+<score>".
    std::string Line() const { return stuntName + "+" + std::to_string(score); }
};
