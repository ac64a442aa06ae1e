#include "app/GameWiring.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "framework/ports/UrlOpener.h"
#include "gameplay/level/PrimaryPointer.h"
#include "gameplay/level/SoundGroupPlayer.h"

using namespace engine;

bool GameWiring::Start() {
    Screen::SetVirtualSize(options_.width, options_.height);
    SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
    // Writes that failed earlier are retried at every scene change (and at quit, by Close).
    SceneManager::AddBeforeSceneChangeListener([] { PlayerPrefs::Save(); });

    InputSystem::Install();
    if (!options_.inputFile.empty() && !InputSystem::LoadScript(options_.inputFile)) return false;
    TweenSystem::Install();
    AudioSystem::Install(options_.headless);
    // Links are opened only when a person is in front of a window.
    UrlOpener::SetLaunchEnabled(!options_.headless);

    // Seams of the level code onto the platform layer.
    PrimaryPointer::SetSource([] { return Input::GetMouseButtonDown(0); });
    SoundGroupPlayer::SetPlayer([](const std::string& group) { AudioManager::PlaySound(group); });

    if (!options_.headless) Log::Info("No window yet in this build: running headless");
    std::string first = options_.scene.empty() ? SceneManager::BuildList().front() : options_.scene;
    if (!SceneManager::IsInBuild(first)) {
        Log::Error("Scene '" + first + "' is not in the build");
        return false;
    }
    SceneManager::LoadScene(first);
    return true;
}

void GameWiring::Stop() { AudioSystem::Shutdown(); }
