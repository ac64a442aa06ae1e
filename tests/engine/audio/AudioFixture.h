#pragma once
// A clean engine with the recording (null) audio backend, an empty in-memory preference store,
// and helpers to make clips and read what played.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"

class AudioTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPrefs();
        engine::AudioSystem::Install(true);
        Frames(1);  // the clock's first frame has no time
    }
    // A silent clip of `seconds` at 1000 Hz (whole milliseconds are exact).
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds, int channels = 1) {
        return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000 + 0.5), channels, 1000);
    }
    static engine::NullAudioBackend& Played() { return *engine::AudioSystem::nullBackend(); }
    static double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
};
