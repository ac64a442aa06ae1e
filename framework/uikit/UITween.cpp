/*
 * Plays show and hide animations on one property of an object, singly or for all active tweens of
 * a name. Show and Hide set the state flags, schedule a message and call Animate, which writes the
 * start pose and builds the tween through UITweenPoses. Completion arrives in TweenOver, which may
 * start the tweens of another name. The Set methods jump straight to a pose instead, and the
 * static forms collect the active tweens and call the matching method on those whose name fits.
 */
#include "framework/uikit/UITween.h"

#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweenShortcuts.h"
#include "framework/uikit/SpriteRendererColor.h"

using engine::Color;
using engine::Handle;
using engine::Vector2;
using engine::Vector3;

PR_REGISTER(UITween) {
    type.Field("tweenType", &UITween::tweenType);
    // The type is declared with MonoBehaviour as its only base, so the fields inherited from
    // UITweenPoses are registered by this separate call.
    UITweenPoses::RegisterPoseFields(type);
    type.Field("saveInPlay", &UITween::saveInPlay);
    type.Field("rectTransform", &UITween::rectTransform);
    type.Field("image", &UITween::image);

    type.Method("Show", &UITween::Show);
    type.Method("Hide", &UITween::Hide);
    type.Method("SetShow", &UITween::SetShow);
    type.Method("SetTarget", &UITween::SetTarget);
    type.Method("SetHide", &UITween::SetHide);
    type.Method("TweenOver", &UITween::TweenOver);
    type.Method("ShowAllThisName", &UITween::ShowAllThisName);
    type.Method("HideAllThisName", &UITween::HideAllThisName);
    type.Method("ShowUIByName", &UITween::ShowUIByName);
    type.Method("HideUIByName", &UITween::HideUIByName);
}

namespace {

// A null pointer never matches, which is how handles to tweens destroyed during a pass are
// skipped.
bool Matches(const UITween* t, const std::string& name, bool ignoreName) {
    return t && (ignoreName || t->tweenName == name);
}

}  // namespace

// ---------------------------------------------------------------- life

void UITween::Awake() {
    isTweening = false;
    GetRectTrandform();
}

void UITween::Start() {
    // Show may lead to this component being destroyed, so the handle is tested before another
    // member is read.
    Handle<UITween> self(this);
    if (autoPlay) Show();
    if (self && autoPlayThisID) ShowTween(tweenName);
}

engine::RectTransform* UITween::GetRectTrandform() {
    // The cast gives nullptr on an object with a plain Transform, such as a scene prop; the lookup
    // is then repeated on the next call.
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    return rectTransform.get();
}

engine::Graphic* UITween::GetImage() {
    if (!image) image = GetComponent<engine::Graphic>();
    return image.get();
}

engine::Component* UITween::GetSpriteRender() { return SpriteRendererColor::Find(gameObject()); }

// ---------------------------------------------------------------- the animated property

// The five kinds of this tween are the ones UITweenPoses animates.
static_assert(static_cast<int>(UITween::UITweenType::uiPosition) == UITweenPoses::kPosition);
static_assert(static_cast<int>(UITween::UITweenType::uiScale) == UITweenPoses::kScale);
static_assert(static_cast<int>(UITween::UITweenType::uiRotate) == UITweenPoses::kRotate);
static_assert(static_cast<int>(UITween::UITweenType::uiRectTransfrom) == UITweenPoses::kRectSize);
static_assert(static_cast<int>(UITween::UITweenType::uiColor) == UITweenPoses::kColor);

// The casts to int here and below hold only while the enum values equal the UITweenPoses
// constants, which the assertions above enforce.
bool UITween::HasTarget() { return HasBasicPoseElement(static_cast<int>(tweenType)); }

engine::Tween* UITween::MakePoseTween(Pose to, float duration) {
    return MakeBasicPoseTween(static_cast<int>(tweenType), static_cast<int>(to), duration);
}

// Returns false and writes nothing when the kind has no element to act on.
bool UITween::WritePose(Pose pose) {
    if (!HasTarget()) return false;
    WriteBasicPose(static_cast<int>(tweenType), static_cast<int>(pose));
    return true;
}

void UITween::KillTargetTweens() {
    if (!HasTarget()) return;
    KillBasicPoseTweens(static_cast<int>(tweenType));
}

// ---------------------------------------------------------------- show, hide, completion

void UITween::Animate(Pose from, Pose to, float duration, float delay, int loops, engine::LoopType loopType,
                      engine::Ease ease, bool useCurve, const engine::AnimationCurve& curve) {
    if (!HasTarget()) {
        // A kind this tween does not know only sends its message; a missing graphic or
        // rectangle starts nothing for this tween (the others of its name still run).
        if (!warnedMissingTarget_ && static_cast<int>(tweenType) >= 0 && static_cast<int>(tweenType) <= 4) {
            // The flag limits the warning to one per component, however often Show or Hide is
            // called.
            warnedMissingTarget_ = true;
            engine::Log::Warning(
                fmt::format("UITween \"{}\" on \"{}\": nothing to animate for kind {}; it starts no tween",
                            tweenName, gameObject()->name(), static_cast<int>(tweenType)),
                gameObject());
        }
        return;
    }
    // The start pose is written now, not after the delay, so the element waits in it. A relative
    // tween takes its pose as an offset from where the element stands, 40 plus 100 ending at 140,
    // so it must not be moved first.
    if (!isRelated) WritePose(from);
    engine::Tween* tween = MakePoseTween(to, duration);
    if (!tween) return;
    // The completion callback holds a handle rather than `this`, because the component may be gone
    // by the time the tween completes.
    Handle<UITween> self(this);
    tween->SetDelay(delay)
        ->SetLoops(loops, loopType)
        ->SetUpdate(ignoreTimeScale)
        ->SetRelative(isRelated)
        ->OnComplete([self] {
            if (UITween* t = self.get()) t->TweenOver();
        });
    // Set as soon as the tween exists, so the delay counts as tweening too. Without a target or a
    // tween this line is not reached.
    isTweening = true;
    if (useCurve) tween->SetEase(curve);
    else tween->SetEase(ease);
}

