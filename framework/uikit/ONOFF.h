#pragma once
// A toggle's on/off indicator: each frame the `on` image's object is active while the toggle is
// on and the `off` image's object while it is off.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

class ONOFF : public engine::MonoBehaviour {
    PR_TYPE(ONOFF, engine::MonoBehaviour)
public:
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Image> on;
    engine::Handle<engine::Image> off;

    void Start() override;
    void Update() override;
};
