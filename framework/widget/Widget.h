#pragma once
// A screen of the widget stack: the component on the root object of a panel (the shop, the
// settings, the daily bonus...). The stack builds it from its template, then shows and hides it:
//
//   widget->Show(true);   // activate, play the own tween's show and every listed tween's show
//   widget->Hide(true);   // play the hides; the object goes inactive when the own tween ends
//   widget->Hide(false);  // snap hidden and deactivate at once
//
// The own tween is the Orvix::Widget::UITween on the widget's own object; `uiTweenList` holds
// further tweens played with it. Every widget object carries a canvas group whose interactable
// flag the stack sets. Screens derive from Widget and replace the creation hook (Awake); the own
// tween is still found on first use.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIEvent.h"
#include "framework/widget/IWidget.h"
#include "framework/widget/OrvixUITween.h"
#include "framework/widget/WidgetName.h"

namespace engine {
class CanvasGroup;
}

namespace Orvix::Widget {

// Raised first thing in every Show / Hide; listeners added in code or bound in the template.
using WidgetEvent = engine::UIEvent<>;

class Widget : public engine::MonoBehaviour, public IWidget {
    PR_TYPE(Widget, engine::MonoBehaviour)
public:
    WidgetName m_id = WidgetName::None;
    bool m_isActive = false;
    bool m_isPool = false;
    bool m_isDialog = false;
    engine::Handle<UITween> m_tween;
    UITween::TweenList uiTweenList;
    engine::Handle<engine::CanvasGroup> m_canvasGroup;
    WidgetEvent OnShow;
    WidgetEvent OnHide;

    WidgetName Id() const override { return m_id; }
    void set_Id(WidgetName id) override { m_id = id; }
    bool IsActive() const override { return m_isActive; }
    void set_IsActive(bool active) override { m_isActive = active; }
    bool IsPoolOnLoad() const override { return m_isPool; }
    void set_IsPoolOnLoad(bool pooled) override { m_isPool = pooled; }
    bool IsDialogWidget() const { return m_isDialog; }
    void set_IsDialogWidget(bool dialog) { m_isDialog = dialog; }

    // The own tween, looked up on the widget's object while unset and kept once found.
    UITween* UITweens();
    void set_UITweens(UITween* tween) { m_tween = tween; }
    // The canvas group on the widget's object, kept once found; nullptr (and a log line) when
    // the object has none.
    engine::CanvasGroup* CanvasGroup();

    // Not overridable: the stack relies on exactly these steps.
    void Show(bool IsPlayTween) final;
    void Hide(bool IsPlayTween) final;
    void SetShow() { Show(false); }
    void SetHide() { Hide(false); }

    void Init() override {}
    void UpdateWidget() override {}
    // Destroys the widget's scene object (at the end of the frame).
    void DestroyWidget() override;

    // The creation hook: finds the own tween.
    void Awake() override;

private:
    // Deactivates the object unless the widget was shown again since `showCount` was read.
    void DeactivateUnlessShownSince(int showCount);

    // Counts the shows, so a hide's deferred deactivation can tell it has been overtaken.
    int showCount_ = 0;
    engine::TweenHandle pendingDeactivation_;
};

}  // namespace Orvix::Widget
