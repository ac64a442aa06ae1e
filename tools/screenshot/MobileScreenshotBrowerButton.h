#pragma once
// The gallery button: opens the gallery and carries a badge with the number of new pictures,
// kept in the preference store under "MobileScreenshotBrowerButton_ElementCount". The live
// button is the last one that became active; the count is refreshed on it with animation.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/Single.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace MobileScreenshot {

class MobileScreenshotBrowerButton : public engine::MonoBehaviour {
    PR_TYPE(MobileScreenshotBrowerButton, engine::MonoBehaviour)
public:
    static constexpr const char* kCountKey = "MobileScreenshotBrowerButton_ElementCount";

    static int elementCount;
    engine::Handle<engine::Transform> dotFlag;
    engine::Handle<engine::Text> targetElementCountText;
    engine::Handle<engine::RectTransform> rootTransform;

    static MobileScreenshotBrowerButton* Instance();
    static int GetElementCount();
    static void SetElementCount(int count);
    // Stores the count (never below 0) at once and refreshes the live button with animation.
    static void FreshElementCount(int count);
    static void AddElementCount(int count) { FreshElementCount(elementCount + count); }
    static void ClearElementCount() { FreshElementCount(0); }
    // Refreshes this button's text and badge.
    void FreshElementCount(bool withoutTween);
    void ShowScreenshotBrowser();
    void ShowScreenshotBrowserWithIndex();

    void OnEnable() override;
    void OnDestroy() override;

private:
    bool started_ = false;
    engine::TweenHandle badgeTween_;
    static engine::Single<MobileScreenshotBrowerButton> instance_;
};

}  // namespace MobileScreenshot
