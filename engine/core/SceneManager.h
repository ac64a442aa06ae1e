#pragma once
// Scenes by name or build index: synchronous loads (activated at the end of the frame), background
// loads with progress and held activation, additive loads. Every activation logs
// "Scene activated: <name>".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // The build list; scene n is the template "Scenes/<name>".
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int BuildIndexOf(const std::string& name);  // -1 when not in the build
    static bool IsInBuild(const std::string& name) { return BuildIndexOf(name) >= 0; }

    // Loads at the end of this frame. A name outside the build is logged as an error and ignored.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads in the background over several frames; nullptr when the scene is not in the build.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadScene(const std::string& name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneAt(int index);
    static int sceneCount();
    // The scene of objects that survive scene changes.
    static Scene* DontDestroyOnLoadScene();
    // Every scene, loaded ones first in load order, then the survivor scene.
    static std::vector<Scene*> AllScenes();

    // Subscribes to activations; the call is dropped once `owner` is destroyed.
    static int AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> fn, const Object* owner);
    static void RemoveSceneLoadedListener(int id);
    // Called before the objects of the outgoing scenes are destroyed (preference retries, ...).
    static int AddBeforeSceneChangeListener(std::function<void()> fn);

    // Per-frame work (Engine calls it): advances background loads, activates pending scenes.
    static void AdvanceLoads();
    static void ActivatePending();
    static bool HasPendingWork();

    // Work units a background load does per frame; a load takes at least this many frames.
    static void set_loadWorkPerFrame(int objects) ;
    static void Reset();
};

}  // namespace engine
