#pragma once
// A camera button's set-up name; it carries no behaviour of its own.
#include <string>

#include "engine/core/MonoBehaviour.h"

class CarCameraButton : public engine::MonoBehaviour {
    PR_TYPE(CarCameraButton, engine::MonoBehaviour)
public:
    std::string cameraName;
};
