#pragma once
// Random camera flashes among a crowd: every `min` to `max` seconds one of the flash sprites
// turns to face the main camera and pops up to size 9 and back, twice.
#include <random>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class CameraFlashEffect : public engine::MonoBehaviour {
    PR_TYPE(CameraFlashEffect, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::Transform>> effects;
    float min = 1;
    float max = 5;

    // Flashes one effect (unless it is flashing already) and schedules the next pick.
    void Pick();

    void Awake() override;

private:
    void ScheduleNext();
    std::mt19937 random_{20260103u};
};
