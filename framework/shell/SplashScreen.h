#pragma once
// The start-up scene's controller. When it starts it wakes the service hub, opens the
// more-games list's check window, sets the time scale to 1 and plays the logos; shortly after,
// it loads the title scene ("Cover", or firstStartUpScene on the very first run) in the
// background with activation held, records "hasStartUpBefore", and lets the scene in once the
// load stands at 90 % and the logos are over: after the more-games list has closed (never on the
// first run), or at once with the optional interstitial check.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "framework/shell/SplashImage.h"

class SplashScreen : public engine::MonoBehaviour {
    PR_TYPE(SplashScreen, engine::MonoBehaviour)
public:
    std::string menuAnalyticsName = "splashscreen";
    bool showPromotMoreGameList = true;
    bool showSplashLoadingAd = false;
    float additionPreloadSceneDelay = 1;
    std::string preloadScene;
    std::string firstStartUpScene;
    std::string prefsKey_hasStartUpBefore = "hasStartUpBefore";
    engine::Handle<engine::Image> splashImage;
    std::vector<SplashImage> splashAnims;
    std::shared_ptr<engine::AsyncOperation> async;
    bool hasFinishLogo = false;

    // Game-time delay before the load routine: 1 s, 0.1 s with two or more logos.
    float LoadDelay() const { return splashAnims.size() >= 2 ? 0.1f : 1.0f; }

    // The stored integer under prefsKey_hasStartUpBefore is 1.
    bool hasStartUpBefore() const;
    void set_hasStartUpBefore(bool value);

    // Marks the logos as finished (a skip button).
    void ChangeScene();
    void CheckShowAd(bool ignoreMoreGameList);

    // The logo copies made by the sequence, in order.
    const std::vector<engine::Handle<engine::Image>>& logos() const { return logos_; }

    void Start() override;

private:
    void PlayLogos();
    engine::Routine LoadRoutine();
    void AllowActivation();
    void OnMoreGamesShown();

    std::vector<engine::Handle<engine::Image>> logos_;
    engine::TweenHandle logoSequence_;
};
