#pragma once
// A click sound on its own audio source (registered with the sound switch, not freeze
// sensitive), played on every pointer press on its object.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"

class ButtonSound : public engine::MonoBehaviour, public engine::IPointerDownHandler {
    PR_TYPE(ButtonSound, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::AudioClip> click;
    engine::Handle<engine::AudioSource> source;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
};
