#include "gameplay/vehicles/CarComponent.h"

#include "engine/core/FieldCodec.h"
#include "framework/shell/SoundSetting.h"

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
}

void CarComponent::Awake() {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    SoundSetting::AdditionSoundAudio(source, true);
    source->loop = true;
    source->clip = ambulanceAudio;
    carAudioSource = source;
}
