/*
 * Moves one visual property of an element between three stored poses, show start, show target and
 * hidden, either animated by Show and Hide or at once by SetShow, SetTarget and SetHide. The value
 * of tweenType selects the property and the component it is read from and written to. An animation
 * ends in TweenOver, which runs the callback and event, sets the root's active state and may start
 * other tweens by name. Named requests search the shared totalTweenList. Callbacks and activation
 * can destroy the component halfway, so methods that go on afterwards test a Handle to themselves
 * first.
 */
#include "framework/widget/OrvixUITween.h"

#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweenShortcuts.h"
#include "framework/uikit/SpriteRendererColor.h"

namespace Orvix::Widget {

using engine::Color;
using engine::Handle;
using engine::Vector2;
using engine::Vector3;

PR_REGISTER(Orvix::Widget::UITween) {
    using T = Orvix::Widget::UITween;
    type.Field("tweenType", &T::tweenType);
    type.Field("isHideFromTarget", &T::isHideFromTarget);
    UITweenPoses::RegisterPoseFields(type);
    type.Field("startAlpha", &T::startAlpha);
    type.Field("showTargetAlpha", &T::showTargetAlpha);
    type.Field("hideAlpha", &T::hideAlpha);
    type.Field("startFillAmont", &T::startFillAmont);
    type.Field("showTargetFillAmont", &T::showTargetFillAmont);
    type.Field("hideFillAmont", &T::hideFillAmont);
    type.Field("colorGradient", &T::colorGradient);
    type.Field("currentGradient", &T::currentGradient);
    type.Field("showStartColorGradient", &T::showStartColorGradient);
    type.Field("showTargetColorGradient", &T::showTargetColorGradient);
    type.Field("hideColorGradient", &T::hideColorGradient);
    type.Field("hideActive", &T::hideActive);
    type.Field("showActive", &T::showActive);
    type.Field("rootTarget", &T::rootTarget);
    type.Field("m_handler", &T::m_handler);
    type.Field("TweenStartEvent", &T::TweenStartEvent);
    type.Field("TweenOverEvent", &T::TweenOverEvent);
    type.Field("rectTransform", &T::rectTransform);
    type.Field("image", &T::image);
    type.Field("_uiImage", &T::_uiImage);
    type.Field("canvasGroup", &T::canvasGroup);
    type.Field("spriteRenderer", &T::spriteRenderer);

    type.Method("Show", &T::Show);
    type.Method("Hide", &T::Hide);
    type.Method("SetShow", &T::SetShow);
    type.Method("SetTarget", &T::SetTarget);
    type.Method("SetHide", &T::SetHide);
    type.Method("TweenOver", &T::TweenOver);
    type.Method("RaiseTweenStartEvent", &T::RaiseTweenStartEvent);
    type.Method("RaiseTweenOverEvent", &T::RaiseTweenOverEvent);
    type.Method("ShowAllThisName", &T::ShowAllThisName);
    type.Method("HideAllThisName", &T::HideAllThisName);
    type.Method("ShowUIByName", &T::ShowUIByName);
    type.Method("HideUIByName", &T::HideUIByName);
    type.Method("SetUIShowByName", &T::SetUIShowByName);
    type.Method("SetUITargetByName", &T::SetUITargetByName);
    type.Method("SetUIHideByName", &T::SetUIHideByName);
    type.Method("CheckAndAddCanvasGroup", &T::CheckAndAddCanvasGroup);
    // The casts pick the overload without parameters; the static overloads that take a list share
    // these names.
    type.Method("UpdateCurrentGradientColorValue", static_cast<void (T::*)()>(&T::UpdateCurrentGradientColorValue));
    type.Method("UpdateShowStartValue", static_cast<void (T::*)()>(&T::UpdateShowStartValue));
    type.Method("UpdateTargetValue", static_cast<void (T::*)()>(&T::UpdateTargetValue));
    type.Method("UpdateHideValue", static_cast<void (T::*)()>(&T::UpdateHideValue));
    // Bound to the setter, so calling it by this name stores the position and recolours the
    // element as well.
    type.Method("GradientValue", &T::set_GradientValue);
}

// Holds the enabled tweens in the order they were enabled: OnEnable appends, OnDisable removes.
// The entries are handles, so a destroyed tween reads as null until the next cleanup.
UITween::TweenList UITween::totalTweenList;

namespace {

// Gives the kind's name for the warning text. A number outside the enum, which a cast can produce,
// falls through the switch to "unknown".
const char* KindName(UITween::UITweenType t) {
    switch (t) {
        case UITween::UITweenType::uiPosition: return "uiPosition";
        case UITween::UITweenType::uiScale: return "uiScale";
        case UITween::UITweenType::uiRotate: return "uiRotate";
        case UITween::UITweenType::uiRectTransfrom: return "uiRectTransfrom";
        case UITween::UITweenType::uiColor: return "uiColor";
        case UITween::UITweenType::CanvasGroupAlpha: return "CanvasGroupAlpha";
        case UITween::UITweenType::FillAmount: return "FillAmount";
        case UITween::UITweenType::uiColorGradient: return "uiColorGradient";
    }
    return "unknown";
}

}  // namespace

// ---------------------------------------------------------------- life

void UITween::Awake() {
    isTweening = false;
    // Brings the root in line with the flags the component starts with. While isShow and isHide
    // are both false the root stays as it is.
    ApplyRootState();
}

void UITween::OnEnable() {
    RemoveDeadHandles(totalTweenList);
    // Searched before appending so that a tween is listed once; with a second entry ForEachNamed
    // would start it twice for one request.
    for (auto& h : totalTweenList)
        if (h.get() == this) return;
    totalTweenList.emplace_back(this);
}

void UITween::OnDisable() {
    // Dead handles are dropped in the same sweep. From here on requests by name pass this tween
    // over, while those by pointer or handle list still reach it.
    std::erase_if(totalTweenList, [this](const Handle<UITween>& h) { return !h || h.get() == this; });
}

void UITween::Start() {
    Handle<UITween> self(this);
    if (autoPlay) Show();
    // Tested because Show can activate the root, and what runs then may destroy this tween. The
    // request goes to the enabled tweens that share the name, this one included.
    if (self && autoPlayThisID) ShowTween(tweenName, true);
}

// Stops the tween StartAnimation stored last. The completion lambda tests its own handle as well,
// so neither relies on the other.
void UITween::OnDestroy() { waitForDestroyTweener.Kill(); }

// ---------------------------------------------------------------- components of the own object

engine::RectTransform* UITween::GetRectTrandform() {
    // The lookup result is kept in a handle, so a component destroyed later reads as empty and is
    // searched for again; the getters below work the same way. An object with a plain Transform
    // fails the cast and gives null.
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    return rectTransform.get();
}

engine::Graphic* UITween::GetImage() {
    if (!image) image = GetComponent<engine::Graphic>();
    return image.get();
}

engine::Image* UITween::GetUIImage() {
    if (!_uiImage) _uiImage = GetComponent<engine::Image>();
    return _uiImage.get();
}

engine::CanvasGroup* UITween::GetCanvasGroup() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    return canvasGroup.get();
}

