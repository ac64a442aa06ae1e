#pragma once
// Answers the show and hide messages of animated interface objects ("QEMOUIShow",
// "QEMOUIHide") with a sound group of the audio manager; without a group of its own it plays the
// manager's show / hide group.
#include <string>

#include "engine/core/MonoBehaviour.h"

namespace engine {

class EventSounds : public MonoBehaviour {
    PR_TYPE(EventSounds, MonoBehaviour)
public:
    std::string showSoundGroup;
    std::string hideSoundGroup;
    float volume = 1;

    void QEMOUIShow();
    void QEMOUIHide();
};

}  // namespace engine
