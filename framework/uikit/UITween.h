#pragma once
// The everyday show/hide tween of interface elements and small scene props. Each component
// animates one property of its own object between three poses (pre-show, shown, hidden) and
// carries a name; game code plays every tween of a name from anywhere:
//
//   UITween::ShowTween("win");      // every UITween named "win" on an active object
//   UITween::SetTweenHide("Pause");
//
// The tweens of a name are looked up among the active scene objects at the moment of the call
// (no registry, no test of the current state). A show or hide tells its object "QEMOUIShow" or
// "QEMOUIHide" after its delay (no receiver required). The widget stack's tween of the same
// class name is Orvix::Widget::UITween; requests of one never reach the other.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "framework/uikit/UITweenPoses.h"

namespace engine {
class Graphic;
class RectTransform;
class Tween;
}  // namespace engine

class UITween : public engine::MonoBehaviour, public UITweenPoses {
    PR_TYPE(UITween, engine::MonoBehaviour)
public:
    enum class UITweenType : int32_t {
        uiPosition = 0,
        uiScale = 1,
        uiRotate = 2,
        uiRectTransfrom = 3,
        uiColor = 4,
    };
    using TweenList = std::vector<engine::Handle<UITween>>;

    UITweenType tweenType = UITweenType::uiPosition;
    // The name, the show and hide settings, the state flags, the chain requests and the poses
    // come from UITweenPoses.
    engine::Handle<UITween> saveInPlay;  // kept for the templates; unused
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::Graphic> image;

    // ---- One tween ----
    void Show();
    void Hide();
    void SetShow();    // snap to the pre-show pose; isShow / isHide keep their values
    void SetTarget();  // snap to the shown pose
    void SetHide();    // snap to the hidden pose
    void TweenOver();  // the completion step
    void ShowAllThisName();
    void HideAllThisName();
    void ShowUIByName();
    void HideUIByName();

    // The rectangle transform (looked up again while missing), the UI graphic (kept once
    // found) and the sprite renderer (looked up on every use).
    engine::RectTransform* GetRectTrandform() override;
    engine::Graphic* GetImage() override;
    engine::Component* GetSpriteRender() override;

    // ---- By name among the active objects, or over a given list ----
    // With ignoreName a list form acts on every tween of the list whatever its name.
    static void ShowTween(const std::string& name);
    static void ShowTween(const std::string& name, const TweenList& list, bool ignoreName);
    static void HideTween(const std::string& name);
    static void HideTween(const std::string& name, const TweenList& list, bool ignoreName);
    static void SetTweenShow(const std::string& name);
    static void SetTweenShow(const std::string& name, const TweenList& list, bool ignoreName);
    static void SetTweenTarget(const std::string& name);
    static void SetTweenTarget(const std::string& name, const TweenList& list, bool ignoreName);
    static void SetTweenHide(const std::string& name);
    static void SetTweenHide(const std::string& name, const TweenList& list, bool ignoreName);
    static bool GetIsTweening(const std::string& name);
    static bool GetIsTweening(const std::string& name, const TweenList& list, bool ignoreName);
    // Every UITween on an active object (disabled components included), in creation order.
    static TweenList ActiveTweens();

    void Awake() override;
    void Start() override;

private:
    enum class Pose { PreShow, Shown, Hidden };
    engine::Transform* PoseTransform() override { return transform(); }
    // The tween of the kind's property to a pose; nullptr when the kind has no target here.
    engine::Tween* MakePoseTween(Pose to, float duration);
    bool WritePose(Pose pose);
    bool HasTarget();
    void KillTargetTweens();
    void Animate(Pose from, Pose to, float duration, float delay, int loops, engine::LoopType loopType,
                 engine::Ease ease, bool useCurve, const engine::AnimationCurve& curve);
    void PlayChain(const std::string& name, bool show, float delay);

    bool warnedMissingTarget_ = false;
};
