#pragma once
// Developer aid (its object carries DeveloperOnly, so it runs only with --dev): F6 starts the
// flying gift's show at once instead of after the interval, for looking at it and screenshots.
#include "engine/core/MonoBehaviour.h"

class FlyGiftDeveloperKey : public engine::MonoBehaviour {
    PR_TYPE(FlyGiftDeveloperKey, engine::MonoBehaviour)
public:
    void Update() override;
};
