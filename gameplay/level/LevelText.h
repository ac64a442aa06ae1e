#pragma once
// Labels the level number: its text shows `ftx` followed by the player's current level with at
// least two digits ("Level 07").
#include <string>

#include "engine/core/MonoBehaviour.h"

class LevelText : public engine::MonoBehaviour {
    PR_TYPE(LevelText, engine::MonoBehaviour)
public:
    void Start() override;

private:
    std::string ftx_;  // saved as "ftx"
};
