#pragma once
// Cycles a graphic through a list of colours, each held timeInterval seconds of real time.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

class ColorImageAnimation : public engine::MonoBehaviour {
    PR_TYPE(ColorImageAnimation, engine::MonoBehaviour)
public:
    engine::Handle<engine::Graphic> item;
    std::vector<engine::Color> colors;
    float timeInterval = 1;
    float timeIntervalLeft = 0;
    int nowColorIndex = -1;

    void Update() override;
};
