/*
 * Staggers show or hide requests over groups of tweens. One StartTweens overload walks the groups
 * and works out their start times; the other issues a group's request at once or through a delayed
 * call. A show first snaps the groups to their start pose, while a hide first settles its group
 * order. The overloads taking a delay only record a pending request, which Update counts down
 * before running the same staging.
 */
#include "framework/widget/UITweenList.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/DOVirtual.h"

namespace Orvix::Widget {

PR_REGISTER(Orvix::Widget::UITweenList) {
    type.Field("isAutoPlay", &UITweenList::isAutoPlay);
    type.Field("ignoreInactiveItemDelay", &UITweenList::ignoreInactiveItemDelay);
    type.Field("ignoreTimeScale", &UITweenList::ignoreTimeScale);
    type.Field("showInterval", &UITweenList::showInterval);
    type.Field("hideInterval", &UITweenList::hideInterval);
    type.Field("hideElemntWithReverOrder", &UITweenList::hideElemntWithReverOrder);
    type.Field("elementList", &UITweenList::elementList);
    type.Field("elementHideList", &UITweenList::elementHideList);
    type.Field("delayToShow", &UITweenList::delayToShow);
    type.Field("delayToHide", &UITweenList::delayToHide);
    type.Field("delayLeft", &UITweenList::delayLeft);

    type.Method("StartShowTweens", &UITweenList::StartShowTweens);
    type.Method("StartHideTweens", &UITweenList::StartHideTweens);
    // The cast picks the overload that takes a delay; the immediate one is reached through
    // StartShowTweens.
    type.Method("ShowTweens", static_cast<void (UITweenList::*)(float)>(&UITweenList::ShowTweens));
    type.Method("HideTweens", static_cast<void (UITweenList::*)(float)>(&UITweenList::HideTweens));
    type.Method("SetTweensInitShow", &UITweenList::SetTweensInitShow);
    type.Method("SetTweenInitHide", &UITweenList::SetTweenInitHide);
}

// Null handles are passed over, so an empty group counts as inactive.
bool UITweenList::TweenElement::CheckIfActiveItems() const {
    for (const auto& h : items)
        if (UITween* t = h.get())
            if (t->gameObject()->activeSelf() && t->gameObject()->activeInHierarchy()) return true;
    return false;
}

float UITweenList::StartTweens(TweenEventMethod eventMethod, const std::vector<TweenElement>& elementList,
                               float interval, bool ignoreInactiveItemDelay, bool ignoreTimeScale) {
    // A copy: playing a group runs activation callbacks that may edit the component's lists.
    const std::vector<TweenElement> groups = elementList;
    // A negative interval counts as 0; the groups' own delays are not clamped.
    const float step = interval > 0 ? interval : 0;
    int started = 0;
    float sum = 0;
    for (const TweenElement& group : groups) {
        // A skipped group gets no request and adds neither its delay nor an interval, so later
        // groups move up.
        if (ignoreInactiveItemDelay && !group.CheckIfActiveItems()) continue;
        sum += group.delayTime;
        // With interval 0.3 and group delays 0, 0.1 and 0, the groups start at 0, 0.4 and 0.7
        // seconds.
        StartTweens(eventMethod, group.items, step * started + sum, ignoreTimeScale);
        ++started;
    }
    // Counts one interval past the last start, 1.0 in that example, and leaves out the tweens' own
    // durations.
    return sum + step * started;
}

void UITweenList::StartTweens(TweenEventMethod eventMethod, const UITween::TweenList& items, float delay,
                              bool ignoreTimeScale) {
    if (!eventMethod) return;
    if (delay <= 0) {
        eventMethod(items, true);
        return;
    }
    // The group's handles travel with the call: tweens destroyed meanwhile are skipped.
    engine::DOVirtual::DelayedCall(
        delay, [eventMethod, items] { eventMethod(items, true); }, ignoreTimeScale);
}

void UITweenList::SetTweenState(TweenStateMethod eventMethod, const std::vector<TweenElement>& elementList) {
    if (!eventMethod) return;
    const std::vector<TweenElement> groups = elementList;
    for (const TweenElement& group : groups) eventMethod(group.items);
}

float UITweenList::ShowTweens() {
    // The snap may destroy this component, so the handle is tested before any member is read
    // again.
    engine::Handle<UITweenList> self(this);
    SetTweensInitShow();
    if (!self) return 0;
    // The activity test of each group runs after that snap.
    return StartTweens(&UITween::ShowTween, elementList, showInterval, ignoreInactiveItemDelay, ignoreTimeScale);
}

float UITweenList::HideTweens() {
    PrepareHideOrder();
    return StartTweens(&UITween::HideTween, elementHideList, hideInterval, ignoreInactiveItemDelay, ignoreTimeScale);
}

// A delay of 0 or less fires at the next Update.
void UITweenList::ShowTweens(float delay) {
    delayToShow = true;
    delayToHide = false;
    delayLeft = delay;
}

void UITweenList::HideTweens(float delay) {
    delayToHide = true;
    delayToShow = false;
    delayLeft = delay;
}

void UITweenList::SetTweensInitShow() { SetTweenState(&UITween::SetTweenShow, elementList); }

// Snaps to the shown pose, from which a hide sets out, not to the hidden one.
void UITweenList::SetTweenInitHide() {
    PrepareHideOrder();
    SetTweenState(&UITween::SetTweenTarget, elementHideList);
}

// With the reverse flag on, each call overwrites `elementHideList`; with it off, that list is
// played as it stands. Groups keep their own delays when reversed: A (0) and B (0.1) at interval
// 0.3 hide as B at 0.1, then A at 0.4.
void UITweenList::PrepareHideOrder() {
    if (!hideElemntWithReverOrder) return;
    elementHideList.assign(elementList.rbegin(), elementList.rend());
}

void UITweenList::Start() {
    if (isAutoPlay) ShowTweens();
}

void UITweenList::Update() {
    if (!delayToShow && !delayToHide) return;
    // Always real time, whatever ignoreTimeScale says.
    delayLeft -= engine::Time::unscaledDeltaTime();
    if (delayLeft > 0) return;
    delayLeft = -1;
    if (delayToShow) {
        // Cleared before the call, so a delayed request made by a callback during the staging is
        // not wiped.
        delayToShow = false;
        ShowTweens();
    } else if (delayToHide) {
        delayToHide = false;
        HideTweens();
    }
}

}  // namespace Orvix::Widget

void engine::FieldCodec<Orvix::Widget::UITweenList::TweenElement>::Read(
    const nlohmann::json& j, Orvix::Widget::UITweenList::TweenElement& out, FieldReadContext& ctx) {
    // A value of the wrong shape leaves the group as it was, and a missing key likewise keeps its
    // current value.
    if (!j.is_object()) {
        ctx.Warn("expected a tween group {\"delayTime\": s, \"items\": [...]}, got " + j.dump());
        return;
    }
    if (auto it = j.find("delayTime"); it != j.end()) FieldCodec<float>::Read(*it, out.delayTime, ctx);
    if (auto it = j.find("items"); it != j.end())
        FieldCodec<Orvix::Widget::UITween::TweenList>::Read(*it, out.items, ctx);
}

nlohmann::json engine::FieldCodec<Orvix::Widget::UITweenList::TweenElement>::Write(
    const Orvix::Widget::UITweenList::TweenElement& v, FieldWriteContext& ctx) {
    return {{"delayTime", FieldCodec<float>::Write(v.delayTime, ctx)},
            {"items", FieldCodec<Orvix::Widget::UITween::TweenList>::Write(v.items, ctx)}};
}
