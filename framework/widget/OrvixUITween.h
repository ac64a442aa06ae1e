#pragma once
// The widget tween: animates one property of its own interface element between three poses
// (show start, shown, hidden). Tweens are addressed by name through a registry of the enabled
// ones; a request by name reaches every enabled tween of that name and skips those already in
// the requested state unless `ingorePreState`.
//
//   Orvix::Widget::UITween::ShowTween("Setting", true);   // every "Setting" tween shows
//   tween->OverCallBack = [] { ... };                      // once, at the next completion
//   tween->Hide();
//
// A show or hide tells the components of the tween's object "QEMOUIShow" / "QEMOUIHide" once
// its delay has passed (no receiver required; the audio manager's event sounds answer).
// Messages, events and completions of a destroyed tween never run; a delayed chain request only
// carries the chained name, so it still runs (and finds whatever tweens of that name exist).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Gradient.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIEvent.h"
#include "framework/uikit/UITweenPoses.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Tween;
}  // namespace engine

namespace Orvix::Widget {

class UITween : public engine::MonoBehaviour, public UITweenPoses {
    PR_TYPE(UITween, engine::MonoBehaviour)
public:
    enum class UITweenType : int32_t {
        uiPosition = 0,
        uiScale = 1,
        uiRotate = 2,
        uiRectTransfrom = 3,
        uiColor = 4,
        CanvasGroupAlpha = 5,
        FillAmount = 6,
        uiColorGradient = 7,
    };
    using TweenList = std::vector<engine::Handle<UITween>>;

    UITweenType tweenType = UITweenType::uiPosition;
    bool isHideFromTarget = true;
    // The name, the show and hide settings, the state flags, the chain requests and the poses
    // come from UITweenPoses.
    float startAlpha = 0, showTargetAlpha = 0, hideAlpha = 0;
    float startFillAmont = 0, showTargetFillAmont = 0, hideFillAmont = 0;
    engine::Gradient colorGradient;
    float currentGradient = 0;
    float showStartColorGradient = 0, showTargetColorGradient = 0, hideColorGradient = 0;
    bool hideActive = false;
    bool showActive = true;
    engine::Handle<engine::GameObject> rootTarget;
    engine::Handle<UITween> m_handler;
    // One-shot: runs at the next completion of an animation of this tween, then is cleared.
    std::function<void()> OverCallBack;
    engine::UIEvent<> TweenStartEvent;
    engine::UIEvent<> TweenOverEvent;
    // The animation last started; killed when the component is destroyed.
    engine::TweenHandle waitForDestroyTweener;
    // The own object's components, looked up until found and then kept.
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::Graphic> image;
    engine::Handle<engine::Image> _uiImage;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Component> spriteRenderer;

    // Every enabled tween, each once, in the order they were enabled (all scenes).
    static TweenList totalTweenList;

    // ---- One tween ----
    void Show();
    void Hide();
    void SetShow();    // snap to the show start pose
    void SetTarget();  // snap to the shown pose
    void SetHide();    // snap to the hidden pose
    void TweenOver();  // the completion step
    void RaiseTweenStartEvent() { TweenStartEvent.Invoke(); }
    void RaiseTweenOverEvent() { TweenOverEvent.Invoke(); }
    void ShowAllThisName();
    void HideAllThisName();
    void ShowUIByName();
    void HideUIByName();
    void SetUIShowByName();
    void SetUITargetByName();
    void SetUIHideByName();
    // Hides; the callback is kept as the one-shot completion callback when given.
    void PerformOnHideTweens(std::function<void()> callBack);
    UITween* GetTweenHandler() const { return m_handler.get(); }

    engine::RectTransform* GetRectTrandform() override;
    engine::Graphic* GetImage() override;
    engine::Image* GetUIImage();
    engine::CanvasGroup* GetCanvasGroup();
    engine::Component* GetSpriteRender() override;
    void CheckAndAddCanvasGroup();
    void UpdateCurrentGradientColorValue();
    // Authoring aids: copy the element's current value into a pose of the tween's kind.
    void UpdateShowStartValue();
    void UpdateTargetValue();
    void UpdateHideValue();

