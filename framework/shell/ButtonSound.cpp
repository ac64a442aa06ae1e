/*
 * Start builds the audio source and hands it to SoundSetting, and a press plays it; the handle is
 * empty until then, so a press before Start is silent.
 */
#include "framework/shell/ButtonSound.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "framework/shell/SoundSetting.h"

using namespace engine;

PR_REGISTER(ButtonSound) {
    type.Field("click", &ButtonSound::click);
}

void ButtonSound::Start() {
    AudioSource* s = gameObject()->AddComponent<AudioSource>();
    s->clip = click;
    s->loop = false;
    s->playOnAwake = false;
    source = s;
    SoundSetting::AdditionSoundAudio(s, false);
}

void ButtonSound::OnPointerDown(PointerEventData&) {
    if (AudioSource* s = source.get()) s->Play();
}
