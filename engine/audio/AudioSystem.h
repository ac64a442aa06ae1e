#pragma once
// Picks the audio backend and runs the per-frame audio work: at the start of the frame it
// advances every playing source's time (on real time), after drawing it pushes the listener's
// pose and each voice's volume, pitch, pause and 3D position to the backend.
//
//   AudioSystem::Install(options.headless);   // app start-up, and tests after ResetForTests
//   ...
//   AudioSystem::Shutdown();                  // at quit: closes the sound device
//
// Headless runs use the null backend, which records what played; so does a windowed run on a
// machine without a sound device (one info line says so).
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;
class NullAudioBackend;

class AudioSystem {
public:
    static void Install(bool headless);
    static void Shutdown();
    static bool installed();

    // The backend in use (a null backend before Install).
    static AudioBackend& backend();
    // The recording backend, or null while a sound device plays.
    static NullAudioBackend* nullBackend();
    static bool usingDevice();

    // A source with voices; the system advances it until it has none.
    static void Track(AudioSource* source);
    // The two frame steps (the hooks call them).
    static void AdvanceSources();
    static void SyncVoices();
};

}  // namespace engine
