#pragma once
// Plays groups of widget tweens one group after another, so the items of a panel fly in (or
// out) one by one. Group n starts n intervals after the first plus the delays of the groups so
// far; a hide plays the groups in reverse order unless told otherwise. Driven by interface
// events bound to its operations, or it shows itself before its first frame (isAutoPlay).
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/MonoBehaviour.h"
#include "framework/widget/OrvixUITween.h"

namespace Orvix::Widget {

class UITweenList : public engine::MonoBehaviour {
    PR_TYPE(UITweenList, engine::MonoBehaviour)
public:
    // One group: tweens played together, `delayTime` extra seconds after the previous group
    // (which also shifts every later group).
    struct TweenElement {
        float delayTime = 0;
        UITween::TweenList items;
        // One of the tweens is present and its object is active, itself and in the hierarchy.
        bool CheckIfActiveItems() const;
    };
    // The request made for a group: UITween::ShowTween / HideTween over a list of tweens.
    using TweenEventMethod = void (*)(const UITween::TweenList& list, bool ingorePreState);
    // The snap made for a group: UITween::SetTweenShow / SetTweenTarget over a list of tweens.
    using TweenStateMethod = void (*)(const UITween::TweenList& list);

    bool isAutoPlay = false;
    bool ignoreInactiveItemDelay = true;
    bool ignoreTimeScale = true;
    float showInterval = 0.3f;
    float hideInterval = 0.3f;
    bool hideElemntWithReverOrder = true;
    std::vector<TweenElement> elementList;
    std::vector<TweenElement> elementHideList;
    bool delayToShow = false;
    bool delayToHide = false;
    float delayLeft = -1;

    // Snaps every group to its show start pose, then stages the shows; returns the staging's
    // length in seconds.
    float ShowTweens();
    // Prepares the hide order, then stages the hides; returns the staging's length.
    float HideTweens();
    void StartShowTweens() { ShowTweens(); }
    void StartHideTweens() { HideTweens(); }
    // The staged show / hide after `delay` seconds of real time (never within this call).
    // A new request replaces a pending one.
    void ShowTweens(float delay);
    void HideTweens(float delay);
    void SetTweensInitShow();
    void SetTweenInitHide();

    // Plays each group at its start; returns the length of the staging.
    static float StartTweens(TweenEventMethod eventMethod, const std::vector<TweenElement>& elementList,
                             float interval, bool ignoreInactiveItemDelay, bool ignoreTimeScale);
    // One group, at once when delay <= 0, else after `delay` seconds.
    static void StartTweens(TweenEventMethod eventMethod, const UITween::TweenList& items, float delay,
                            bool ignoreTimeScale);
    static void SetTweenState(TweenStateMethod eventMethod, const std::vector<TweenElement>& elementList);

    void Start() override;
    void Update() override;

private:
    void PrepareHideOrder();
};

}  // namespace Orvix::Widget

// Template form of a group: {"delayTime": 0.1, "items": [{"ref": "Panel/Item1", "component":
// "Orvix.Widget.UITween"}, ...]}.
template <>
struct engine::FieldCodec<Orvix::Widget::UITweenList::TweenElement> {
    static void Read(const nlohmann::json& j, Orvix::Widget::UITweenList::TweenElement& out, FieldReadContext& ctx);
    static nlohmann::json Write(const Orvix::Widget::UITweenList::TweenElement& v, FieldWriteContext& ctx);
};
