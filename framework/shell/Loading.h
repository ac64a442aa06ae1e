#pragma once
// Every ordinary scene change goes through the loading scene:
//
//   Loading::LoadScene("Garage", "Loading");
//
// remembers the target, then fades the screen to a picture, loads "Loading" and fades back
// (ChangeScene). The loading scene's controller sets the time scale to 1, waits 1 s of game time
// and loads the target in the background while its progress bar fills (background mode), or
// fills the bar over keepTime seconds and then switches with a black fade (timed mode).
//
// A target the build cannot load (empty, not in the build, no scene file, or the loading scene
// itself) is logged once and replaced by "Cover", so the player is never left on "Loading".
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"

class Loading : public engine::MonoBehaviour {
    PR_TYPE(Loading, engine::MonoBehaviour)
public:
    static inline const std::string kLoadingScene = "Loading";
    static inline const std::string kFallbackScene = "Cover";
    // Game-time wait between the loading scene's start and the background load.
    static constexpr float kStartDelay = 1.0f;

    // The target of the current change; kept until the next LoadScene.
    static std::string loadName;

    std::shared_ptr<engine::AsyncOperation> async;
    int progress = 0;    // percent, truncated
    float value = 0;     // 0..1, what the bar shows
    float keepTime = 2;  // timed mode: seconds of game time the bar takes
    float totleTime = 0;
    bool isAsync = true;
    bool isStart = false;

    // Stores the target and starts the picture fade into `loadingScene` (every caller passes
    // "Loading"). A change already running keeps running; the last target asked for wins. When
    // the loading scene cannot be loaded the change goes straight to the target.
    static void LoadScene(const std::string& sceneName, const std::string& loadingScene = kLoadingScene);

    // `name` when the build can load it as a target, else the fallback (one error line naming
    // the refused scene); empty only when not even the fallback can be loaded.
    static std::string UsableTarget(const std::string& name);
    // In the build list and with a scene file in the catalogue.
    static bool CanLoadScene(const std::string& name);

    void Start() override;
    void Update() override;

private:
    engine::Routine LoadTarget();
    std::string target_;
};
