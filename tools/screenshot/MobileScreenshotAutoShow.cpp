/*
 * Takes one capture from opening the preview to releasing the manager's screenshot lock.
 * ShowWithCheck activates the object and loads the record; a button, or the countdown in Update,
 * then starts a movement whose completion calls EndAnimation. That counts a saved picture, closes
 * through Hide(true) and puts the layout back for the next showing. The tween handles and the
 * showing number are shared by all these paths, so a new showing first settles what the previous
 * one left running.
 */
#include "tools/screenshot/MobileScreenshotAutoShow.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/ui/UITweenShortcuts.h"
#include "framework/ports/TimeManager.h"
#include "tools/screenshot/MobileScreenshotBrowerButton.h"
#include "tools/screenshot/MobileScreenshotElement.h"
#include "tools/screenshot/MobileScreenshotManager.h"

using namespace engine;

// The countdown and the remembered layout are not registered, as they are worked out at run time.
PR_REGISTER(MobileScreenshot::MobileScreenshotAutoShow) {
    using A = MobileScreenshot::MobileScreenshotAutoShow;
    type.Field("enableAutoShow", &A::enableAutoShow);
    type.Field("autoHideShowDuration", &A::autoHideShowDuration);
    type.Field("showElement", &A::showElement);
    type.Field("hideTweenDuration", &A::hideTweenDuration);
    type.Field("canvasGroup", &A::canvasGroup);
    type.Field("delayShow", &A::delayShow);
    type.Field("autoHide", &A::autoHide);
    type.Field("setTimeScale", &A::setTimeScale);
    type.Field("browerButton", &A::browerButton);
    type.Field("maxAnimationLocalScale", &A::maxAnimationLocalScale);
    type.Field("animationRoot", &A::animationRoot);
    type.Field("animationHidePosition", &A::animationHidePosition);
    type.Field("animationSavePosition", &A::animationSavePosition);
    type.Field("animationSaveInitPosition", &A::animationSaveInitPosition);
    type.Field("buttons", &A::buttons);
    type.Field("bgMask", &A::bgMask);
    type.Field("saveAnimationDurationVector", &A::saveAnimationDurationVector);
    type.Field("saveAnimationRotationValueVector", &A::saveAnimationRotationValueVector);
    type.Field("saveMoveTweenType", &A::saveMoveTweenType);
    type.Method("SaveCurrentScreenshot", &A::SaveCurrentScreenshot);
    type.Method("DiscardCurrentScreenshot", &A::DiscardCurrentScreenshot);
}

