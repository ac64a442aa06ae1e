/*
 * Runs the logos as a tween sequence and the scene load as a coroutine, side by side. The two meet
 * in LoadRoutine, which waits for the load and then for hasFinishLogo or the end of logoSequence_.
 * From there control goes through the more-games callbacks or straight to CheckShowAd, and both
 * ways release the held scene through AllowActivation. The stored start-up flag steers the run
 * twice: Start reads it to rule out the more-games list, and LoadRoutine reads it to choose the
 * target, then overwrites it.
 */
#include "framework/shell/SplashScreen.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/ui/UITweenShortcuts.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/ports/PromotMoreGamesList.h"
#include "framework/ports/SDKManager.h"
#include "framework/shell/Loading.h"
#include "framework/ports/TimeManager.h"

using namespace engine;

PR_REGISTER(SplashScreen) {
    type.Field("menuAnalyticsName", &SplashScreen::menuAnalyticsName);
    type.Field("showPromotMoreGameList", &SplashScreen::showPromotMoreGameList);
    type.Field("showSplashLoadingAd", &SplashScreen::showSplashLoadingAd);
    type.Field("additionPreloadSceneDelay", &SplashScreen::additionPreloadSceneDelay);
    type.Field("preloadScene", &SplashScreen::preloadScene);
    type.Field("firstStartUpScene", &SplashScreen::firstStartUpScene);
    type.Field("prefsKey_hasStartUpBefore", &SplashScreen::prefsKey_hasStartUpBefore);
    type.Field("splashImage", &SplashScreen::splashImage);
    type.Field("splashAnims", &SplashScreen::splashAnims);
    type.Method("ChangeScene", &SplashScreen::ChangeScene);
    type.Method("CheckShowAd", &SplashScreen::CheckShowAd);
}

namespace {

std::string Seconds() { return FloatToString(Time::realtimeSinceStartup()); }

}  // namespace

// A key that was never written reads as 0, so a fresh install counts as a first run. A stored
// value other than 1 does too.
bool SplashScreen::hasStartUpBefore() const { return PlayerPrefs::GetInt(prefsKey_hasStartUpBefore, 0) == 1; }

void SplashScreen::set_hasStartUpBefore(bool value) { PlayerPrefs::SetInt(prefsKey_hasStartUpBefore, value ? 1 : 0); }

// Only sets the flag: the logo tweens keep running, and LoadRoutine still waits for the load
// itself. A call before Start is lost, because PlayLogos clears the flag.
void SplashScreen::ChangeScene() { hasFinishLogo = true; }

void SplashScreen::Start() {
    SDKManager::Instance();
    PromotSystem::PromotMoreGamesList::Instance()->InitWithCheckTimeout();
    // Decided here and not where the list is opened, because LoadRoutine stores the flag as 1
    // before it reads showPromotMoreGameList. A test at that point would never see a first run.
    if (!hasStartUpBefore()) showPromotMoreGameList = false;
    // The waits in LoadRoutine run on game time, so a time scale left at 0 would keep the load
    // from starting.
    TimeManager::set_scale(1);
    Log::Info("SplashScreen: time scale 1");
    // Goes before the coroutine: it resets hasFinishLogo and fills logoSequence_, and LoadRoutine
    // tests both.
    PlayLogos();
    StartCoroutine(LoadRoutine());
}

void SplashScreen::PlayLogos() {
    hasFinishLogo = false;
    Image* original = splashImage.get();
    // Without an image or logos there is no sequence to complete, so the flag is set at once and
    // LoadRoutine waits for the load alone.
    if (!original || splashAnims.empty()) {
        if (!original && !splashAnims.empty()) Log::Error("SplashScreen: no splash image to copy; the logos are skipped", gameObject());
        hasFinishLogo = true;
        return;
    }
    Log::Info("SplashScreen: playing " + std::to_string(splashAnims.size()) + " logos");
    Transform* parent = original->transform()->parent();
    Sequence* colours = DOTween::Sequence();
    // The callbacks capture this as a raw pointer; the link ends the sequence together with the
    // component.
    colours->SetLink(this);
    Sequence* scales = nullptr;
    // Start time of the current logo within the colour sequence, needed to place its scale tween
    // in the separate scale sequence.
    float at = 0;
    for (size_t i = 0; i < splashAnims.size(); ++i) {
        const SplashImage& logo = splashAnims[i];
        GameObject* copy = Instantiate(original->gameObject(), parent);
        copy->transform()->set_localScale(original->transform()->localScale());
        copy->transform()->set_localPosition(original->transform()->localPosition());
        copy->SetActive(true);
        Image* image = copy->GetComponent<Image>();
        image->set_color(logo.initColor);
        // Must come before showPicture can run: the callback uses the same index i for logos_ and
        // splashAnims, so copies are stored in logo order.
        logos_.push_back(image);
        // The picture is decoded when the logo first shows: at once when its start colour is
        // visible, else as its fade-in begins.
        auto showPicture = [this, i] {
            if (i < logos_.size() && logos_[i]) logos_[i]->set_sprite(splashAnims[i].sprite());
        };
        if (logo.initColor.a > 0) showPicture();
        else colours->AppendCallback(showPicture);

        colours->Append(DOColor(image, logo.showColor, logo.showDuration));
        colours->AppendInterval(logo.keepDuration);
        float length = logo.showDuration + logo.keepDuration;
        // The last logo gets no fade-out and stays in its show colour until the scene changes.
        // With show 0.5, keep 1 and hide 0.5, a middle logo takes 2 s and the last one 1.5 s.
        const bool last = i + 1 == splashAnims.size();
        if (!last && logo.hideDuration > 0) {
            colours->Append(DOColor(image, logo.hideColor, logo.hideDuration));
            length += logo.hideDuration;
        }
        if (logo.useScale) {
            // Scaling runs in parallel with the colours, so it has its own sequence, made only
            // when a logo asks for it. Its tween counts hideDuration even for the last logo, so it
            // can outlast the colours; completion is taken from the colours alone.
            if (!scales) {
                scales = DOTween::Sequence();
                scales->SetLink(this);
            }
            scales->Insert(at, DOScale(copy->transform(), copy->transform()->localScale() * 1.1f,
                                       logo.showDuration + logo.keepDuration + logo.hideDuration));
        }
        at += length;
    }
    colours->OnComplete([this] {
        hasFinishLogo = true;
        Log::Info("SplashScreen: logos finished");
    });
    logoSequence_ = colours;
}

