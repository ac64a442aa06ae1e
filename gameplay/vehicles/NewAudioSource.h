#pragma once
// The factory every sound source of a vehicle is made through (the car controller's engine and
// skid sounds, the cockpit's sounds). Each source sits on its own child object of the vehicle,
// under the vehicle's "All Audio Sources" child when there is one, is fully 3D and follows the
// sound switches (silent while the game is frozen).
//
//   NewAudioSource::Install();  // at start-up: the car controller makes its sources here
//   AudioSource* s = NewAudioSource::Create(car, "Engine", 5, 100, 0.8f, clip, true, true, false);
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

class NewAudioSource {
public:
    static constexpr const char* kAudioFolderName = "All Audio Sources";

    // A new object `name` at the owner's pose with a registered source: priority 128, the given
    // distances, volume, clip and loop flag, spatial blend 1. Plays at once with `playNow`. With
    // `destroyWhenFinished` the object goes after the clip's length (at the end of this frame when
    // there is no clip). Without an owner the object is a scene root (logged).
    static engine::AudioSource* Create(engine::GameObject* owner, const std::string& name, float minDistance,
                                       float maxDistance, float volume, const std::shared_ptr<engine::AudioClip>& clip,
                                       bool loop, bool playNow, bool destroyWhenFinished);

    // Makes the car controller create its sources through Create.
    static void Install();
    // Back to the controller's own default (tests).
    static void Uninstall();
};
