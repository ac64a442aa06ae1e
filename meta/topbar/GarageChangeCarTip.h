#pragma once
// A tip that flips the garage between its car and aircraft pages when tapped, then goes.
#include "engine/core/MonoBehaviour.h"

class GarageChangeCarTip : public engine::MonoBehaviour {
    PR_TYPE(GarageChangeCarTip, engine::MonoBehaviour)
public:
    void OnClick();
};
