/*
 * Gives a test a small set of sound files and, on request, an AudioManager that plays them. SetUp
 * writes the WAV files to a temporary folder and makes it the resource root, and MakeManager then
 * parses a JSON template and instantiates it. The template names clips by path, so the files and
 * the root must be in place first. Tests rely on the lengths, volumes and voice limits given here,
 * so changing a number can break their sums.
 */
#pragma once
// An audio manager built from a template, with its clips as WAV files in a temporary asset folder.
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TempDir.h"

// SetUp makes no manager, which lets a test try calls without one or add fields of its own to the
// template.
class ManagerTest : public AudioTest {
protected:
    // A member so that the folder lasts for the whole test, since clips are loaded from it after
    // SetUp.
    testsupport::TempDir assets;
    void SetUp() override {
        AudioTest::SetUp();
        struct {
            const char* path;
            double seconds;
        } clips[] = {{"Sounds/buy", 0.3}, {"Sounds/help1", 0.2}, {"Sounds/help2", 0.2}, {"Sounds/horn", 1.0},
                     {"Sounds/fire", 2.0}, {"Sounds/show", 0.1}, {"Sounds/hide", 0.1}, {"Music/a", 0.5},
                     {"Music/b", 0.3},     {"Music/c", 0.2},     {"Music/long", 10.0}};
        // Only the file gets the .wav ending: the template and Resources use the bare path.
        for (const auto& c : clips) testsupport::WriteSilentWav(assets / (std::string(c.path) + ".wav"), c.seconds);
        engine::Resources::SetRoots({assets.path()});
    }
    // The manager template; `extraFields` joins the AudioManager's fields.
    engine::AudioManager* MakeManager(const std::string& extraFields = "") {
        // extraFields is pasted straight after the last field, so a non-empty value must begin
        // with a comma. The Silent group and the Broken playlist have nothing to play: one lists
        // no clips, the other names songs that SetUp does not write.
        std::string text = R"({"name": "AudioManager", "components": [{"type": "AudioManager", "fields": {
            "soundGroups": [
                {"name": "Buy", "clips": ["Sounds/buy"], "volume": 0.5},
                {"name": "Help", "clips": ["Sounds/help1", {"clip": "Sounds/help2", "volume": 0.5}], "sequential": true},
                {"name": "Crowd", "clips": ["Sounds/buy"], "randomVolume": [0.5, 0.8], "randomPitch": [0.9, 1.1]},
                {"name": "Horn4", "clips": ["Sounds/horn"], "voices": 2},
                {"name": "Fire_Loop", "clips": ["Sounds/fire"], "loop": true, "minDistance": 3, "maxDistance": 30},
                {"name": "Show", "clips": ["Sounds/show"]},
                {"name": "Hide", "clips": ["Sounds/hide"]},
                {"name": "Silent", "clips": []}
            ],
            "musicPlaylists": [
                {"name": "Cover", "songs": ["Music/a", "Music/b", {"clip": "Music/c", "volume": 0.5}]},
                {"name": "Once", "songs": ["Music/b", "Music/c"], "loop": false},
                {"name": "Mixed", "songs": ["Music/c", "Music/b", "Music/a"], "shuffle": true},
                {"name": "Fade", "songs": ["Music/a", "Music/b"], "crossfadeTime": 0.2},
                {"name": "InGame", "songs": ["Music/long"]},
                {"name": "Broken", "songs": ["Music/none1", "Music/none2"]}
            ],
            "uiShowSoundGroup": "Show", "uiHideSoundGroup": "Hide")" +
                           extraFields + "}}]}";
        auto t = engine::Template::Parse(text, "AudioManager");
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns a pointer.
        EXPECT_NE(t, nullptr);
        engine::GameObject* go = engine::Instantiate(t);
        return go ? go->GetComponent<engine::AudioManager>() : nullptr;
    }
};
