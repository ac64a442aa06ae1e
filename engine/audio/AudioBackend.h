#pragma once
// Where voices play: OpenAL (a sound device) or the null backend (headless runs and tests, which
// records what played). Sources keep their own play state and time; a backend only mirrors it,
// so both backends give the game the same state.
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

// A voice's live settings, pushed every frame.
struct VoiceParams {
    float gain = 1;   // volume x one-shot scale, 0 when muted
    float pitch = 1;  // > 0 (a source at pitch 0 pauses its voices instead)
    bool loop = false;
    bool paused = false;
    bool spatial = false;  // 3D at `position`; otherwise heard flat
    Vector3 position;
    float minDistance = 1;
    float maxDistance = 500;
};

struct VoiceStart {
    std::shared_ptr<AudioClip> clip;
    std::string sourceName;  // the source's object
    bool oneShot = false;
    float volume = 1;  // the source's volume times the one-shot scale
    bool mute = false;
    double offsetSeconds = 0;
    double startTime = 0;  // real time since start-up
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // A voice id > 0, or 0 when none is free (the source then runs on, silent).
    virtual int StartVoice(const VoiceStart& start, const VoiceParams& params) = 0;
    virtual void UpdateVoice(int voice, const VoiceParams& params) = 0;
    virtual void SeekVoice(int voice, double seconds) = 0;
    // `atTime`: when the voice ended, in real time since start-up.
    virtual void StopVoice(int voice, double atTime) = 0;
    // Listener pose in world space (the engine's left-handed axes) and master gain.
    virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain) = 0;
    // Once per frame after every voice was updated.
    virtual void EndFrame() {}
};

}  // namespace engine
