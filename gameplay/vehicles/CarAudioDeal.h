#pragma once
// Puts its object's sound source under the sound switches (silent while the game is frozen).
#include "engine/core/MonoBehaviour.h"

class CarAudioDeal : public engine::MonoBehaviour {
    PR_TYPE(CarAudioDeal, engine::MonoBehaviour)
public:
    void Awake() override;
};