engine::Component* UITween::GetSpriteRender() {
    if (!spriteRenderer) spriteRenderer = SpriteRendererColor::Find(gameObject());
    return spriteRenderer.get();
}

void UITween::CheckAndAddCanvasGroup() {
    // Called here only while capturing an alpha. Playing does not add a group: without one, Show
    // and Hide warn and complete unanimated.
    if (!GetCanvasGroup()) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
}

// ---------------------------------------------------------------- values

Vector3 UITween::GetPositionValue() {
    // The flag selects the coordinate space: the local position, which any transform has, or the
    // anchored position, which needs a RectTransform. Stored position poses are in the space
    // chosen here, so they do not carry over when the flag changes.
    if (isTransfromPosition) return transform()->localPosition();
    engine::RectTransform* rt = GetRectTrandform();
    return rt ? rt->anchoredPosition3D() : Vector3();
}

void UITween::set_GetPositionValue(const Vector3& v) {
    if (isTransfromPosition) transform()->set_localPosition(v);
    else if (engine::RectTransform* rt = GetRectTrandform()) rt->set_anchoredPosition3D(v);
}

Vector3 UITween::GetRotationValue() { return transform()->localEulerAngles(); }
void UITween::set_GetRotationValue(const Vector3& v) { transform()->set_localEulerAngles(v); }
Vector3 UITween::GetScaleValue() { return transform()->localScale(); }
void UITween::set_GetScaleValue(const Vector3& v) { transform()->set_localScale(v); }

Vector2 UITween::GetUiRectSizeValue() {
    engine::RectTransform* rt = GetRectTrandform();
    return rt ? rt->sizeDelta() : Vector2();
}

void UITween::set_GetUiRectSizeValue(const Vector2& v) {
    if (engine::RectTransform* rt = GetRectTrandform()) rt->set_sizeDelta(v);
}

Color UITween::GetColorValue() {
    // Transparent black is the answer when there is no sprite or graphic to read, so it cannot be
    // told apart from an element of that colour. CaptureValue therefore tests for the element
    // before it stores the result.
    Color c(0, 0, 0, 0);
    if (isSprite) SpriteRendererColor::Get(GetSpriteRender(), c);
    else if (engine::Graphic* g = GetImage()) c = g->color();
    return c;
}

