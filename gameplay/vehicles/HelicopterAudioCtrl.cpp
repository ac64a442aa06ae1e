/*
 * Adds an audio source to the helicopter's object at Start and then sets its pitch and volume from
 * the rotor power in each Update. While the source or the helicopter is missing, Update leaves
 * things as they are.
 */
#include "gameplay/vehicles/HelicopterAudioCtrl.h"

#include "engine/core/FieldCodec.h"
#include <algorithm>

#include "framework/ports/TimeManager.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/vehicles/Helicopter.h"

using namespace engine;

PR_REGISTER(HelicopterAudioCtrl) {
    type.Field("audioClip", &HelicopterAudioCtrl::audioClip);
    type.Field("effect3D", &HelicopterAudioCtrl::effect3D);
    type.Field("audioSound", &HelicopterAudioCtrl::audioSound);
    type.Field("helicopter", &HelicopterAudioCtrl::helicopter);
    type.Method("SetAudioStop", &HelicopterAudioCtrl::SetAudioStop);
}

void HelicopterAudioCtrl::Start() {
    if (!helicopter) helicopter = GetComponent<Helicopter>();
    auto* source = gameObject()->AddComponent<AudioSource>();
    audioSound = source;
    SoundSetting::AdditionSoundAudio(source, true);
    source->clip = audioClip;
    // Starts silent, so nothing is heard before the first Update sets the level.
    source->volume = 0;
    source->pitch = 0;
    source->loop = true;
    source->spatialBlend = effect3D;
    source->Play();
}

void HelicopterAudioCtrl::Update() {
    AudioSource* source = audioSound.get();
    Helicopter* heli = helicopter.get();
    if (!source || !heli) return;
    // Full level comes before full power: 0.5 gives 0.6, and from about 0.83 on it stays at 1.
    const float level = std::clamp(1.2f * heli->powerValue, 0.0f, 1.0f);
    source->pitch = level;
    source->volume = TimeManager::scale() == 0 ? 0.0f : level;
}

void HelicopterAudioCtrl::SetAudioStop() {
    if (AudioSource* source = audioSound.get()) source->gameObject()->SetActive(false);
}