namespace MobileScreenshot {

namespace {
// Measured on the unscaled rect, so a running scale tween does not affect it. A null rect gives 0,
// which BeginSaveAnimation checks before dividing.
float Diagonal(const RectTransform* rect) {
    if (!rect) return 0;
    const Vector2 size = rect->rect().size();
    return std::sqrt(size.x * size.x + size.y * size.y);
}
}  // namespace

// The manager this pop-up belongs to, else the live one; closing never makes a new manager.
MobileScreenshotManager* MobileScreenshotAutoShow::Manager() const {
    if (auto* m = GetComponentInParent<MobileScreenshotManager>()) return m;
    return MobileScreenshotManager::Live();
}

void MobileScreenshotAutoShow::Awake() { RememberLayout(); }

void MobileScreenshotAutoShow::RememberLayout() {
    // Both Awake and ShowWithCheck come here, and the first call wins. Reading the layout again
    // later could record a picture in mid-flight as its resting place.
    if (remembered_) return;
    remembered_ = true;
    if (RectTransform* root = animationRoot.get()) {
        initLocalPosition = root->localPosition();
        initLocalScale = root->localScale();
        // A self-closing preview rests at its parent's origin, whatever position was set up for
        // it.
        if (autoHide) {
            initLocalPosition = Vector3(0, 0, 0);
            root->set_localPosition(initLocalPosition);
        }
    }
    if (Image* bg = bgMask.get()) initBgMaskColor = bg->color();
}

void MobileScreenshotAutoShow::RestoreLayout() {
    if (Image* bg = bgMask.get()) bg->set_color(initBgMaskColor);
    if (RectTransform* root = animationRoot.get()) {
        root->set_localPosition(initLocalPosition);
        root->set_localScale(initLocalScale);
        // The save turns add up to 20 - 45 - 405 = -430 degrees by default, not a whole number of
        // turns, so the rotation has to be reset explicitly.
        root->set_localRotation(Quaternion::identity());
    }
}

void MobileScreenshotAutoShow::SetButtonsShown(bool shown) {
    for (auto& b : buttons)
        if (GameObject* go = b.get()) go->SetActive(shown);
}

void MobileScreenshotAutoShow::FinishEarlierAnimation() {
    if (!animation_ && !bgFade_) return;
    // Read before the kill empties the handle. The killed animation no longer reaches its
    // completion callback, so the count it owed is added here.
    const bool counted = animation_ && animationSaves_;
    animation_.Kill();
    bgFade_.Kill();
    if (counted) MobileScreenshotBrowerButton::AddElementCount(1);
    RestoreLayout();
    SetButtonsShown(true);
}

bool MobileScreenshotAutoShow::ShowWithCheck(const ScreenshotRecord& data) {
    if (!browerButton) browerButton = MobileScreenshotBrowerButton::Instance();
    if (!enableAutoShow || ScreenshotData::IsNullOrEmpty(data)) return false;
    RememberLayout();
    FinishEarlierAnimation();
    // A delayed opening still waiting belongs to the previous record; the number captured below
    // guards against it as well.
    delayedShow_.Kill();
    ++showing_;
    const int showing = showing_;
    if (delayShow > 0) {
        delayedShow_ = DOVirtual::DelayedCall(delayShow, [this, showing] {
            if (showing == showing_) gameObject()->SetActive(true);
        }, true)->SetTarget(this);
    } else {
        gameObject()->SetActive(true);
    }
    // Hide(true) leaves the alpha at 0, so without this a second showing would be invisible.
    if (CanvasGroup* group = canvasGroup.get()) group->set_alpha(1);
    if (MobileScreenshotElement* element = showElement.get()) element->Load(data);
    intervalLeft = autoHideShowDuration;
    if (autoHide) {
        // With the default of 2 the picture stays for 4 seconds before it saves itself, and there
        // are no buttons to press meanwhile.
        intervalLeft = autoHideShowDuration * 2;
        SetButtonsShown(false);
    }
    return true;
}

void MobileScreenshotAutoShow::Update() {
    // Written on every update, so a time scale set elsewhere does not last while the preview is
    // up.
    if (setTimeScale) TimeManager::set_scale(0);
    if (!autoHide) return;
    if (intervalLeft > 0) {
        intervalLeft -= Time::unscaledDeltaTime();
        // Starts the save flight. From the next update on, the fade below runs alongside it.
        if (intervalLeft <= 0) Hide(false);
        return;
    }
    CanvasGroup* group = canvasGroup.get();
    if (!group) {
        Hide(true);
        return;
    }
    if (group->alpha() > 0) {
        // The step is capped at 0.02 s, so a long frame cannot end the fade in one jump: by
        // default alpha drops by at most 0.04 per frame. The fade usually ends before the 1.35 s
        // flight, so the preview closes first and the flight's end still counts the picture.
        group->set_alpha(group->alpha() - std::clamp(Time::unscaledDeltaTime(), 0.0f, 0.02f) / hideTweenDuration);
        if (group->alpha() <= 0) Hide(true);
    }
}

void MobileScreenshotAutoShow::SaveCurrentScreenshot() {
    BeginSaveAnimation();
    HideBgAndButtons();
}

void MobileScreenshotAutoShow::BeginSaveAnimation() {
    RectTransform* root = animationRoot.get();
    if (!root) {
        EndAnimation(true);
        return;
    }
    // In d, x is the length of the first shrink, z that of the flight and y that of the flight's
    // first turn. r holds the angles of the three turns in order.
    const Vector3 d = saveAnimationDurationVector, r = saveAnimationRotationValueVector;
    float endScale = maxAnimationLocalScale;
    Vector3 target(0, 0, 0);
    MobileScreenshotBrowerButton* button = browerButton.get();
    if (button && button->gameObject()->activeInHierarchy()) {
        const float rootDiagonal = Diagonal(root);
        // Shrinks the picture to twice the button's diagonal: 100 against 1000 gives a scale of
        // 0.2. The clamp below needs maxAnimationLocalScale to be at least 0.01, since std::clamp
        // requires ordered bounds.
        endScale = rootDiagonal > 0 ? 2 * Diagonal(button->rootTransform.get()) / rootDiagonal : maxAnimationLocalScale;
        endScale = std::clamp(endScale, 0.01f, maxAnimationLocalScale);
        target = button->transform()->position();
    } else if (RectTransform* save = animationSavePosition.get()) {
        target = save->position();
    }
    const Vector3 initTarget = animationSaveInitPosition ? animationSaveInitPosition->position() : root->position();
    const int showing = showing_;
    // Leaves a pause of 0.2 s between the phases. With the defaults the shrink runs from 0 to 0.4
    // and the flight from 0.6 to 1.35.
    const float second = d.x + 0.2f;
    Sequence* s = DOTween::Sequence();
    s->Insert(0, DOScale(root, endScale, d.x));
    s->Insert(0, DOLocalRotate(root, Vector3(0, 0, r.x), d.x, RotateMode::LocalAxisAdd));
    s->Insert(0, DOMove(root, initTarget, d.x));
    s->Insert(second, DOMove(root, target, d.z)->SetEase(saveMoveTweenType));
    s->Insert(second, DOScale(root, endScale / 8, d.z)->SetEase(saveMoveTweenType));
    s->Insert(second, DOLocalRotate(root, Vector3(0, 0, r.y), d.y, RotateMode::LocalAxisAdd)->SetEase(saveMoveTweenType));
    // The second turn fills the rest of the flight, by default from 0.85 to 1.35, so d.z must not
    // be less than d.y.
    s->Insert(second + d.y, DOLocalRotate(root, Vector3(0, 0, r.z), d.z - d.y, RotateMode::LocalAxisAdd)
                                ->SetEase(saveMoveTweenType));
    s->SetUpdate(true)->SetTarget(this)->OnComplete([this, showing] {
        // Cleared first, so the finished flight is not taken for a running one and counted again
        // by the next showing.
        animation_.Reset();
        if (showing == showing_) EndAnimation(true);
        else MobileScreenshotBrowerButton::AddElementCount(1);
    });
    animation_ = s;
    // Tells FinishEarlierAnimation that this animation still owes a count if it is cut short.
    animationSaves_ = true;
}

void MobileScreenshotAutoShow::DiscardCurrentScreenshot() {
    if (MobileScreenshotElement* element = showElement.get())
        if (element->data && !element->data->path.empty()) {
            // With an error code, remove does not throw. It returns false without an error when
            // the file is absent, so both cases are logged, and the preview closes either way.
            std::error_code ec;
            if (!std::filesystem::remove(element->data->path, ec) || ec)
                Log::Error("Discard Screenshot Error : " + (ec ? ec.message() : std::string("no such file")) + ": " +
                           element->data->path);
        }
    BeginHideAnimation(false);
    HideBgAndButtons();
}

void MobileScreenshotAutoShow::BeginHideAnimation(bool saveFlag) {
    RectTransform* root = animationRoot.get();
    if (!root || !animationHidePosition) {
        EndAnimation(saveFlag);
        return;
    }
    const int showing = showing_;
    Tween* move = DOMove(root, animationHidePosition->position(), autoHideShowDuration * 0.5f);
    move->SetUpdate(true)->SetTarget(this)->OnComplete([this, showing, saveFlag] {
        animation_.Reset();
        if (showing == showing_) EndAnimation(saveFlag);
        else if (saveFlag) MobileScreenshotBrowerButton::AddElementCount(1);
    });
    animation_ = move;
    animationSaves_ = saveFlag;
}

void MobileScreenshotAutoShow::HideBgAndButtons() {
    if (Image* bg = bgMask.get()) {
        // Stops an earlier fade so that two do not write the same colour.
        bgFade_.Kill();
        bgFade_ = DOFade(bg, 0, autoHideShowDuration * 0.25f)->SetUpdate(true)->SetTarget(this);
    }
    SetButtonsShown(false);
}

void MobileScreenshotAutoShow::EndAnimation(bool addElementFlag) {
    Log::Info("EndShowAnimation");
    if (addElementFlag) MobileScreenshotBrowerButton::AddElementCount(1);
    // Closed before the layout is restored, so the picture is not seen jumping back. The fade is
    // killed before the restore too, or it would go on changing the mask's colour.
    Hide(true);
    SetButtonsShown(true);
    bgFade_.Kill();
    RestoreLayout();
}

void MobileScreenshotAutoShow::Hide(bool withoutTween) {
    if (!withoutTween) {
        if (autoHide) BeginSaveAnimation();
        else intervalLeft = -1;
        return;
    }
    // Read before the object is switched off, as it decides below whether this call releases the
    // lock.
    const bool wasUp = gameObject()->activeSelf();
    if (CanvasGroup* group = canvasGroup.get()) group->set_alpha(0);
    gameObject()->SetActive(false);
    // Goes back to 1, not to the scale that applied before the preview opened.
    if (setTimeScale) TimeManager::set_scale(1);
    // Closing twice (the fade, then the flight's end) releases the lock once.
    if (wasUp)
        if (MobileScreenshotManager* m = Manager()) m->UnlockScreenshotProcess();
}

}  // namespace MobileScreenshot