void UITween::set_GetColorValue(const Color& v) {
    if (isSprite) SpriteRendererColor::Set(GetSpriteRender(), v);
    else if (engine::Graphic* g = GetImage()) g->set_color(v);
}

float UITween::AlphaValue() {
    engine::CanvasGroup* cg = GetCanvasGroup();
    // 0 also stands for a missing group; HasElement tells the two cases apart.
    return cg ? cg->alpha() : 0;
}

void UITween::set_AlphaValue(float v) {
    if (engine::CanvasGroup* cg = GetCanvasGroup()) cg->set_alpha(v);
}

float UITween::FillAmountValue() {
    engine::Image* img = GetUIImage();
    return img ? img->fillAmount() : 0;
}

void UITween::set_FillAmountValue(float v) {
    if (engine::Image* img = GetUIImage()) img->set_fillAmount(v);
}

void UITween::set_GradientValue(float v) {
    // The position is stored before the colour is worked out, because the update reads it from
    // currentGradient. It is kept even when there is no graphic to colour.
    currentGradient = v;
    UpdateCurrentGradientColorValue();
}

void UITween::UpdateCurrentGradientColorValue() {
    Color c = colorGradient.Evaluate(currentGradient);
    if (isSprite) SpriteRendererColor::Set(GetSpriteRender(), c);
    else if (engine::Graphic* g = GetImage()) g->set_color(c);
}

// ---------------------------------------------------------------- the element of the kind

// The first five kinds are the ones UITweenPoses animates.
static_assert(static_cast<int>(UITween::UITweenType::uiPosition) == UITweenPoses::kPosition);
static_assert(static_cast<int>(UITween::UITweenType::uiScale) == UITweenPoses::kScale);
static_assert(static_cast<int>(UITween::UITweenType::uiRotate) == UITweenPoses::kRotate);
static_assert(static_cast<int>(UITween::UITweenType::uiRectTransfrom) == UITweenPoses::kRectSize);
static_assert(static_cast<int>(UITween::UITweenType::uiColor) == UITweenPoses::kColor);

// Tells whether the component that the current kind animates exists. MakePoseTween, WritePose and
// KillElementTweens depend on this answer, so a new kind needs a case here as well as in them.
bool UITween::HasElement() {
    switch (tweenType) {
        case UITweenType::uiPosition:
        case UITweenType::uiScale:
        case UITweenType::uiRotate:
        case UITweenType::uiRectTransfrom:
        // The cast is valid because the assertions above tie these enum values to the numbers
        // UITweenPoses uses.
        case UITweenType::uiColor: return HasBasicPoseElement(static_cast<int>(tweenType));
        case UITweenType::CanvasGroupAlpha: return GetCanvasGroup() != nullptr;
        case UITweenType::FillAmount: return GetUIImage() != nullptr;
        // The gradient position is this component's own value; a missing graphic only means
        // no colour is written.
        case UITweenType::uiColorGradient: return true;
    }
    return false;
}

void UITween::WarnMissingElement() {
    // One warning per component: a tween shown again and again would otherwise repeat it on every
    // run. Nothing here resets the flag, not even a change of tweenType.
    if (warnedMissingElement_) return;
    warnedMissingElement_ = true;
    const char* needs = "its element";
    switch (tweenType) {
        case UITweenType::uiPosition:
        case UITweenType::uiRectTransfrom: needs = "a RectTransform"; break;
        case UITweenType::uiColor: needs = isSprite ? "a SpriteRenderer" : "a Graphic"; break;
        case UITweenType::CanvasGroupAlpha: needs = "a CanvasGroup"; break;
        case UITweenType::FillAmount: needs = "an Image"; break;
        // Scale and rotation use the plain transform and the gradient kind reports its element as
        // present, so they keep the general wording.
        default: break;
    }
    engine::Log::Warning(fmt::format("Orvix.Widget.UITween \"{}\" on \"{}\": {} needs {}; it completes without "
                                     "animating",
                                     tweenName, gameObject()->name(), KindName(tweenType), needs),
                         gameObject());
}

