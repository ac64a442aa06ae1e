#pragma once
// A marker trigger for the rear camera; it carries no behaviour of its own.
#include "engine/core/MonoBehaviour.h"

class UseCarBackCameraTrigger : public engine::MonoBehaviour {
    PR_TYPE(UseCarBackCameraTrigger, engine::MonoBehaviour)
};
