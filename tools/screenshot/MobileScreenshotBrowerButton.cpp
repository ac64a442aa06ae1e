/*
 * Keeps the number of new pictures in a static field and in the preference store, and draws it as
 * a badge. Changes pass through the static FreshElementCount, which clamps and stores the number
 * before the live button redraws. On its first activation a button loads the stored number and
 * draws it without animation.
 */
#include "tools/screenshot/MobileScreenshotBrowerButton.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/ui/Button.h"
#include "tools/screenshot/MobileScreenshotManager.h"

using namespace engine;

PR_REGISTER(MobileScreenshot::MobileScreenshotBrowerButton) {
    using B = MobileScreenshot::MobileScreenshotBrowerButton;
    type.Field("dotFlag", &B::dotFlag);
    type.Field("targetElementCountText", &B::targetElementCountText);
    type.Field("rootTransform", &B::rootTransform);
    type.Method("ShowScreenshotBrowser", &B::ShowScreenshotBrowser);
    type.Method("ShowScreenshotBrowserWithIndex", &B::ShowScreenshotBrowserWithIndex);
}

namespace MobileScreenshot {

int MobileScreenshotBrowerButton::elementCount = 0;
Single<MobileScreenshotBrowerButton> MobileScreenshotBrowerButton::instance_;

MobileScreenshotBrowerButton* MobileScreenshotBrowerButton::Instance() {
    return instance_.live();
}

int MobileScreenshotBrowerButton::GetElementCount() { return PlayerPrefs::GetInt(kCountKey, 0); }
void MobileScreenshotBrowerButton::SetElementCount(int count) { PlayerPrefs::SetInt(kCountKey, count); }

void MobileScreenshotBrowerButton::OnEnable() {
    // Enabling the button again stops here, so it neither adds a second click listener nor takes
    // over as the live button.
    if (started_) return;
    started_ = true;
    instance_ = this;
    // Stays null if the transform is of another type; the save flight then treats the button's
    // size as 0.
    if (!rootTransform) rootTransform = dynamic_cast<RectTransform*>(transform());
    if (auto* button = GetComponent<Button>())
        button->onClick().AddListener(this, [this] { ShowScreenshotBrowser(); });
    elementCount = GetElementCount();
    FreshElementCount(true);
}

void MobileScreenshotBrowerButton::OnDestroy() {
    // A button that has since been replaced must not clear its successor.
    if (instance_.get() == this) instance_ = nullptr;
}

void MobileScreenshotBrowerButton::FreshElementCount(int count) {
    count = std::max(count, 0);
    elementCount = count;
    SetElementCount(count);
    // The bool argument selects the drawing overload. An int here would call this function again
    // without end.
    if (MobileScreenshotBrowerButton* live = Instance()) live->FreshElementCount(false);
}

void MobileScreenshotBrowerButton::FreshElementCount(bool withoutTween) {
    if (Text* text = targetElementCountText.get()) text->set_text(std::to_string(elementCount));
    Transform* dot = dotFlag.get();
    if (!dot) return;
    // An earlier badge tween would otherwise fight the new scale.
    badgeTween_.Kill();
    if (elementCount <= 0) {
        if (withoutTween) dot->set_localScale(Vector3(0, 0, 0));
        else badgeTween_ = DOScale(dot, 0.0f, 0.2f)->SetUpdate(true);
        return;
    }
    if (withoutTween) {
        dot->set_localScale(Vector3(1, 1, 1));
        return;
    }
    // At full size, as when the count goes from 1 to 2, the badge swells to 1.2 and back in 0.4 s.
    // From any other scale, such as 0 for the first picture, it grows to 1 with a slight
    // overshoot. The tolerance absorbs float error.
    const Vector3 d = dot->localScale() - Vector3(1, 1, 1);
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f)
        badgeTween_ = DOScale(dot, 1.2f, 0.2f)->SetLoops(2, LoopType::Yoyo)->SetUpdate(true);
    else
        badgeTween_ = DOScale(dot, 1.0f, 0.5f)->SetEase(Ease::OutBack)->SetUpdate(true);
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowser() {
    if (MobileScreenshotManager* m = MobileScreenshotManager::Instance()) m->Show(0);
}

void MobileScreenshotBrowerButton::ShowScreenshotBrowserWithIndex() {
    const int index = elementCount;  // read before the opening resets it
    if (MobileScreenshotManager* m = MobileScreenshotManager::Instance()) m->Show(index);
}

}  // namespace MobileScreenshot
