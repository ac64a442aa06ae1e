/*
 * Turns the show and hide messages into PlaySound calls, choosing the group anew for each message,
 * so a changed group name counts from the next message on.
 */
#include "engine/audio/EventSounds.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"

namespace engine {

PR_REGISTER(EventSounds) {
    type.Field("showSoundGroup", &EventSounds::showSoundGroup);
    type.Field("hideSoundGroup", &EventSounds::hideSoundGroup);
    type.Field("volume", &EventSounds::volume);
    type.Method("QEMOUIShow", &EventSounds::QEMOUIShow);
    type.Method("QEMOUIHide", &EventSounds::QEMOUIHide);
}

void EventSounds::QEMOUIShow() {
    std::string group = showSoundGroup;
    if (group.empty())
        if (AudioManager* m = AudioManager::Instance()) group = m->uiShowSoundGroup;
    // The group is still empty when neither this component nor a manager names one; PlaySound then
    // does nothing.
    AudioManager::PlaySound(group, volume);
}

void EventSounds::QEMOUIHide() {
    std::string group = hideSoundGroup;
    if (group.empty())
        if (AudioManager* m = AudioManager::Instance()) group = m->uiHideSoundGroup;
    AudioManager::PlaySound(group, volume);
}

}  // namespace engine
