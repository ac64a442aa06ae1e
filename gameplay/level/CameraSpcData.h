#pragma once
// A level's own list of car camera set-ups: at creation it replaces the level rule's cameraList.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

class CameraSpcData : public engine::MonoBehaviour {
    PR_TYPE(CameraSpcData, engine::MonoBehaviour)
public:
    std::vector<std::string> list;

    void Awake() override;
};
