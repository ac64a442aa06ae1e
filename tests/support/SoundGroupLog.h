#pragma once
// Which sound groups the game asked the audio manager to play. Install() puts in the recording
// (null) audio backend and a scene audio manager whose groups, named by the test, each hold one
// short silent clip; Played() reads the groups back from the backend's records (a group's
// voices sit on objects named after the group), in the order they started. The manager survives
// scene loads.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace testsupport {

class SoundGroupLog {
public:
    static void Install(const std::vector<std::string>& groups) {
        engine::AudioSystem::Install(true);
        engine::GameObject* go = engine::GameObject::Create("AudioManager");
        engine::DontDestroyOnLoad(go);  // scene loads keep it, as the game's own manager
        auto* manager = go->AddComponent<engine::AudioManager>();
        for (const std::string& name : groups) {
            engine::SoundGroup group;
            group.name = name;
            group.variations.push_back({engine::AudioClip::Create(name, 10, 1, 1000)});
            manager->soundGroups.push_back(group);
        }
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        if (engine::NullAudioBackend* backend = engine::AudioSystem::nullBackend())
            for (const engine::AudioPlayRecord& r : backend->records()) out.push_back(r.sourceName);
        return out;
    }
    static void Clear() {
        if (engine::NullAudioBackend* backend = engine::AudioSystem::nullBackend()) backend->ClearRecords();
    }
};

}  // namespace testsupport