// Builds the tween from the element's present value to the given pose. The element must exist, as
// StartAnimation checks beforehand. PoseOf picks one of the three values by pose number: for
// Hidden with hideAlpha 0, the CanvasGroup fades to 0.
engine::Tween* UITween::MakePoseTween(Pose to, float duration) {
    const int p = static_cast<int>(to);
    switch (tweenType) {
        case UITweenType::uiPosition:
        case UITweenType::uiScale:
        case UITweenType::uiRotate:
        case UITweenType::uiRectTransfrom:
        case UITweenType::uiColor: return MakeBasicPoseTween(static_cast<int>(tweenType), p, duration);
        case UITweenType::CanvasGroupAlpha:
            return engine::DOFade(GetCanvasGroup(), PoseOf(p, startAlpha, showTargetAlpha, hideAlpha), duration);
        case UITweenType::FillAmount:
            return engine::DOFillAmount(GetUIImage(), PoseOf(p, startFillAmont, showTargetFillAmont, hideFillAmont),
                                        duration);
        case UITweenType::uiColorGradient: {
            // The tween works on a number held by this component, so its getter and setter go
            // through a handle and do nothing harmful once the component is gone. Each step passes
            // through set_GradientValue, which also writes the colour. The tween carries this as
            // its id, and KillElementTweens finds it by that.
            Handle<UITween> self(this);
            float v = PoseOf(p, showStartColorGradient, showTargetColorGradient, hideColorGradient);
            return engine::DOTween::To([self] { return self ? self->currentGradient : 0.0f; },
                                       [self](float x) {
                                           if (self) self->set_GradientValue(x);
                                       },
                                       v, duration)
                ->SetId(this);
        }
    }
    return nullptr;
}

// Puts the element into a pose at once, without touching the flags, the events or a running tween;
// Snap adds what a full jump needs. Returns false, with nothing written, when the element is
// missing.
bool UITween::WritePose(Pose pose) {
    if (!HasElement()) return false;
    const int p = static_cast<int>(pose);
    switch (tweenType) {
        case UITweenType::uiPosition:
        case UITweenType::uiScale:
        case UITweenType::uiRotate:
        case UITweenType::uiRectTransfrom:
        case UITweenType::uiColor: WriteBasicPose(static_cast<int>(tweenType), p); break;
        case UITweenType::CanvasGroupAlpha: set_AlphaValue(PoseOf(p, startAlpha, showTargetAlpha, hideAlpha)); break;
        case UITweenType::FillAmount:
            set_FillAmountValue(PoseOf(p, startFillAmont, showTargetFillAmont, hideFillAmont));
            break;
        case UITweenType::uiColorGradient:
            set_GradientValue(PoseOf(p, showStartColorGradient, showTargetColorGradient, hideColorGradient));
            break;
    }
    return true;
}

void UITween::KillElementTweens() {
    // Without its element a tween animates nothing but its own stand-in, which has this as id.
    if (!HasElement()) {
        engine::DOTween::Kill(this);
        return;
    }
    // Each kind is killed by the object its tween was made on: the CanvasGroup for a fade, the
    // Image for a fill, this for a gradient. The keys must stay in step with MakePoseTween, or a
    // tween left running would overwrite a pose that Snap has written.
    switch (tweenType) {
        case UITweenType::uiPosition:
        case UITweenType::uiScale:
        case UITweenType::uiRotate:
        case UITweenType::uiRectTransfrom:
        case UITweenType::uiColor: KillBasicPoseTweens(static_cast<int>(tweenType)); break;
        case UITweenType::CanvasGroupAlpha: engine::DOTween::Kill(GetCanvasGroup()); break;
        case UITweenType::FillAmount: engine::DOTween::Kill(GetUIImage()); break;
        case UITweenType::uiColorGradient: engine::DOTween::Kill(this); break;
    }
}

// ---------------------------------------------------------------- show, hide, completion

void UITween::ApplyRootState() {
    if (!rootTarget) return;
    // Activation callbacks may destroy this tween; read nothing of it afterwards.
    Handle<UITween> self(this);
    // Example: with isHide set and hideActive false, the root is switched off. Were both flags
    // set, the hide state would be applied last and win.
    bool show = isShow, hide = isHide, onShow = showActive, onHide = hideActive;
    Handle<engine::GameObject> root = rootTarget;
    if (show) root->SetActive(onShow);
    if (hide && self && root) root->SetActive(onHide);
}

void UITween::StartAnimation(Pose to, const Leg& leg) {
    engine::Tween* tween = HasElement() ? MakePoseTween(to, leg.duration) : nullptr;
    if (!tween) {
        // Mended: an element that is missing no longer swallows the completion (a widget popped
        // with such a tween would never close); a stand-in keeps the timing and completes.
        WarnMissingElement();
        tween = engine::DOVirtual::Float(0, 1, leg.duration, [](float) {})->SetId(this);
    }
    Handle<UITween> self(this);
    tween->SetDelay(leg.delay)
        ->SetLoops(leg.loops, leg.loopType)
        ->SetUpdate(ignoreTimeScale)
        ->SetRelative(isRelated)
        ->OnComplete([self] {
            // The tween may finish after the component has been destroyed, so TweenOver is reached
            // through the handle.
            if (UITween* t = self.get()) t->TweenOver();
        });
    // The curve is dereferenced only when the leg asks for it; otherwise the named ease applies.
    if (leg.useCurve) tween->SetEase(*leg.curve);
    else tween->SetEase(leg.ease);
    // Set at once, so isTweening is already true during the delay. TweenOver and Snap clear it.
    isTweening = true;
    waitForDestroyTweener = tween;
}

