/*
 * Owns the backend and the list of sources that have voices, and ties both to the engine's frame.
 * Install picks the backend and adds two hooks: the one in the Input phase advances play time, the
 * one in the Render phase pushes the listener and the voices and then closes the backend's frame.
 * Sources enter the list through Track and leave it in AdvanceSources once they are gone or have
 * no voices left. The static methods share one state object.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    // Points at the object owned by `backend` when that is the null backend, else null. It has to
    // change together with `backend`, or it would dangle.
    NullAudioBackend* null = nullptr;
    bool device = false;
    bool installed = false;
    int advanceHook = 0, syncHook = 0;
    double lastAdvance = -1;  // real time of the last advance, -1 before the first
    std::vector<Handle<AudioSource>> sources;
};

AudioState& S() {
    // Allocated once and not deleted, so code that runs during static destruction can still reach
    // it.
    static auto* s = new AudioState();
    return *s;
}

void UseNull() {
    auto b = std::make_unique<NullAudioBackend>();
    S().null = b.get();
    S().backend = std::move(b);
    S().device = false;
}

}  // namespace

// May be called again: the old hooks are removed first, or each frame would advance twice. A
// headless call makes a fresh null backend with no records, while a windowed call keeps a device
// that is already open.
void AudioSystem::Install(bool headless) {
    auto& s = S();
    if (s.advanceHook) Engine::Get().RemoveHook(s.advanceHook);
    if (s.syncHook) Engine::Get().RemoveHook(s.syncHook);
    // Whatever still plays belongs to the previous run.
    for (auto& h : s.sources)
        if (auto* src = h.get()) src->Stop();
    // The sources were stopped before the backend is replaced, because their voice ids mean
    // something only to the backend that gave them out.
    s.sources.clear();
    AudioListener::ResetStatics();
    AudioManager::ResetReports();
    if (headless) {
        s.backend.reset();
        UseNull();
    } else if (!s.device) {
        s.backend.reset();
        if (auto al = OpenAlAudioBackend::Open()) {
            s.null = nullptr;
            s.backend = std::move(al);
            s.device = true;
        } else {
            Log::Info("No sound device found: sounds are kept silent");
            UseNull();
        }
    }
    s.installed = true;
    // Restarts the clock, so time spent before this call does not count in the first step.
    s.lastAdvance = Time::realtimeSinceStartupAsDouble();
    // Before game code runs, so isPlaying is up to date in Update.
    s.advanceHook = Engine::Get().AddHook(FramePhase::Input, [] { AdvanceSources(); }, 100);
    // After LateUpdate: objects have reached this frame's poses.
    s.syncHook = Engine::Get().AddHook(FramePhase::Render, [] { SyncVoices(); }, 1000);
}

void AudioSystem::Shutdown() {
    auto& s = S();
    for (auto& h : s.sources)
        if (auto* src = h.get()) src->Stop();
    s.sources.clear();
    if (s.advanceHook) Engine::Get().RemoveHook(s.advanceHook);
    if (s.syncHook) Engine::Get().RemoveHook(s.syncHook);
    s.advanceHook = s.syncHook = 0;
    s.lastAdvance = -1;
    s.backend.reset();
    s.null = nullptr;
    s.device = false;
    s.installed = false;
}

bool AudioSystem::installed() { return S().installed; }

AudioBackend& AudioSystem::backend() {
    // Made on demand, so sources can play before Install and after Shutdown.
    if (!S().backend) UseNull();
    return *S().backend;
}

NullAudioBackend* AudioSystem::nullBackend() {
    // Called for its side effect: it creates the null backend when there is none yet.
    backend();
    return S().null;
}

bool AudioSystem::usingDevice() { return S().device; }

void AudioSystem::Track(AudioSource* source) {
    // A source listed twice would be advanced twice a frame and its clips would end in half their
    // time.
    auto& list = S().sources;
    for (const auto& h : list)
        if (h.get() == source) return;
    list.emplace_back(source);
}

void AudioSystem::AdvanceSources() {
    auto& list = S().sources;
    // From the clock's double time rather than the float frame delta, so a clip's end lands on
    // its exact time however long the run.
    const double now = Time::realtimeSinceStartupAsDouble();
    // The first step without an earlier time is 0, and a clock that went back counts as 0 too.
    // From 10.000 to 10.016 the step is 0.016 s.
    const double dt = S().lastAdvance < 0 ? 0.0 : std::max(0.0, now - S().lastAdvance);
    S().lastAdvance = now;
    const bool paused = AudioListener::pause();
    for (size_t i = 0; i < list.size(); ++i)
        if (AudioSource* src = list[i].get()) src->Advance(dt, paused && !src->ignoreListenerPause);
    // Also drops sources that were stopped since the last frame; their next Play tracks them
    // again.
    std::erase_if(list, [](const Handle<AudioSource>& h) { return !h || !h->hasVoices(); });
}

void AudioSystem::SyncVoices() {
    auto& s = S();
    AudioBackend& b = backend();
    if (AudioListener* l = AudioListener::Current(); l && l->transform()) {
        Transform* t = l->transform();
        b.SetListener(t->position(), t->forward(), t->up(), AudioListener::volume());
    } else {
        b.SetListener(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0), AudioListener::volume());
    }
    const bool paused = AudioListener::pause();
    for (size_t i = 0; i < s.sources.size(); ++i)
        if (AudioSource* src = s.sources[i].get()) src->SyncVoices(paused && !src->ignoreListenerPause);
    b.EndFrame();
}

}  // namespace engine
