#pragma once
// The first-person body swap of a vehicle: the inside model shows in the driver's view, the
// outside one otherwise. The level rule switches it with the camera.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class FirstViewObj : public engine::MonoBehaviour {
    PR_TYPE(FirstViewObj, engine::MonoBehaviour)
public:
    engine::Handle<engine::GameObject> insideObj;
    engine::Handle<engine::GameObject> outSideObj;

    // Inside shown, outside hidden.
    void ChangeToFirstView();
    // Outside shown, inside hidden.
    void ChangeBack();
};
