#pragma once
// A street lamp's projector, on only while the lamp's renderer is in some camera's view: off at
// start and whenever the renderer becomes invisible to every camera, on when it becomes visible.
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Projector;
}

class LampCull : public engine::MonoBehaviour {
    PR_TYPE(LampCull, engine::MonoBehaviour)
public:
    engine::Handle<engine::Projector> light;

    void Start() override;
    void OnBecameVisible();
    void OnBecameInvisible();
};
