#pragma once
// Plays clips on its object, 2D or at the object's position in 3D (spatialBlend >= 0.5).
// Play time runs on real time (a frozen game still sounds) at the source's pitch; a source at
// pitch 0 is silent and its time stands still. A clip that does not loop stops once its length
// has passed at its pitch, and isPlaying turns false. One-shots play beside the main clip.
// Pause stops time and sound until UnPause; Stop ends everything. AudioListener::pause pauses
// every source except those with ignoreListenerPause, without changing isPlaying.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
    PR_TYPE(AudioSource, Behaviour)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    // 0 flat (2D), 1 fully at the object's position (3D).
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    int priority = 128;
    bool ignoreListenerPause = false;

    // Makes this a fully 3D sound at priority 128 with the given range, volume, clip and loop
    // flag; plays it at once with `playNow`. With `destroyWhenFinished` the source's object goes
    // after the clip's length (at the end of this frame when there is no clip).
    void SetUpSpatialSound(float minDistance, float maxDistance, float volume,
                           const std::shared_ptr<AudioClip>& clip, bool loop, bool playNow, bool destroyWhenFinished);

    // Starts `clip` from the beginning (a source without clip stays silent).
    void Play();
    // Starts `clip` after `delay` seconds of real time.
    void PlayDelayed(float delay);
    // Plays `oneShotClip` once beside the main clip, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    // The main clip or a one-shot plays (or waits for its delay) and is not paused.
    bool isPlaying() const;
    // Paused by Pause (not by the listener's pause).
    bool isPaused() const;
    // Position in the main clip, seconds.
    float time() const;
    void set_time(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the audio system each frame: advances play time by `dt` seconds of real time.
    void Advance(double dt, bool listenerPaused);
    // Pushes volume, pitch, pause and position to the backend's voices.
    void SyncVoices(bool listenerPaused);
    bool hasVoices() const;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        int id = 0;           // backend voice, 0 when none (silent or waiting)
        double time = 0;      // seconds into the clip
        double delay = 0;     // real seconds before it starts
        float volumeScale = 1;
        bool oneShot = false;
        bool paused = false;
        bool started = false;
    };
    void StartVoice(Voice& v, double atTime);
    void EndVoice(Voice& v, double atTime);
    bool Advance(Voice& v, double dt, double now);
    float EffectivePitch() const;
    std::vector<Voice> voices_;  // the main clip first when it plays
};

}  // namespace engine
