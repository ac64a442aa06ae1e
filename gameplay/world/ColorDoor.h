#pragma once
// A colour-cycling door: its renderer's material runs dark red, dark green, amber, 0.3 s each,
// linear, starting again from the first, forever.
#include "engine/core/MonoBehaviour.h"

class ColorDoor : public engine::MonoBehaviour {
    PR_TYPE(ColorDoor, engine::MonoBehaviour)
public:
    void Start() override;
};