    // ---- Values of the own element ----
    engine::Vector3 GetPositionValue();
    void set_GetPositionValue(const engine::Vector3& v);
    engine::Vector3 GetRotationValue();
    void set_GetRotationValue(const engine::Vector3& v);
    engine::Vector3 GetScaleValue();
    void set_GetScaleValue(const engine::Vector3& v);
    engine::Vector2 GetUiRectSizeValue();
    void set_GetUiRectSizeValue(const engine::Vector2& v);
    engine::Color GetColorValue();
    void set_GetColorValue(const engine::Color& v);
    engine::Color uIComponentColor() { return GetColorValue(); }
    void set_uIComponentColor(const engine::Color& v) { set_GetColorValue(v); }
    float AlphaValue();
    void set_AlphaValue(float v);
    float FillAmountValue();
    void set_FillAmountValue(float v);
    void set_GradientValue(float v);

    // ---- Requests by name, by lists and for one tween ----
    static void ShowTween(const std::string& tweenId, bool ingorePreState = false);
    static void ShowTween(const std::vector<std::string>& list, bool ingorePreState);
    static void ShowTween(bool ingorePreState, std::initializer_list<std::string> names);
    static void ShowTween(const TweenList& list, bool ingorePreState);
    static void ShowTween(bool ingorePreState, std::initializer_list<UITween*> tweens);
    static void ShowTween(UITween* item, bool ingorePreState);

    static void HideTween(const std::string& tweenId, bool ingorePreState = false);
    static void HideTween(const std::vector<std::string>& list, bool ingorePreState);
    static void HideTween(bool ingorePreState, std::initializer_list<std::string> names);
    static void HideTween(const TweenList& list, bool ingorePreState);
    static void HideTween(bool ingorePreState, std::initializer_list<UITween*> tweens);
    static void HideTween(UITween* item, bool ingorePreState);

    static void SetTweenShow(const std::string& tweenId);
    static void SetTweenShow(const std::vector<std::string>& list);
    static void SetTweenShow(std::initializer_list<std::string> names);
    static void SetTweenShow(const TweenList& list);
    static void SetTweenShow(std::initializer_list<UITween*> tweens);
    static void SetTweenShow(UITween* item);

    static void SetTweenTarget(const std::string& tweenId);
    static void SetTweenTarget(const std::vector<std::string>& list);
    static void SetTweenTarget(std::initializer_list<std::string> names);
    static void SetTweenTarget(const TweenList& list);
    static void SetTweenTarget(std::initializer_list<UITween*> tweens);
    static void SetTweenTarget(UITween* item);

    static void SetTweenHide(const std::string& tweenId);
    static void SetTweenHide(const std::vector<std::string>& list);
    static void SetTweenHide(std::initializer_list<std::string> names);
    static void SetTweenHide(const TweenList& list);
    static void SetTweenHide(std::initializer_list<UITween*> tweens);
    static void SetTweenHide(UITween* item);

    static void ToggleToState(const std::string& tweenName, bool showFlag, bool ingorePreState, bool withoutTween);
    static void ToggleToState(const TweenList& list, bool showFlag, bool ingorePreState, bool withoutTween);
    static void ToggleToState(std::initializer_list<UITween*> tweens, bool showFlag, bool ingorePreState,
                              bool withoutTween);

    static bool GetIsTweening(const std::string& tweenId);

    // Copies the configuration of `source` onto `target` (a tween made from a template tween).
    static void PaterConfigureFromPrefabTween(UITween* target, const UITween* source);

    static void UpdateShowStartValue(const TweenList& list);
    static void UpdateTargetValue(const TweenList& list);
    static void UpdateHideValue(const TweenList& list);
    static void UpdateCurrentGradientColorValue(const TweenList& list);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Pose { ShowStart, ShowTarget, Hidden };
    struct Leg {
        float duration;
        float delay;
        int loops;
        engine::LoopType loopType;
        engine::Ease ease;
        bool useCurve;
        const engine::AnimationCurve* curve;
    };

    engine::Transform* PoseTransform() override { return transform(); }
    void ApplyRootState();
    void StartAnimation(Pose to, const Leg& leg);
    // The tween of the kind's property to a pose; nullptr when the element is missing.
    engine::Tween* MakePoseTween(Pose to, float duration);
    // Copies the element's current value of the tween's kind into a pose.
    void CaptureValue(Pose pose);
    // Writes a pose at once; false when the element is missing.
    bool WritePose(Pose pose);
    // Kills the running animations of the kind's element.
    void KillElementTweens();
    // Snap steps shared by the three snaps.
    void Snap(Pose pose);
    bool HasElement();
    void WarnMissingElement();
    void RequestChain(const std::string& name, bool show, float delay);
    template <class Fn>
    static void ForEachNamed(const std::string& tweenId, Fn&& fn);
    static void LogNullItem();

    bool warnedMissingElement_ = false;
};

}  // namespace Orvix::Widget
