/*
 * Turns a request by name, index or drop-down pick into one scene load. The LoadScene overloads
 * and Reload all end in BeginLoad, which either has SceneManager load directly or keeps a
 * background operation in loadingAsync. Update polls that operation to drive the progress display,
 * while a delayed call lets the new scene activate. LoadLevel goes straight to SceneManager and
 * touches none of this state.
 */
#include "framework/shell/SceneLoading.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"

using namespace engine;

PR_REGISTER(SceneLoading) {
    type.Field("loadingProcessInfoRoot", &SceneLoading::loadingProcessInfoRoot);
    type.Field("loadingSprite", &SceneLoading::loadingSprite);
    type.Field("loadingPercentText", &SceneLoading::loadingPercentText);
    type.Field("sceneListPrefa", &SceneLoading::sceneListPrefa);
    type.Field("changeButton", &SceneLoading::changeButton);
    // The cast picks the string overload; the bare name would be ambiguous among the three.
    type.Method("LoadScene", static_cast<void (SceneLoading::*)(const std::string&)>(&SceneLoading::LoadScene));
    type.Method("Reload", &SceneLoading::Reload);
    type.Method("QuitGame", &SceneLoading::QuitGame);
}

std::string SceneLoading::GetCurrentSceneName() {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

void SceneLoading::LoadLevel(const std::string& name) {
    if (name.empty()) {
        Log::Error("SceneLoading.LoadLevel: no scene name given; staying in \"" + GetCurrentSceneName() + "\"");
        return;
    }
    SceneManager::LoadScene(name);
}

void SceneLoading::LoadScene(const std::string& sceneName) {
    // BeginLoad chooses its mode by the name alone, so an empty name must become an index here.
    // The -1 is not used for loading when a name is given.
    if (sceneName.empty()) LoadScene(0);
    else BeginLoad(sceneName, -1);
}

void SceneLoading::LoadScene(int index) { BeginLoad("", index); }

void SceneLoading::LoadScene(DropDownItem* dropDown) {
    if (!dropDown) {
        Log::Error("SceneLoading.LoadScene: no drop-down list given", gameObject());
        return;
    }
    LoadScene(dropDown->value());
}

// With no active scene the name is empty, so this loads build index 0.
void SceneLoading::Reload() { LoadScene(GetCurrentSceneName()); }

void SceneLoading::QuitGame() {
    Log::Info("SceneLoading.QuitGame");
    Engine::Get().RequestQuit();
}

void SceneLoading::BeginLoad(const std::string& name, int index) {
    const bool isAsync = static_cast<bool>(loadingProcessInfoRoot);
    const std::string seconds = FloatToString(Time::realtimeSinceStartup());
    if (!name.empty())
        Log::Error("ApplicationLoadLevel -> name:" + name + " -> isAsync:" + BoolToString(isAsync) + "-> Time " + seconds);
    else
        Log::Error("ApplicationLoadLevel -> index" + std::to_string(index) + " -> isAsync" + BoolToString(isAsync) +
                   " Time " + seconds);
    if (!isAsync) {
        loadingAsync = nullptr;
        if (!name.empty()) SceneManager::LoadScene(name);
        else SceneManager::LoadScene(index);
        return;
    }
    // A refused request returns before loadingAsync is assigned, so the display keeps following
    // whatever it followed before.
    auto op = name.empty() ? SceneManager::LoadSceneAsync(index) : SceneManager::LoadSceneAsync(name);
    if (!op) return;  // the scene manager has said why
    // Activation is held until the delayed call below, so a load that is ready after 0.2 seconds
    // still waits out the full 1 second. The lambda holds its own shared pointer and therefore
    // releases this operation even if loadingAsync has been replaced by then.
    op->set_allowSceneActivation(false);
    loadingAsync = op;
    Scheduler::Get().DelayedCall(this, kActivationDelay, [op] { op->set_allowSceneActivation(true); }, true);
}

void SceneLoading::SetActive(GameObject* target, bool flag) {
    if (target && target->activeSelf() != flag) target->SetActive(flag);
}

void SceneLoading::SetActive(Component* target, bool flag) {
    if (target) SetActive(target->gameObject(), flag);
}

void SceneLoading::Start() {
    if (SceneLoadingList* list = sceneListPrefa.get()) {
        const std::vector<std::string> scenes = list->Scenes();
        const std::string current = GetCurrentSceneName();
        for (const auto& handle : changeButton) {
            DropDownItem* dropDown = handle.get();
            if (!dropDown) continue;
            // Init runs before the listener is added, so a change event raised while it selects
            // the current scene cannot reach LoadScene.
            dropDown->Init(scenes, current);
            dropDown->ValueChangeEvent.AddListener(this, [this](DropDownItem* d) { LoadScene(d); });
        }
    }
    if (Image* sprite = loadingSprite.get()) sprite->set_fillAmount(0);
}

// The sprite and the text are each optional. A progress of 0.256 fills the sprite to 0.256 and
// prints "25.60%".
void SceneLoading::Update() {
    GameObject* root = loadingProcessInfoRoot.get();
    if (!root) return;
    if (loadingAsync) {
        const float p = loadingAsync->progress();
        if (Image* sprite = loadingSprite.get()) sprite->set_fillAmount(p);
        if (Text* text = loadingPercentText.get()) text->set_text(fmt::format("{:.2f}%", p * 100));
        SetActive(root, true);
    } else {
        if (Image* sprite = loadingSprite.get()) sprite->set_fillAmount(0);
        if (Text* text = loadingPercentText.get()) text->set_text("");
        SetActive(root, false);
    }
}
