#include "app/GameWiring.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

bool GameWiring::Start() {
    SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
    // Writes that failed earlier are retried at every scene change (and at quit, by Close).
    SceneManager::AddBeforeSceneChangeListener([] { PlayerPrefs::Save(); });
    if (!options_.headless) Log::Info("No window yet in this build: running headless");
    std::string first = options_.scene.empty() ? SceneManager::BuildList().front() : options_.scene;
    if (!SceneManager::IsInBuild(first)) {
        Log::Error("Scene '" + first + "' is not in the build");
        return false;
    }
    SceneManager::LoadScene(first);
    return true;
}

void GameWiring::Stop() {}
