/*
 * Keeps two local flags that hold the opposite of SoundSetting's mute switches: a flag is true
 * while its channel can be heard. Start reads both, each press flips one and writes it back, and
 * Fresh then redraws both pairs.
 */
#include "framework/shell/EasySetting.h"

#include "engine/core/FieldCodec.h"
#include "framework/shell/SoundSetting.h"

using namespace engine;

PR_REGISTER(EasySetting) {
    type.Field("isHide", &EasySetting::isHide);
    type.Field("soundOff", &EasySetting::soundOff);
    type.Field("musicOff", &EasySetting::musicOff);
    type.Field("soundOn", &EasySetting::soundOn);
    type.Field("musicOn", &EasySetting::musicOn);
    type.Method("OnSound", &EasySetting::OnSound);
    type.Method("OnMusic", &EasySetting::OnMusic);
}

void EasySetting::Start() {
    sound = !SoundSetting::MixerMuted();
    music = !SoundSetting::MusicMuted();
    Fresh();
}

void EasySetting::OnSound() {
    bool wasOn = sound;
    sound = !sound;
    // The old "on" state is the new "muted" state: a press while sound is true passes true and
    // mutes.
    SoundSetting::set_MixerMuted(wasOn);
    Fresh();
}

void EasySetting::OnMusic() {
    bool wasOn = music;
    music = !music;
    SoundSetting::set_MusicMuted(wasOn);
    Fresh();
}

void EasySetting::Fresh() {
    Show(soundOff.get(), soundOn.get(), sound);
    Show(musicOff.get(), musicOn.get(), music);
}

void EasySetting::Show(Image* offImage, GameObject* onObject, bool isOn) const {
    if (!isHide) {
        // Without isHide only the off image's component is toggled, and onObject is left as it is.
        if (offImage) offImage->set_enabled(!isOn);
        return;
    }
    if (offImage && offImage->gameObject()) offImage->gameObject()->SetActive(!isOn);
    if (onObject) onObject->SetActive(isOn);
}
