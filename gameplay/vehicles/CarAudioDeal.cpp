/*
 * At creation it hands the AudioSource on its object to SoundSetting; without one it does nothing.
 */
#include "gameplay/vehicles/CarAudioDeal.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/shell/SoundSetting.h"

using namespace engine;

PR_REGISTER(CarAudioDeal) {}

void CarAudioDeal::Awake() {
    if (AudioSource* source = GetComponent<AudioSource>()) SoundSetting::AdditionSoundAudio(source, true);
}
