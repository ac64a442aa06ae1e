#pragma once
// The ears of the scene: 3D sounds are heard from its object's position and facing. The most
// recently enabled listener hears; without one, sounds are heard from the world origin.
// `volume` scales every sound; `pause` pauses every source but those with ignoreListenerPause.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
    PR_TYPE(AudioListener, Behaviour)
public:
    static float volume() { return volume_; }
    static void set_volume(float v) { volume_ = v < 0 ? 0 : v; }
    static bool pause() { return pause_; }
    static void set_pause(bool p) { pause_ = p; }

    // The listener that hears, or null.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;

    // Back to volume 1, not paused (AudioSystem::Install).
    static void ResetStatics();

private:
    static inline float volume_ = 1;
    static inline bool pause_ = false;
};

}  // namespace engine
