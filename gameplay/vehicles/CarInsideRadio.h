#pragma once
// The cabin radio's equaliser: while music plays its bars bounce between random heights for
// ever; stopped, they sink flat.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

class CarInsideRadio : public engine::MonoBehaviour {
    PR_TYPE(CarInsideRadio, engine::MonoBehaviour)
public:
    static constexpr float kBarWidth = 15;

    std::vector<engine::Handle<engine::RectTransform>> bars;

    // Each bar from a random low height (0 to 29) up to a random peak (50 to 112) over 0.3 to
    // 0.5 s, back and forth, sine in and out.
    void StartPlay();
    // Each bar's bouncing stops and it sinks to height 0 over 0.5 s.
    void StopPlay();
};
