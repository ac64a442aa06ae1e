#pragma once
// The prototype vehicle's engine sound: an idle loop and a driving loop that cross-fade with the
// throttle, the driving one pitched by speed; silent while the game's time scale is 0.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "gameplay/vehicles/VehicleController.h"

class AudioCtrl : public engine::MonoBehaviour {
    PR_TYPE(AudioCtrl, engine::MonoBehaviour)
public:
    static constexpr float kFadeRate = 1;  // volume and pitch change per second

    std::shared_ptr<engine::AudioClip> lowClip;    // idle
    std::shared_ptr<engine::AudioClip> hightClip;  // driving
    float motoPitch = 0.6f;
    float maxPitch = 0.6f;
    engine::Handle<engine::AudioSource> motoSound, runSound;
    engine::Handle<VehicleController> car;
    float pitch = 0;

    void Awake() override;
    void Update() override;
};
