/*
 * Starts the named sound group at volume 1 in Start and stops the whole group in OnDisable.
 */
#include "framework/shell/SceneSoundPlay.h"

#include "engine/core/FieldCodec.h"
#include "framework/shell/SoundSetting.h"

PR_REGISTER(SceneSoundPlay) {
    type.Field("soundName", &SceneSoundPlay::soundName);
}

void SceneSoundPlay::Start() { SoundSetting::PlaySound(soundName, 1); }

void SceneSoundPlay::OnDisable() { SoundSetting::StopSound(soundName); }