Routine SplashScreen::LoadRoutine() {
    co_await WaitForSeconds(LoadDelay());
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");

    if (!preloadScene.empty()) {
        // An unloadable preload scene is logged and passed over, so it cannot block the way to the
        // title scene. Progress is polled once per game second, and additionPreloadSceneDelay is
        // added after it reaches 0.8.
        auto preload = Loading::CanLoadScene(preloadScene)
                           ? SceneManager::LoadSceneAsync(preloadScene, LoadSceneMode::Additive)
                           : nullptr;
        if (!preload) {
            Log::Error("SplashScreen: the preload scene \"" + preloadScene + "\" cannot be loaded; skipping it");
        } else {
            while (preload->progress() < 0.8f) co_await WaitForSeconds(1);
            co_await WaitForSeconds(additionPreloadSceneDelay);
        }
    }

    const auto& build = SceneManager::BuildList();
    // The title scene is the second entry of the build list.
    const std::string title = build.size() > 1 ? build[1] : std::string();
    std::string target = title;
    if (!firstStartUpScene.empty() && !hasStartUpBefore()) {
        target = firstStartUpScene;
        // Cleared before the target is checked, so a first run that falls back to the title scene
        // below goes without the ad as well.
        if (showSplashLoadingAd) {
            showSplashLoadingAd = false;
            Log::Info("diable showSplashLoadingAd while directly enter " + target);
        }
    }
    // Falls back to the title only when the target was a different scene. If the title cannot be
    // loaded either, the routine ends before the flag is stored, and the next launch still counts
    // as a first run.
    if (!Loading::CanLoadScene(target)) {
        if (target != title && Loading::CanLoadScene(title)) {
            Log::Error("SplashScreen: the first scene \"" + target + "\" cannot be loaded; loading \"" + title + "\"");
            target = title;
        } else {
            Log::Error("SplashScreen: the title scene \"" + target + "\" cannot be loaded; staying on the splash");
            co_return;
        }
    }
    async = SceneManager::LoadSceneAsync(target);
    if (!async) co_return;
    Log::Info("SplashScreen: loading \"" + target + "\" in the background");
    // Stored only once a load has really begun, and after the last test of hasStartUpBefore above.
    set_hasStartUpBefore(true);
    Log::Info("SplashScreen: " + prefsKey_hasStartUpBefore + " = 1");
    // No co_await may come between starting the load and this line, or the new scene could
    // activate before the hold is in place.
    async->set_allowSceneActivation(false);
    Log::Info("SplashScreen: activation of \"" + target + "\" held");

    // Tested against 0.9 and not 1, because the load cannot complete while its activation is held.
    co_await WaitUntil([this] { return async->progress() >= 0.9f; });
    // A sequence killed from outside counts as finished, so the start never stalls.
    co_await WaitUntil([this] { return hasFinishLogo || !logoSequence_; });

    if (showPromotMoreGameList) {
        // Both callbacks reach AllowActivation, so whichever comes first lets the scene in and the
        // other merely repeats it. The true given to CheckShowAd is handed on to the ad call.
        PromotSystem::PromotMoreGamesList::Instance()->ShowAndCheckAfterTimeout(
            [this] { OnMoreGamesShown(); }, [this] { CheckShowAd(true); }, true, true, this);
    } else {
        CheckShowAd(false);
    }
}

void SplashScreen::AllowActivation() {
    // CheckShowAd is also registered by name and may run before the load exists. Such an early
    // release is not remembered: LoadRoutine still sets the hold when it starts loading.
    if (async) async->set_allowSceneActivation(true);
}

void SplashScreen::OnMoreGamesShown() {
    AllowActivation();
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " house-ad page popup times {0}");
    Log::Info("SplashScreen.CheckShowAd  show moregames success  -> Time:(" + Seconds() + ")");
}

void SplashScreen::CheckShowAd(bool ignoreMoreGameList) {
    Log::Info("SplashScreen.CheckShowAd, showSplashLoadingAd:(" + BoolToString(showSplashLoadingAd) +
              "), ignoreMoreGameList:(" + BoolToString(ignoreMoreGameList) + "),  -> Time:(" + Seconds() + ")");
    // Released before the ad is requested, so the scene change does not depend on how the ad call
    // turns out.
    AllowActivation();
    if (showSplashLoadingAd)
        SDKManager::ShowInterstitialAdByCheckAllAdTypes(PromotSystem::InterstitialAdPosition::SplashScreen,
                                                        ignoreMoreGameList);
}