// Starts the run to the show target. The flags change at once, not at completion, so a request
// that respects the earlier state already counts this tween as shown while it is still moving.
void UITween::Show() {
    Handle<UITween> self(this);
    // The root is switched on before anything is animated. Its activation callbacks can destroy
    // this tween, hence the test that follows.
    if (engine::GameObject* root = rootTarget.get()) root->SetActive(true);
    if (!self) return;
    isShow = true;
    isHide = false;
    ScheduleMessage(this, "QEMOUIShow", showDelayTime);
    // The start event waits for the same delay as the animation. The last argument lets this call
    // ignore the time scale, independently of ignoreTimeScale, which governs the tween itself.
    engine::DOVirtual::DelayedCall(
        showDelayTime,
        [self] {
            if (UITween* t = self.get()) t->RaiseTweenStartEvent();
        },
        true)
        ->SetLink(this);
    // The start pose is written now, not after the delay. With startAlpha 0, showTargetAlpha 1 and
    // a delay of 0.5, the element turns invisible at once, stays so for half a second and then
    // fades in. A relative tween moves on from where the element stands, so it gets no start pose.
    if (!isRelated) WritePose(Pose::ShowStart);
    // The values are positional and must follow the member order of Leg; showLoopTime is used as
    // the loop count, not as a time.
    StartAnimation(Pose::ShowTarget,
                   {showTime, showDelayTime, showLoopTime, showLoopType, showEase, useShowAnmation, &showAnimationCurve});
}

// Mirror of Show for the way out, without a start event.
void UITween::Hide() {
    Handle<UITween> self(this);
    // Switched on here too, so that the way out can be seen; TweenOver then applies hideActive.
    if (engine::GameObject* root = rootTarget.get()) root->SetActive(true);
    if (!self) return;
    isShow = false;
    isHide = true;
    ScheduleMessage(this, "QEMOUIHide", hideDelayTime);
    // Without isHideFromTarget the way out begins at the present value. An element at alpha 0.6
    // fades from 0.6; with the flag and a showTargetAlpha of 1 it first jumps to 1.
    if (isHideFromTarget && !isRelated) WritePose(Pose::ShowTarget);
    StartAnimation(Pose::Hidden,
                   {hideTime, hideDelayTime, hideLoopTime, hideLoopType, hideEase, useHideAnmation, &hideAnimationgCurve});
}

// Completes a show or a hide in a fixed order: one-time callback, over event, isTweening, root
// state, then the chained tweens. The first two run foreign code, so the handle is tested after
// each.
void UITween::TweenOver() {
    Handle<UITween> self(this);
    if (OverCallBack) {
        // Mended: cleared before it runs, so a callback that sets a new one (a widget shown
        // again from its own hide's completion) keeps it for the next completion.
        std::function<void()> callback = std::move(OverCallBack);
        OverCallBack = nullptr;
        callback();
        if (!self) return;
    }
    RaiseTweenOverEvent();
    if (!self) return;
    // Cleared after the callback and the event, so both still see isTweening as true.
    isTweening = false;
    ApplyRootState();
    // Changing the root's state may have destroyed this tween, so the handle comes before the
    // member is read.
    if (!self || !useTweenOverCall) return;
    // Example: with "Panel" as the next name, showOverIsUseShow true and a delay of 0.5, the
    // enabled tweens named "Panel" are shown half a second after this one has arrived. An empty
    // name means no chain.
    if (isShow && !ShowOverNextIDToPlayer.empty())
        RequestChain(ShowOverNextIDToPlayer, showOverIsUseShow, ShowOverNextIDToPlayerDelay);
    // The handle is tested again because a chain without delay runs inside the call above and may
    // destroy this tween.
    if (self && isHide && !HideOverNextIDToPlayer.empty())
        RequestChain(HideOverNextIDToPlayer, HideOverIsUseShow, HideOverNextIDToPlayerDelay);
}

void UITween::RequestChain(const std::string& name, bool show, float delay) {
    // The name is captured by value: the argument refers to a member of this tween, which may be
    // gone when a delayed request runs.
    auto request = [name, show] {
        if (show) ShowTween(name, true);
        else HideTween(name, true);
    };
    // A delay of exactly 0 runs the request before this call returns. A delayed one is not tied to
    // this tween and so is still carried out after its destruction.
    if (delay == 0) request();
    else engine::DOVirtual::DelayedCall(delay, std::move(request), ignoreTimeScale);
}

// ---------------------------------------------------------------- snaps

