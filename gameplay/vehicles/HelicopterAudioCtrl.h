#pragma once
// The helicopter's engine sound: one looping source on its own object whose pitch and volume
// follow the rotor power; silent while the requested time scale is 0.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class Helicopter;

class HelicopterAudioCtrl : public engine::MonoBehaviour {
    PR_TYPE(HelicopterAudioCtrl, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::AudioClip> audioClip;  // engine loop
    float effect3D = 0.1f;                         // spatial blend
    engine::Handle<engine::AudioSource> audioSound;
    engine::Handle<Helicopter> helicopter;

    void Start() override;
    void Update() override;
    // Deactivates the object that carries the source (the helicopter's own).
    void SetAudioStop();
};
