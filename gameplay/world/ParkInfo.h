#pragma once
// The on-screen progress of a parking zone or landing pad: the root component of the templates
// "ParkInfo" and "ParkCarInfo". `bar` is a filled image; its fill shows the progress 0..1.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"

class ParkInfo : public engine::MonoBehaviour {
    PR_TYPE(ParkInfo, engine::MonoBehaviour)
public:
    engine::Handle<engine::Image> bar;

    void SetBar(float t);
};