void UITween::Snap(Pose pose) {
    // Tweens on the element are stopped before the pose is written, or their next step would move
    // it away again. OverCallBack is not run or cleared here, so a waiting one stays for the next
    // completion.
    KillElementTweens();
    WritePose(pose);
    isTweening = false;
    ApplyRootState();
}

// Jumps to the pose a show begins from. The flags say hidden, because the element is waiting to be
// shown: a later ShowTween with ingorePreState false still plays, and the root gets hideActive.
void UITween::SetShow() {
    Handle<UITween> self(this);
    isShow = false;
    isHide = true;
    RaiseTweenStartEvent();
    // The event ran foreign code before this point, so the tween may no longer exist.
    if (self) Snap(Pose::ShowStart);
}

// Jumps to the shown state. Unlike the other two jumps it raises no event, so no handle is needed
// before Snap.
void UITween::SetTarget() {
    isShow = true;
    isHide = false;
    Snap(Pose::ShowTarget);
}

// Jumps to the hidden pose. The over event is raised before the jump, so its listeners still find
// the element in its earlier pose but the flags already changed.
void UITween::SetHide() {
    Handle<UITween> self(this);
    isShow = false;
    isHide = true;
    RaiseTweenOverEvent();
    if (self) Snap(Pose::Hidden);
}

// ---------------------------------------------------------------- by name from one tween

void UITween::ShowAllThisName() {
    // Only this tween's own flag is tested. Once it passes, all enabled tweens of the name are
    // started, including those already shown.
    if (!isShow) ShowTween(tweenName, true);
}

void UITween::HideAllThisName() {
    if (!isHide) HideTween(tweenName, true);
}

void UITween::ShowUIByName() { ShowTween(tweenName, true); }
void UITween::HideUIByName() { HideTween(tweenName, true); }
void UITween::SetUIShowByName() { SetTweenShow(tweenName); }
void UITween::SetUITargetByName() { SetTweenTarget(tweenName); }
void UITween::SetUIHideByName() { SetTweenHide(tweenName); }

void UITween::PerformOnHideTweens(std::function<void()> callBack) {
    // There is one callback slot: a new callback replaces one still waiting, and an empty argument
    // leaves the waiting one in place. It is stored before Hide starts, so it is there whenever
    // the completion comes.
    if (callBack) OverCallBack = std::move(callBack);
    Hide();
}

// ---------------------------------------------------------------- capture aids

void UITween::CaptureValue(Pose pose) {
    // The reverse of WritePose: reads the element's present value into the stored field of the
    // given pose. PoseSlot yields that field by reference, so the assignment changes the component
    // itself.
    const int p = static_cast<int>(pose);
    switch (tweenType) {
        case UITweenType::uiPosition:
            PoseSlot(p, showStartPosition, showTargetPosition, hidePosition) = GetPositionValue();
            break;
        case UITweenType::uiScale: PoseSlot(p, showStartScale, showTargetScale, hideScale) = GetScaleValue(); break;
        case UITweenType::uiRotate: PoseSlot(p, showStartAngle, showTargetAngle, hideAngle) = GetRotationValue(); break;
        case UITweenType::uiRectTransfrom:
            PoseSlot(p, showStartSize, showTargetSize, hideSize) = GetUiRectSizeValue();
            break;
        case UITweenType::uiColor:
            // Tested first, so that a missing element keeps the stored colour instead of replacing
            // it with transparent black. The fill kind below guards its value in the same way.
            if (GetImage() || GetSpriteRender()) PoseSlot(p, showStartColor, showTargetColor, hideColor) = GetColorValue();
            break;
        case UITweenType::CanvasGroupAlpha:
            // Capturing an alpha changes the object when it has no CanvasGroup: one is added, and
            // its alpha is what gets stored.
            CheckAndAddCanvasGroup();
            PoseSlot(p, startAlpha, showTargetAlpha, hideAlpha) = AlphaValue();
            break;
        case UITweenType::FillAmount:
            if (GetUIImage()) PoseSlot(p, startFillAmont, showTargetFillAmont, hideFillAmont) = FillAmountValue();
            break;
        case UITweenType::uiColorGradient:
            // Stores the gradient position, not the colour it gives; the colour follows from
            // colorGradient when the pose is written.
            PoseSlot(p, showStartColorGradient, showTargetColorGradient, hideColorGradient) = currentGradient;
            break;
    }
}

void UITween::UpdateShowStartValue() { CaptureValue(Pose::ShowStart); }
void UITween::UpdateTargetValue() { CaptureValue(Pose::ShowTarget); }
void UITween::UpdateHideValue() { CaptureValue(Pose::Hidden); }

// ---------------------------------------------------------------- static requests

