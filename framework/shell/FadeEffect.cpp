/*
 * Runs a screen fade as a small state machine: to black, back, done. The static entries return
 * early while `single` is set; otherwise they build the object through Make, fill in its fields
 * and call Begin. The first tween's completion calls OnBlack, which performs the action and starts
 * the fade back, and that one's completion destroys the object. Update watches for a tween that
 * vanished in mid-phase and starts a new one for the remaining part.
 */
#include "framework/shell/FadeEffect.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/UITweenShortcuts.h"

using namespace engine;

PR_REGISTER(FadeEffect) {
    type.Field("fader", &FadeEffect::fader);
    type.Field("mobj", &FadeEffect::mobj);
    type.Field("mfun", &FadeEffect::mfun);
    type.Field("ftime", &FadeEffect::ftime);
    type.Field("keeptime", &FadeEffect::keeptime);
    type.Field("SceneName", &FadeEffect::SceneName);
}

Single<FadeEffect> FadeEffect::single;
std::string FadeEffect::LastSceneName;

namespace {

std::string ActiveSceneName() {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

void LoadSceneNow(const std::string& scene) {
    if (scene.empty()) {
        Log::Error("FadeEffect: no scene to change to");
        return;
    }
    SceneManager::LoadScene(scene);
}

void MissingTemplate(const std::string& what) {
    Log::Error("FadeEffect: the template \"" + FadeEffect::kTemplate + "\" is missing or broken; " + what +
               " without a fade");
}

}  // namespace

// Returns null when the template is absent, cannot be instantiated or has no image, and the
// callers then act without a fade. A missing FadeEffect component is added, and an unset fader is
// filled with an Image found under the new object.
FadeEffect* FadeEffect::Make(bool survive) {
    std::shared_ptr<Template> t;
    if (Resources::Exists(kTemplate, {".json"})) t = Resources::Load<Template>(kTemplate);
    if (!t) return nullptr;
    GameObject* go = Instantiate(t);
    if (!go) return nullptr;
    auto* fade = go->GetComponentInChildren<FadeEffect>(true);
    if (!fade) fade = go->AddComponent<FadeEffect>();
    if (!fade->fader) fade->fader = go->GetComponentInChildren<Image>(true);
    if (!fade->fader) {
        Log::Error("FadeEffect: the template \"" + kTemplate + "\" has no fader image");
        // This runs before `single` is set, so a failed build does not block later fades.
        DestroyImmediate(go);
        return nullptr;
    }
    // A scene-switching fade has to outlive the load, because its second half plays over the new
    // scene.
    if (survive) DontDestroyOnLoad(go);
    single = fade;
    return fade;
}

void FadeEffect::DoFade(float ftime, GameObject* messobj, const std::string& messfun, float keeptime) {
    if (single) return;
    FadeEffect* fade = Make(false);
    if (!fade) {
        MissingTemplate("calling \"" + messfun + "\"");
        if (messobj && !messfun.empty()) messobj->SendMessage(messfun);
        return;
    }
    fade->mobj = messobj;
    fade->mfun = messfun;
    fade->ftime = ftime;
    fade->keeptime = keeptime;
    fade->switchesScene_ = false;
    fade->Begin();
}

void FadeEffect::DoChangeScene(const std::string& sceneName, float ftime, float keeptime) {
    if (single) return;
    FadeEffect* fade = Make(true);
    // Read before the switch starts, while the scene being left is still the active one.
    const std::string current = ActiveSceneName();
    if (!fade) {
        MissingTemplate("changing to \"" + sceneName + "\"");
        LastSceneName = current;
        LoadSceneNow(sceneName);
        return;
    }
    // Must come before LastSceneName is overwritten: BackLastScene passes LastSceneName itself by
    // reference, so in the reverse order the target would become the current scene.
    fade->SceneName = sceneName;
    LastSceneName = current;
    fade->ftime = ftime;
    fade->keeptime = keeptime;
    fade->switchesScene_ = true;
    fade->Begin();
}

// A faded return records the scene it leaves, so repeated calls alternate: after going back from
// "Garage" to "Cover", LastSceneName is "Garage" and the next call returns there.
void FadeEffect::BackLastScene(float ftime, float keeptime) {
    if (single) return;
    if (LastSceneName.empty()) {
        Log::Error("FadeEffect.BackLastScene: there is no earlier scene to go back to");
        return;
    }
    DoChangeScene(LastSceneName, ftime, keeptime);
}

void FadeEffect::Begin() {
    // Starts from fully transparent black, whatever colour the template's image has, because the
    // tween changes only the alpha.
    Color c(0, 0, 0, 0);
    fader->set_color(c);
    phase_ = Phase::ToBlack;
    FadeToBlack(ftime);
}

float FadeEffect::Alpha() const {
    Image* image = fader.get();
    return image ? image->color().a : 0.0f;
}

// SetUpdate(true) makes the tween ignore the time scale, so the fade also runs while the game is
// frozen. SetLink ties the tween to this component, because the completion callback uses `this`
// and must not run after it is destroyed. A negative duration counts as 0.
void FadeEffect::FadeToBlack(float duration) {
    phase_ = Phase::ToBlack;
    tween_ = DOFade(fader.get(), 1, std::max(0.0f, duration))
                 ->SetEase(Ease::Linear)
                 ->SetUpdate(true)
                 ->SetLink(this)
                 ->OnComplete([this] { OnBlack(); });
}

void FadeEffect::FadeBack(float delay, float duration) {
    phase_ = Phase::Back;
    tween_ = DOFade(fader.get(), 0, std::max(0.0f, duration))
                 ->SetDelay(std::max(0.0f, delay))
                 ->SetEase(Ease::Linear)
                 ->SetUpdate(true)
                 ->SetLink(this)
                 ->OnComplete([this] {
                     phase_ = Phase::Done;
                     // Destroys from the root, so the whole canvas goes and not only the object
                     // that carries this component. OnDestroy then gives up `single`, and a new
                     // fade can start.
                     Destroy(transform()->root()->gameObject());
                 });
}

void FadeEffect::OnBlack() {
    // Taken before the action, so time spent in the load or in the called method counts towards
    // keeptime if Update has to restart the fade back.
    blackAt_ = Time::realtimeSinceStartupAsDouble();
    phase_ = Phase::Back;
    if (switchesScene_) {
        LoadSceneNow(SceneName);
    } else if (GameObject* target = mobj.get()) {
        if (!mfun.empty()) target->SendMessage(mfun);
    } else {
        Log::Info("FadeEffect: the object for \"" + mfun + "\" is gone; fading back without the call");
    }
    FadeBack(keeptime, ftime);
}

void FadeEffect::Update() {
    if (phase_ != Phase::ToBlack && phase_ != Phase::Back) return;
    if (tween_) return;
    // The fade's tween was stopped from outside (a scene switch kills every running tween):
    // carry on from where the screen stands, so it is never left black.
    if (!fader) {
        // With the image gone there is nothing left to fade; destroying the object frees `single`,
        // which would otherwise block later fades.
        phase_ = Phase::Done;
        Destroy(transform()->root()->gameObject());
        return;
    }
    const float alpha = Alpha();
    if (phase_ == Phase::ToBlack) {
        // Only the missing darkness is played, at the same speed: with ftime 0.5 and alpha 0.6 the
        // rest takes 0.2 s.
        FadeToBlack(ftime * (1 - alpha));
    } else {
        const double held = Time::realtimeSinceStartupAsDouble() - blackAt_;
        // Waits only for what is left of keeptime, then fades in proportion to the remaining
        // alpha. With keeptime 0.2, a tween lost 0.05 s after black at alpha 1 gives a 0.15 s
        // delay and a full ftime; once the hold is over the delay is 0.
        FadeBack(static_cast<float>(std::max(0.0, keeptime - held)), ftime * alpha);
    }
}

void FadeEffect::OnDestroy() {
    single.Release(this);
}
