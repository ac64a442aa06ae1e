#pragma once
// The preview pop-up: shows a fresh capture with a save and a discard button, holding the time
// scale at 0 while it is up. Saving flies the picture into the gallery button and counts it on
// the badge; discarding deletes the file and moves the picture away; with `autoHide` it saves by
// itself after the show time. All its animations run on unscaled time.
//
// Each showing carries a number: an animation that ends after a newer capture opened the
// pop-up again neither closes it nor releases that capture's lock.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tools/screenshot/ScreenshotData.h"

namespace MobileScreenshot {

class MobileScreenshotBrowerButton;
class MobileScreenshotElement;
class MobileScreenshotManager;

class MobileScreenshotAutoShow : public engine::MonoBehaviour {
    PR_TYPE(MobileScreenshotAutoShow, engine::MonoBehaviour)
public:
    bool enableAutoShow = true;
    float autoHideShowDuration = 2;
    float intervalLeft = 0;
    engine::Handle<MobileScreenshotElement> showElement;
    float hideTweenDuration = 0.5f;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    float delayShow = -1;
    bool autoHide = false;
    bool setTimeScale = true;
    engine::Handle<MobileScreenshotBrowerButton> browerButton;
    float maxAnimationLocalScale = 0.25f;
    engine::Handle<engine::RectTransform> animationRoot;
    engine::Handle<engine::RectTransform> animationHidePosition;
    engine::Handle<engine::RectTransform> animationSavePosition;
    engine::Handle<engine::RectTransform> animationSaveInitPosition;
    engine::Vector3 initLocalPosition;
    engine::Vector3 initLocalScale{1, 1, 1};
    std::vector<engine::Handle<engine::GameObject>> buttons;
    engine::Handle<engine::Image> bgMask;
    engine::Color initBgMaskColor;
    engine::Vector3 saveAnimationDurationVector{0.4f, 0.25f, 0.75f};
    engine::Vector3 saveAnimationRotationValueVector{20, -45, -405};
    engine::Ease saveMoveTweenType = engine::Ease::Linear;

    // Opens the preview for the record (at once, or after `delayShow` seconds of real time):
    // false, doing nothing, when the preview is switched off or the record is null or empty.
    bool ShowWithCheck(const ScreenshotRecord& data);
    void SaveCurrentScreenshot();
    void DiscardCurrentScreenshot();
    void Hide(bool withoutTween);
    void BeginSaveAnimation();
    void BeginHideAnimation(bool saveFlag);
    void HideBgAndButtons();
    void EndAnimation(bool addElementFlag);

    // The number of the current showing (raised by every ShowWithCheck that opens).
    int showingNumber() const { return showing_; }
    bool animating() const { return static_cast<bool>(animation_); }

    void Awake() override;
    void Update() override;

private:
    void RememberLayout();
    void RestoreLayout();
    void SetButtonsShown(bool shown);
    // Ends a flight or move of an earlier showing before a new one opens: its picture is
    // counted as it would have been at its end, and the layout comes back.
    void FinishEarlierAnimation();
    MobileScreenshotManager* Manager() const;

    bool remembered_ = false;
    int showing_ = 0;
    engine::TweenHandle animation_;
    bool animationSaves_ = false;
    engine::TweenHandle bgFade_;
    engine::TweenHandle delayedShow_;
};

}  // namespace MobileScreenshot