template <class Fn>
void UITween::ForEachNamed(const std::string& tweenId, Fn&& fn) {
    // An empty id would otherwise match all tweens that were left unnamed.
    if (tweenId.empty()) return;
    RemoveDeadHandles(totalTweenList);
    // By position, the length read again at every step: tweens that this pass enables (a show
    // activating a root that holds more tweens) are appended and reached in the same pass.
    for (size_t i = 0; i < totalTweenList.size(); ++i) {
        UITween* t = totalTweenList[i].get();
        if (t && t->tweenName == tweenId) fn(t);
    }
}

void UITween::LogNullItem() {
    // Adds the engine time, so that repeated messages can be told apart in the log.
    engine::Log::Error("Target Item is null. --> " + engine::FloatToString(engine::Time::time()));
}

// Starts the enabled tweens of that name. With ingorePreState false, those whose isShow is already
// set are left alone; with true they play again, starting from the start pose unless they are
// relative.
void UITween::ShowTween(const std::string& tweenId, bool ingorePreState) {
    ForEachNamed(tweenId, [&](UITween* t) {
        if (ingorePreState || !t->isShow) t->Show();
    });
}

void UITween::ShowTween(const std::vector<std::string>& list, bool ingorePreState) {
    // The names are copied first, so a callback that changes the caller's list during the loop
    // does not disturb it. A name listed twice is requested twice.
    for (const std::string& name : std::vector<std::string>(list)) ShowTween(name, ingorePreState);
}

void UITween::ShowTween(bool ingorePreState, std::initializer_list<std::string> names) {
    for (const std::string& name : names) ShowTween(name, ingorePreState);
}

void UITween::ShowTween(const TweenList& list, bool ingorePreState) {
    // A copy: the list may belong to an object whose callbacks change it meanwhile.
    for (const Handle<UITween>& h : TweenList(list))
        if (UITween* t = h.get())
            if (ingorePreState || !t->isShow) t->Show();
}

void UITween::ShowTween(bool ingorePreState, std::initializer_list<UITween*> tweens) {
    // The pointers become handles before the first tween is started, so one destroyed by an
    // earlier tween's callbacks is skipped. Null entries are passed over without the error that
    // the single-pointer form logs.
    TweenList list(tweens.begin(), tweens.end());
    ShowTween(list, ingorePreState);
}

void UITween::ShowTween(UITween* item, bool ingorePreState) {
    if (!item) return LogNullItem();
    if (ingorePreState || !item->isShow) item->Show();
}

// The hide forms test isHide, not the opposite of isShow. While both flags are false, as on a
// tween not yet used, a show and a hide request both go through.
void UITween::HideTween(const std::string& tweenId, bool ingorePreState) {
    ForEachNamed(tweenId, [&](UITween* t) {
        if (ingorePreState || !t->isHide) t->Hide();
    });
}

void UITween::HideTween(const std::vector<std::string>& list, bool ingorePreState) {
    for (const std::string& name : std::vector<std::string>(list)) HideTween(name, ingorePreState);
}

void UITween::HideTween(bool ingorePreState, std::initializer_list<std::string> names) {
    for (const std::string& name : names) HideTween(name, ingorePreState);
}

void UITween::HideTween(const TweenList& list, bool ingorePreState) {
    // Copied as in the show form: activation and events run during the loop and may change the
    // caller's list.
    for (const Handle<UITween>& h : TweenList(list))
        if (UITween* t = h.get())
            if (ingorePreState || !t->isHide) t->Hide();
}

void UITween::HideTween(bool ingorePreState, std::initializer_list<UITween*> tweens) {
    TweenList list(tweens.begin(), tweens.end());
    HideTween(list, ingorePreState);
}

void UITween::HideTween(UITween* item, bool ingorePreState) {
    if (!item) return LogNullItem();
    if (ingorePreState || !item->isHide) item->Hide();
}

// Defines the six argument forms of one jump request. The parameter Snap is replaced by the method
// passed in, so t->Snap() becomes, for example, t->SetShow() and not a call of the member function
// Snap. Inside the list forms, Name(name) reaches the form for a single id.
#define ORVIX_SNAP_FORMS(Name, Snap)                                                         \
    void UITween::Name(const std::string& tweenId) {                                         \
        ForEachNamed(tweenId, [](UITween* t) { t->Snap(); });                                \
    }                                                                                        \
    void UITween::Name(const std::vector<std::string>& list) {                               \
        for (const std::string& name : std::vector<std::string>(list)) Name(name);           \
    }                                                                                        \
    void UITween::Name(std::initializer_list<std::string> names) {                           \
        for (const std::string& name : names) Name(name);                                    \
    }                                                                                        \
    void UITween::Name(const TweenList& list) {                                              \
        for (const Handle<UITween>& h : TweenList(list))                                     \
            if (UITween* t = h.get()) t->Snap();                                             \
    }                                                                                        \
    void UITween::Name(std::initializer_list<UITween*> tweens) {                             \
        Name(TweenList(tweens.begin(), tweens.end()));                                       \
    }                                                                                        \
    void UITween::Name(UITween* item) {                                                      \
        if (!item) return LogNullItem();                                                     \
        item->Snap();                                                                        \
    }

