#pragma once
// A bindable "play this sound group" for buttons and events.
#include <string>

#include "engine/core/MonoBehaviour.h"

class AudioGroupPlaySound : public engine::MonoBehaviour {
    PR_TYPE(AudioGroupPlaySound, engine::MonoBehaviour)
public:
    std::string audioGroupName;

    // Plays audioGroupName at volume 1 (nothing for an empty name).
    void PlaySound();
};
