/*
 * Carries a scene change across the loading scene. LoadScene stores the wanted name in the static
 * loadName and changes to the loading scene, where this component's Start turns the name into a
 * usable target. With isAsync a coroutine loads that target and Update only copies its progress;
 * otherwise Update counts keepTime down and then switches through FadeEffect.
 */
#include "framework/shell/Loading.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/shell/ChangeScene.h"
#include "framework/shell/FadeEffect.h"
#include "framework/ports/TimeManager.h"

using namespace engine;

PR_REGISTER(Loading) {
    type.Field("progress", &Loading::progress);
    type.Field("value", &Loading::value);
    type.Field("keepTime", &Loading::keepTime);
    type.Field("totleTime", &Loading::totleTime);
    type.Field("isAsync", &Loading::isAsync);
    type.Field("isStart", &Loading::isStart);
}

std::string Loading::loadName;

namespace {

// Opacity per second of the picture fade: 0.5 s each way.
constexpr float kChangeSpeed = 2;

}  // namespace

bool Loading::CanLoadScene(const std::string& name) {
    return !name.empty() && SceneManager::IsInBuild(name) && Resources::Exists("Scenes/" + name, {".json"});
}

std::string Loading::UsableTarget(const std::string& name) {
    if (name != kLoadingScene && CanLoadScene(name)) return name;
    std::string why;
    if (name.empty()) why = "no target scene was given";
    else if (name == kLoadingScene) why = "the target \"" + name + "\" is the loading scene itself";
    else if (!SceneManager::IsInBuild(name)) why = "the scene \"" + name + "\" is not in the build";
    else why = "the scene \"" + name + "\" has no scene file";
    std::string instead;
    if (CanLoadScene(kFallbackScene)) {
        instead = kFallbackScene;
    } else {
        // Takes the first loadable scene in build order, skipping the loading scene, which would
        // only lead back here.
        for (const std::string& s : SceneManager::BuildList())
            if (s != kLoadingScene && CanLoadScene(s)) {
                instead = s;
                break;
            }
    }
    if (instead.empty()) Log::Error("Loading: " + why + ", and no other scene can be loaded");
    else Log::Error("Loading: " + why + "; going to \"" + instead + "\"");
    return instead;
}

void Loading::LoadScene(const std::string& sceneName, const std::string& loadingScene) {
    loadName = sceneName;
    if (!CanLoadScene(loadingScene)) {
        Log::Error("Loading.LoadScene: the loading scene \"" + loadingScene + "\" cannot be loaded; changing straight to \"" +
                   sceneName + "\"");
        ChangeScene::StartChange(UsableTarget(sceneName), kChangeSpeed);
        return;
    }
    ChangeScene::StartChange(loadingScene, kChangeSpeed);
}

void Loading::Start() {
    // The coroutine's wait and the timed countdown both run on game time, so a scale of 0 left by
    // a paused scene would stall them.
    TimeManager::set_scale(1);
    // Keeps the full duration for the bar, because Update counts keepTime itself down.
    totleTime = keepTime;
    target_ = UsableTarget(loadName);
    if (isAsync) StartCoroutine(LoadTarget());
}

Routine Loading::LoadTarget() {
    co_await WaitForSeconds(kStartDelay);
    isStart = true;
    // With no usable target the coroutine ends here; `async` stays null, so Update leaves the bar
    // alone.
    if (target_.empty()) co_return;
    async = SceneManager::LoadSceneAsync(target_);
    if (!async) co_return;
    co_await async;
}

void Loading::Update() {
    if (isAsync) {
        if (isStart && async) {
            value = async->progress();
            progress = static_cast<int>(value * 100);
        }
        return;
    }
    if (keepTime <= 0) {
        // Reached again each frame until this scene is gone; DoChangeScene ignores the repeats
        // while its fade is running.
        if (!target_.empty()) FadeEffect::DoChangeScene(target_, 0.5f, 0.2f);
        return;
    }
    const float dt = Time::deltaTime();
    // Uses the time that will be left after this frame: with 2 s in total, 1.5 s left and dt 0.1
    // the bar shows 1 - 1.4 / 2 = 0.3. The last step can overshoot: 0.05 s left gives 1.025, hence
    // the clamp below.
    value = totleTime > 0 ? 1 - (keepTime - dt) / totleTime : 1;
    if (value > 1) value = 1;
    keepTime -= dt;
}
