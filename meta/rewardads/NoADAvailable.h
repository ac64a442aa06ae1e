#pragma once
// The scenes' no-ad button: its tap shows the shared no-ad message.
#include "engine/core/MonoBehaviour.h"

class NoADAvailable : public engine::MonoBehaviour {
    PR_TYPE(NoADAvailable, engine::MonoBehaviour)
public:
    void OnClick();
};