void UITween::Show() {
    // The flags change before anything else runs, so the message's receivers and TweenOver see the
    // new request. They change, and the message is scheduled, even if Animate finds no target.
    isShow = true;
    isHide = false;
    ScheduleMessage(this, "QEMOUIShow", showDelayTime);
    Animate(Pose::PreShow, Pose::Shown, showTime, showDelayTime, showLoopTime, showLoopType, showEase,
            useShowAnmation, showAnimationCurve);
}

void UITween::Hide() {
    isShow = false;
    isHide = true;
    ScheduleMessage(this, "QEMOUIHide", hideDelayTime);
    Animate(Pose::Shown, Pose::Hidden, hideTime, hideDelayTime, hideLoopTime, hideLoopType, hideEase,
            useHideAnmation, hideAnimationgCurve);
}

// Reached through the tween's completion, so a request that started no tween does not play its
// chain by itself. The chain is also skipped when useTweenOverCall is off or the name for the
// current state is empty.
void UITween::TweenOver() {
    isTweening = false;
    if (!useTweenOverCall) return;
    // The flags of the latest request, not of the animation that completed.
    if (isShow && !ShowOverNextIDToPlayer.empty())
        PlayChain(ShowOverNextIDToPlayer, showOverIsUseShow, ShowOverNextIDToPlayerDelay);
    if (isHide && !HideOverNextIDToPlayer.empty())
        PlayChain(HideOverNextIDToPlayer, HideOverIsUseShow, HideOverNextIDToPlayerDelay);
}

void UITween::PlayChain(const std::string& name, bool show, float delay) {
    // Name and direction are captured by value, so a delayed call does not depend on this
    // component still existing. The name is looked up when the call runs, among the tweens active
    // then.
    auto play = [name, show] {
        if (show) ShowTween(name);
        else HideTween(name);
    };
    // With no delay the chain starts inside the current call; otherwise it waits on the same
    // choice of clock as the tween itself.
    if (delay == 0) play();
    else engine::DOVirtual::DelayedCall(delay, std::move(play), ignoreTimeScale);
}

// ---------------------------------------------------------------- snaps

void UITween::SetShow() {
    // Running tweens are stopped before the pose is written, as they would overwrite it on their
    // next step. The flag is cleared by hand because the snap does not go through TweenOver, so no
    // chain plays either.
    KillTargetTweens();
    WritePose(Pose::PreShow);
    isTweening = false;
}

void UITween::SetTarget() {
    isShow = true;
    isHide = false;
    KillTargetTweens();
    WritePose(Pose::Shown);
    isTweening = false;
}

void UITween::SetHide() {
    isShow = false;
    isHide = true;
    KillTargetTweens();
    WritePose(Pose::Hidden);
    isTweening = false;
}

void UITween::ShowAllThisName() {
    // Only this component's flag is tested, but the request goes to the whole name. If this one is
    // already shown, hidden tweens of the same name stay hidden.
    if (!isShow) ShowTween(tweenName);
}

void UITween::HideAllThisName() {
    if (!isHide) HideTween(tweenName);
}

// Unlike ShowAllThisName, this sends the request whatever the current state.
void UITween::ShowUIByName() { ShowTween(tweenName); }
void UITween::HideUIByName() { HideTween(tweenName); }

// ---------------------------------------------------------------- static requests

UITween::TweenList UITween::ActiveTweens() {
    TweenList out;
    for (engine::GameObject* go : engine::AllLiveGameObjects()) {
        // Objects that are inactive themselves or under an inactive parent are left out, so a
        // request by name cannot reach them.
        if (!go->activeInHierarchy()) continue;
        for (UITween* t : go->GetComponents<UITween>()) out.emplace_back(t);
    }
    return out;
}

// Each form works on a snapshot: a tween reached by the pass may destroy or create others.
#define UITWEEN_NAME_FORMS(Name, Call)                                                  \
    void UITween::Name(const std::string& name) { Name(name, ActiveTweens(), false); }  \
    void UITween::Name(const std::string& name, const TweenList& list, bool ignoreName) { \
        for (const Handle<UITween>& h : TweenList(list))                                \
            if (UITween* t = h.get(); Matches(t, name, ignoreName)) t->Call();           \
    }

// Each use defines two overloads. ShowTween("win") gathers the active tweens and passes them to
// the list form, which copies the list before calling Show on the matches, so changes to the
// caller's list do not disturb the loop.
UITWEEN_NAME_FORMS(ShowTween, Show)
UITWEEN_NAME_FORMS(HideTween, Hide)
UITWEEN_NAME_FORMS(SetTweenShow, SetShow)
UITWEEN_NAME_FORMS(SetTweenTarget, SetTarget)
UITWEEN_NAME_FORMS(SetTweenHide, SetHide)
#undef UITWEEN_NAME_FORMS

bool UITween::GetIsTweening(const std::string& name) { return GetIsTweening(name, ActiveTweens(), false); }

// Only reads flags and calls nothing that could change the list, so it loops without a copy. An
// empty list, or one with no match, gives false.
bool UITween::GetIsTweening(const std::string& name, const TweenList& list, bool ignoreName) {
    for (const Handle<UITween>& h : list)
        if (UITween* t = h.get(); Matches(t, name, ignoreName) && t->isTweening) return true;
    return false;
}
