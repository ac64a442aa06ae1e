#pragma once
// Sets its camera to an orthographic view of a fixed design resolution: the view runs from 0 to
// `targetHeight` vertically, centred on `targetWidth` / 2.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

class OrthoCameraSetter : public engine::MonoBehaviour {
    PR_TYPE(OrthoCameraSetter, engine::MonoBehaviour)
public:
    static engine::Vector2 screenSize;   // the last design size applied
    int targetWidth = 1024;
    int targetHeight = 768;

    void Start() override;
};
