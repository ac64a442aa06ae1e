#pragma once
// Sound-switch tests: a clean engine with the recording audio backend, an empty memory-only
// preference store, a fresh switch registry, and helpers for sources, clips and time freezes.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/shell/SoundSetting.h"
#include "framework/ports/TimeManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"

class SoundTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPrefs();
        SoundSetting::ResetRegistry();
        engine::AudioSystem::Install(true);
        Frames(1);  // the clock's first frame has no time
    }
    void TearDown() override {
        SoundSetting::ResetRegistry();
        engine::Time::set_timeScale(1);
        EngineTest::TearDown();
        testsupport::ResetPrefs();
    }
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
        return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000 + 0.5), 1, 1000);
    }
    // A source with a clip of `seconds`, looping or not, playing when `play`.
    static engine::AudioSource* Source(const std::string& name, double seconds, bool loop, bool play) {
        auto* src = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
        src->clip = Clip(name, seconds);
        src->loop = loop;
        if (play) src->Play();
        return src;
    }
    void Freeze() {
        if (!freezer) freezer = engine::GameObject::Create("PausePanel");
        TimeManager::FreezeTime(freezer);
    }
    void Unfreeze() { TimeManager::UnFreezeTime(freezer); }
    static int CheckerCount() {
        int n = 0;
        for (engine::GameObject* go : engine::AllLiveGameObjects())
            if (go->name() == SoundSetting::kCheckerName) ++n;
        return n;
    }

    engine::GameObject* freezer = nullptr;
};
