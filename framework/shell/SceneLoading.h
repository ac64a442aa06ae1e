#pragma once
// A general scene loader for buttons and developer screens, and the source of the current
// scene's name:
//
//   SceneLoading::GetCurrentSceneName();    // "Garage"
//   SceneLoading::LoadLevel("Cover");       // at once, no fade, no loading scene
//
// As a component it loads by name (an empty name loads build index 0) or by index, in the
// background with a progress display when `loadingProcessInfoRoot` is set, else synchronously.
// With `sceneListPrefa` its drop-down lists become a scene switcher: filled with the list, the
// current scene selected, and a pick loads that scene. The display root is shown only while a load
// runs, so it must not be the object that carries this component.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/SceneLoadingList.h"
#include "framework/uikit/DropDownItem.h"

class SceneLoading : public engine::MonoBehaviour {
    PR_TYPE(SceneLoading, engine::MonoBehaviour)
public:
    // Real-time wait before a background load may activate.
    static constexpr float kActivationDelay = 1.0f;

    engine::Handle<engine::GameObject> loadingProcessInfoRoot;
    engine::Handle<engine::Image> loadingSprite;
    engine::Handle<engine::Text> loadingPercentText;
    std::shared_ptr<engine::AsyncOperation> loadingAsync;
    engine::Handle<SceneLoadingList> sceneListPrefa;
    std::vector<engine::Handle<DropDownItem>> changeButton;

    // The name of the active scene ("" before any scene).
    static std::string GetCurrentSceneName();
    // Loads `name` in place of the current scene at the end of the frame. An empty name or one
    // outside the build is logged and ignored.
    static void LoadLevel(const std::string& name);

    void LoadScene(const std::string& sceneName);
    void LoadScene(int index);
    void LoadScene(DropDownItem* dropDown);
    void Reload();
    void QuitGame();

    // Change the active state only when it differs; a missing object is ignored.
    static void SetActive(engine::GameObject* target, bool flag);
    static void SetActive(engine::Component* target, bool flag);

    void Start() override;
    void Update() override;

private:
    void BeginLoad(const std::string& name, int index);
};
