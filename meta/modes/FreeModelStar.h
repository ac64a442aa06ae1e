#pragma once
// A text showing the stars counted towards mode unlocks: always 0, since stars never unlock a
// mode.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Text.h"

class FreeModelStar : public engine::MonoBehaviour {
    PR_TYPE(FreeModelStar, engine::MonoBehaviour)
public:
    engine::Handle<engine::Text> nowStars;

    void Awake() override;
    void Update() override;
};
