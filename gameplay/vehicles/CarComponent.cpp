#include "gameplay/vehicles/CarComponent.h"

#include "engine/core/FieldCodec.h"
#include "framework/shell/SoundSetting.h"
#include "framework/uikit/UITween.h"

using namespace engine;

PR_REGISTER(CarComponent) {
    type.Field("isPlayLight", &CarComponent::isPlayLight);
    type.Field("ambulanceAudio", &CarComponent::ambulanceAudio);
    type.Field("carAudioSource", &CarComponent::carAudioSource);
    type.Field("fristTarget", &CarComponent::fristTarget);
    type.Field("CarBody", &CarComponent::CarBody);
    type.Field("fristBody", &CarComponent::fristBody);
    type.Field("DoctorAndDanjia", &CarComponent::DoctorAndDanjia);
    type.Field("patientpos", &CarComponent::patientpos);
    type.Method("PlayAudio", &CarComponent::PlayAudio);
}

PR_REGISTER(CarCompentel) {}

void CarComponent::Awake() {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    SoundSetting::AdditionSoundAudio(source, true);
    source->loop = true;
    source->clip = ambulanceAudio;
    carAudioSource = source;
}

void CarComponent::PlayAudio() {
    isPlayLight = !isPlayLight;
    AudioSource* source = carAudioSource.get();
    if (isPlayLight) {
        if (source) source->Play();
        UITween::ShowTween("AmbulanceAnim");
    } else {
        UITween::SetTweenShow("AmbulanceAnim");
        if (source) source->Pause();
    }
}
