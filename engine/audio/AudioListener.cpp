/*
 * Keeps enabled listeners in the order they were enabled; Current drops dead handles and returns
 * the newest.
 */
#include "engine/audio/AudioListener.h"

#include <vector>

#include "engine/core/Object.h"

namespace engine {

PR_REGISTER(AudioListener) {}

namespace {
std::vector<Handle<AudioListener>>& Enabled() {
    // Allocated once and not freed, so it outlives other statics at exit.
    static auto* list = new std::vector<Handle<AudioListener>>();
    return *list;
}
}  // namespace

AudioListener* AudioListener::Current() {
    auto& list = Enabled();
    RemoveDeadHandles(list);
    return list.empty() ? nullptr : list.back().get();
}

void AudioListener::OnEnable() {
    // Removing an earlier entry first prevents duplicates and moves a re-enabled listener to the
    // end.
    std::erase_if(Enabled(), [this](const Handle<AudioListener>& h) { return !h || h.get() == this; });
    Enabled().emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase_if(Enabled(), [this](const Handle<AudioListener>& h) { return !h || h.get() == this; });
}

void AudioListener::ResetStatics() {
    volume_ = 1;
    pause_ = false;
    Enabled().clear();
}

}  // namespace engine