// The jumps take no ingorePreState: a tween already in the requested state is written again, its
// root state is applied again, and SetShow and SetHide raise their events again.
ORVIX_SNAP_FORMS(SetTweenShow, SetShow)
ORVIX_SNAP_FORMS(SetTweenTarget, SetTarget)
ORVIX_SNAP_FORMS(SetTweenHide, SetHide)
#undef ORVIX_SNAP_FORMS

void UITween::ToggleToState(const std::string& tweenName, bool showFlag, bool ingorePreState, bool withoutTween) {
    // Shown without a tween means SetTweenTarget, because SetTweenShow would leave the elements at
    // the pose before the show. In the jump branches ingorePreState has no effect.
    if (showFlag) {
        if (withoutTween) SetTweenTarget(tweenName);
        else ShowTween(tweenName, ingorePreState);
    } else {
        if (withoutTween) SetTweenHide(tweenName);
        else HideTween(tweenName, ingorePreState);
    }
}

// The same choice for given tweens instead of a name, which also reaches tweens that are disabled
// and therefore not in totalTweenList.
void UITween::ToggleToState(const TweenList& list, bool showFlag, bool ingorePreState, bool withoutTween) {
    if (showFlag) {
        if (withoutTween) SetTweenTarget(list);
        else ShowTween(list, ingorePreState);
    } else {
        if (withoutTween) SetTweenHide(list);
        else HideTween(list, ingorePreState);
    }
}

void UITween::ToggleToState(std::initializer_list<UITween*> tweens, bool showFlag, bool ingorePreState,
                            bool withoutTween) {
    ToggleToState(TweenList(tweens.begin(), tweens.end()), showFlag, ingorePreState, withoutTween);
}

// True as soon as one enabled tween of the name is under way, its delay included. An empty id
// gives false, in line with ForEachNamed, which ignores it.
bool UITween::GetIsTweening(const std::string& tweenId) {
    if (tweenId.empty()) return false;
    // The list is only read, so dead handles are stepped over here rather than removed.
    for (const Handle<UITween>& h : totalTweenList)
        if (UITween* t = h.get())
            if (t->tweenName == tweenId && t->isTweening) return true;
    return false;
}

// Makes the target behave like the source by copying settings, callback and events. Nothing is
// played, and the components the target has already looked up are not replaced here.
void UITween::PaterConfigureFromPrefabTween(UITween* target, const UITween* source) {
    if (!target || !source) return LogNullItem();
    target->tweenType = source->tweenType;
    target->CopyBodyFrom(*source);
    target->startAlpha = source->startAlpha;
    target->showTargetAlpha = source->showTargetAlpha;
    target->hideAlpha = source->hideAlpha;
    target->hideActive = source->hideActive;
    target->showActive = source->showActive;
    target->OverCallBack = source->OverCallBack;
    target->TweenStartEvent = source->TweenStartEvent;
    target->TweenOverEvent = source->TweenOverEvent;
    // A root that is the source's own object is carried over as the target's own object, so the
    // copy switches itself and not the source. Any other root is shared by both, and no root stays
    // no root.
    engine::GameObject* sourceRoot = source->rootTarget.get();
    if (!sourceRoot) target->rootTarget = nullptr;
    else if (sourceRoot == source->gameObject()) target->rootTarget = target->gameObject();
    else target->rootTarget = sourceRoot;
}

// The list forms capture the present values of several tweens in one call, each into its own
// fields according to its own tweenType; empty handles are skipped.
void UITween::UpdateShowStartValue(const TweenList& list) {
    for (const Handle<UITween>& h : TweenList(list))
        if (UITween* t = h.get()) t->UpdateShowStartValue();
}

void UITween::UpdateTargetValue(const TweenList& list) {
    for (const Handle<UITween>& h : TweenList(list))
        if (UITween* t = h.get()) t->UpdateTargetValue();
}

void UITween::UpdateHideValue(const TweenList& list) {
    for (const Handle<UITween>& h : TweenList(list))
        if (UITween* t = h.get()) t->UpdateHideValue();
}

// Writes colours from the stored gradient positions again, for use after colorGradient or
// currentGradient was changed directly instead of through set_GradientValue.
void UITween::UpdateCurrentGradientColorValue(const TweenList& list) {
    for (const Handle<UITween>& h : TweenList(list))
        if (UITween* t = h.get()) t->UpdateCurrentGradientColorValue();
}

}  // namespace Orvix::Widget
