/*
 * Registers the group name and PlaySound so that they can be reached by name, and leaves the
 * playing itself to SoundSetting.
 */
#include "framework/shell/AudioGroupPlaySound.h"

#include "engine/core/FieldCodec.h"
#include "framework/shell/SoundSetting.h"

PR_REGISTER(AudioGroupPlaySound) {
    type.Field("audioGroupName", &AudioGroupPlaySound::audioGroupName);
    type.Method("PlaySound", &AudioGroupPlaySound::PlaySound);
}

void AudioGroupPlaySound::PlaySound() { SoundSetting::PlaySound(audioGroupName, 1); }
