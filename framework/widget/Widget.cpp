/*
 * Runs the show and hide sequence of one screen, joining its events, its tweens, the active state
 * of its object and its interactable flag. Show raises its event, activates the object, starts the
 * tweens and then records the widget as active; Hide raises its event, starts the hides and leaves
 * the deactivation to a callback or timer when tweens play. The two share showCount_: a hide
 * remembers its value, and its late deactivation acts if no show has raised it since. Both hold a
 * handle to the widget and test it after calls that can run outside code, because such code may
 * destroy it.
 */
#include "framework/widget/Widget.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/DOVirtual.h"
#include "engine/ui/CanvasGroup.h"

PR_REGISTER(Orvix::Widget::Widget) {
    using T = Orvix::Widget::Widget;
    type.Field("m_id", &T::m_id);
    type.Field("m_isActive", &T::m_isActive);
    type.Field("m_isPool", &T::m_isPool);
    type.Field("m_isDialog", &T::m_isDialog);
    type.Field("m_tween", &T::m_tween);
    type.Field("uiTweenList", &T::uiTweenList);
    type.Field("m_canvasGroup", &T::m_canvasGroup);
    type.Field("OnShow", &T::OnShow);
    type.Field("OnHide", &T::OnHide);
    type.Method("Show", &T::Show);
    type.Method("Hide", &T::Hide);
    type.Method("SetShow", &T::SetShow);
    type.Method("SetHide", &T::SetHide);
    type.Method("Init", &T::Init);
    type.Method("UpdateWidget", &T::UpdateWidget);
    type.Method("DestroyWidget", &T::DestroyWidget);
}

namespace Orvix::Widget {

void Widget::Awake() { UITweens(); }

UITween* Widget::UITweens() {
    if (!m_tween) m_tween = GetComponent<UITween>();
    return m_tween.get();
}

engine::CanvasGroup* Widget::CanvasGroup() {
    if (!m_canvasGroup) m_canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!m_canvasGroup) engine::Log::Info("<color=red>Attach CanvasGroup with Widget GameObject:</color>", this);
    return m_canvasGroup.get();
}

void Widget::Show(bool IsPlayTween) {
    engine::Handle<Widget> self(this);
    OnShow.Invoke();
    if (!self) return;
    // A hide still running must not switch the widget off once it is shown again.
    ++showCount_;
    // The kill stops the timed deactivation, while the count covers the own tween's callback,
    // which stays in place. If a hide remembered 3 and this show made it 4, the late callback
    // finds 4 against 3 and leaves the object on.
    pendingDeactivation_.Kill();
    gameObject()->SetActive(true);
    UITween* own = UITweens();
    if (IsPlayTween) {
        if (own) own->Show();
        if (self) UITween::ShowTween(uiTweenList, true);
    } else {
        if (own) own->SetTarget();
        if (self) UITween::SetTweenTarget(uiTweenList);
    }
    if (!self) return;
    // Set once the tweens have been started, not when they end; OnShow listeners still read the
    // earlier value.
    m_isActive = true;
    if (engine::CanvasGroup* group = CanvasGroup()) group->set_interactable(true);
}

void Widget::Hide(bool IsPlayTween) {
    engine::Handle<Widget> self(this);
    OnHide.Invoke();
    if (!self) return;
    pendingDeactivation_.Kill();
    UITween* own = UITweens();
    // Read after OnHide has run, so a Show made by one of its listeners is already counted and
    // does not cancel this hide.
    const int shownAt = showCount_;
    if (IsPlayTween) {
        if (own) {
            // Assigned before the hide starts, so the callback is in place however soon the hide
            // ends.
            own->OverCallBack = [self, shownAt] {
                if (Widget* w = self.get()) w->DeactivateUnlessShownSince(shownAt);
            };
            own->Hide();
        }
        if (self) UITween::HideTween(uiTweenList, true);
        if (self && !own) {
            // Without an own tween the object goes inactive once the listed hides have played
            // (at once when there are none), so a popped screen never stays on screen.
            float longest = -1;
            for (const auto& h : uiTweenList) {
                const UITween* t = h.get();
                if (!t || t->hideLoopTime < 0) continue;
                // A loop count of 0 is taken as one run. With delay 0.2, time 0.5 and 3 loops the
                // result is 0.2 + 0.5 * 3 = 1.7 seconds; with 0 loops it is 0.7. Tweens with a
                // negative count are passed over above and do not extend the wait.
                longest = std::max(longest, t->hideDelayTime + t->hideTime * std::max(1, t->hideLoopTime));
            }
            // Still -1 when no tween was counted, also when the list holds just negative loop
            // counts.
            if (longest < 0) gameObject()->SetActive(false);
            else
                pendingDeactivation_ = engine::DOVirtual::DelayedCall(
                                           longest,
                                           [self, shownAt] {
                                               if (Widget* w = self.get()) w->DeactivateUnlessShownSince(shownAt);
                                           },
                                           true)
                                           ->SetLink(this);
        }
    } else {
        if (own) own->SetHide();
        if (self) UITween::SetTweenHide(uiTweenList);
        if (self) gameObject()->SetActive(false);
    }
    if (self) m_isActive = false;
}

void Widget::DeactivateUnlessShownSince(int showCount) {
    if (showCount_ == showCount) gameObject()->SetActive(false);
}

void Widget::DestroyWidget() { engine::Destroy(gameObject()); }

}  // namespace Orvix::Widget
