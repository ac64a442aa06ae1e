/*
 * Runs queued callbacks at the dark middle of a screen flash. PlayBlack obtains the instance, and
 * Play queues the callback, starts the tween and schedules two delayed calls: RunPending at half
 * time and the end of the flash at full time. The instance and its tween are static and set by
 * Register, while the queue and the count of running flashes belong to the instance.
 */
#include "framework/shell/BlackScreen.h"

#include <exception>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ports/LongLivedComponent.h"

using namespace engine;

PR_REGISTER(BlackScreen) {
    type.Field("blackimage", &BlackScreen::blackimage);
}

Handle<UITween> BlackScreen::blackanim;
Single<BlackScreen> BlackScreen::instance_;

namespace {

// Sorting order of the flash made in code: above the scene's canvases, below the scene fades.
constexpr int kFlashSortingOrder = 30000;

BlackScreen* MakeInCode() {
    RectTransform* root = RectTransform::Create("BlackScreen");
    root->gameObject()->AddComponent<Canvas>()->set_sortingOrder(kFlashSortingOrder);
    RectTransform* rect = RectTransform::Create("Black", root);
    rect->SetLayoutValues(Vector2(0, 0), Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
    GameObject* go = rect->gameObject();
    auto* image = go->AddComponent<Image>();
    image->set_color(Color(0, 0, 0, 0));
    image->set_enabled(false);
    auto* tween = go->AddComponent<UITween>();
    tween->tweenType = UITween::UITweenType::uiColor;
    tween->tweenName = "BlackScreen";
    tween->showStartColor = Color(0, 0, 0, 0);
    tween->showTargetColor = Color(0, 0, 0, 1);
    tween->hideColor = Color(0, 0, 0, 0);
    // Dark at the middle of the show, clear again at its end.
    tween->useShowAnmation = true;
    // Alpha peaks at 0.5 of the show, which must agree with the half-time call in Play: a flash of
    // 0.6 s is darkest at 0.3 s, when RunPending is due.
    tween->showAnimationCurve = AnimationCurve({Keyframe(0, 0, 0, 4), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 0, -4, 0)});
    tween->ignoreTimeScale = false;
    auto* black = go->AddComponent<BlackScreen>();
    black->blackimage = image;
    Log::Info("BlackScreen: the scene has none; a plain black flash was made");
    return black;
}

}  // namespace

BlackScreen* BlackScreen::UnSafeInstance() {
    return instance_.live();
}

BlackScreen* BlackScreen::GetOrCreate() {
    if (BlackScreen* b = UnSafeInstance()) return b;
    // A component placed in the scene may not have started yet, so it is looked for before one is
    // made. Registering it here gives Play its image and tween without waiting for Start.
    for (BlackScreen* b : FindObjectsOfType<BlackScreen>())
        if (ports::IsLive(b)) {
            b->Register();
            return b;
        }
    BlackScreen* made = MakeInCode();
    made->Register();
    return made;
}

void BlackScreen::PlayBlack(Callback callback, float time, const Object* owner) {
    GetOrCreate()->Play(std::move(callback), time, owner);
}

void BlackScreen::Start() {
    Register();
    // GetOrCreate can hand out this object before its Start, so a flash may already be running and
    // needs its image on.
    if (activeFlashes_ == 0)
        if (Image* image = blackimage.get()) image->set_enabled(false);
}

void BlackScreen::Register() {
    if (!blackimage) blackimage = GetComponent<Image>();
    if (auto* tween = gameObject()->GetComponentInChildren<UITween>(true)) blackanim = tween;
    instance_ = this;
}

void BlackScreen::OnDestroy() {
    // Another component may have registered since, and its registration must survive this one's
    // end.
    if (instance_.get() == this) instance_ = nullptr;
}

void BlackScreen::Play(Callback callback, float time, const Object* owner) {
    if (time < 0) time = 0;
    // hasOwner is stored apart because an empty handle alone cannot tell a callback without an
    // owner from one whose owner was destroyed.
    if (callback) playblackevent.push_back({std::move(callback), Handle<Object>(const_cast<Object*>(owner)), owner != nullptr});
    if (Image* image = blackimage.get()) image->set_enabled(true);
    if (UITween* tween = blackanim.get()) {
        tween->showTime = time;
        tween->Show();
    }
    // With two overlapping flashes the count is 2; the first end lowers it to 1 and leaves the
    // image on, the second reaches 0 and hides it.
    ++activeFlashes_;
    Scheduler::Get().DelayedCall(this, time * 0.5f, [this] { RunPending(); });
    Scheduler::Get().DelayedCall(this, time, [this] {
        // A later flash that still runs keeps the image on.
        if (--activeFlashes_ > 0) return;
        activeFlashes_ = 0;
        if (Image* image = blackimage.get()) image->set_enabled(false);
    });
}

void BlackScreen::RunPending() {
    // The queue is emptied before the callbacks run, so one that calls PlayBlack queues for a
    // later half-time point instead of changing the list being walked.
    std::vector<Pending> due = std::move(playblackevent);
    playblackevent.clear();
    for (Pending& p : due) {
        if (p.hasOwner && !p.owner) continue;
        // A callback that throws a standard exception is logged, and the ones after it still run.
        try {
            p.fn();
        } catch (const std::exception& e) {
            Log::Exception(std::string("BlackScreen callback failed: ") + e.what(), gameObject());
        }
    }
}
