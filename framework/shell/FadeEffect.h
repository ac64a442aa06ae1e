#pragma once
// The black interface fade (the resource template "FadeCanvas": a canvas above the others with a
// black full-screen image, `fader`). It fades to black on real time, then either calls a method
// by name on a scene object or switches scene, and after `keeptime` fades back and destroys
// itself. One at a time: every entry returns at once while a fade runs.
//
//   FadeEffect::DoFade(0.5f, gameObject(), "ResetCar", 0.2f);
//   FadeEffect::DoChangeScene("Garage", 0.5f, 0.2f);   // survives the switch
//
// A fade whose tween is killed from outside (a scene switch kills every running tween) picks
// its remaining part up again in its next frame, so the screen is never left black. A target
// destroyed before the screen is black is skipped and the fade goes back. Without the template
// the action happens at once, without a fade (one error line).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"

class FadeEffect : public engine::MonoBehaviour {
    PR_TYPE(FadeEffect, engine::MonoBehaviour)
public:
    static inline const std::string kTemplate = "FadeCanvas";

    engine::Handle<engine::Image> fader;
    engine::Handle<engine::GameObject> mobj;
    std::string mfun;
    float ftime = 0.5f;
    float keeptime = 0;
    std::string SceneName;

    // The running fade.
    static engine::Single<FadeEffect> single;
    // The scene that was current when the last scene-switching fade began.
    static std::string LastSceneName;

    static void DoFade(float ftime, engine::GameObject* messobj, const std::string& messfun, float keeptime);
    static void DoChangeScene(const std::string& sceneName, float ftime, float keeptime);
    static void BackLastScene(float ftime, float keeptime);
    static bool IsFading() { return static_cast<bool>(single); }

    enum class Phase { Idle, ToBlack, Back, Done };
    Phase phase() const { return phase_; }

    void Update() override;
    void OnDestroy() override;

private:
    static FadeEffect* Make(bool survive);
    void Begin();
    void FadeToBlack(float duration);
    void FadeBack(float delay, float duration);
    void OnBlack();
    float Alpha() const;

    bool switchesScene_ = false;
    Phase phase_ = Phase::Idle;
    double blackAt_ = 0;  // real time the screen went black
    engine::TweenHandle tween_;
};
