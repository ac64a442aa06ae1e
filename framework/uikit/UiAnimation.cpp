/*
 * Steps an image through a list of sprites. Starting sets doPlay and shows a frame through Play;
 * after that Update gathers time and calls Play with the next index. Play is the one place that
 * decides between showing a frame, starting another pass and stopping, and it calls the frame's
 * listeners after the sprite has changed. StopPlay ends the run and calls finishAction, which may
 * start a new one. Sprite order, frame listeners and delayed messages are managed alongside.
 */
#include "framework/uikit/UiAnimation.h"

#include <algorithm>
#include <exception>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/ExtensityMethod.h"
#include "framework/ports/TimeManager.h"

using namespace engine;

PR_REGISTER(UiAnimation) {
    type.Field("movieName", &UiAnimation::movieName);
    type.Field("lSprites", &UiAnimation::lSprites);
    type.Field("fSep", &UiAnimation::fSep);
    type.Field("aotoPlay", &UiAnimation::aotoPlay);
    type.Field("loop", &UiAnimation::loop);
    type.Field("_loop", &UiAnimation::_loop);
    type.Field("doPlay", &UiAnimation::doPlay);
    type.Field("hideWhenStop", &UiAnimation::hideWhenStop);
    type.Field("_shower", &UiAnimation::_shower);
    type.Field("curFrame", &UiAnimation::curFrame);
    type.Field("fDelta", &UiAnimation::fDelta);
    type.Field("oldTimeScale", &UiAnimation::oldTimeScale);
    type.Field("_particleSystem", &UiAnimation::_particleSystem);
    type.Method("StartPlay", &UiAnimation::StartPlay);
    type.Method("Play", &UiAnimation::Play);
    type.Method("StopPlay", &UiAnimation::StopPlay);
    type.Method("Puase", &UiAnimation::Puase);
    type.Method("SortSprite", &UiAnimation::SortSprite);
    // A button bound without an argument plays once and destroys, as PlayOnce() does.
    type.info().AddMethod({"PlayOnce", true, [](Object* o, const Variant& v) {
                               static_cast<UiAnimation*>(o)->PlayOnce(v.IsEmpty() ? true : v.AsBool());
                           }});
}

void UiAnimation::Awake() {
    // Play counts down _loop and leaves loop as the setting to reload from, so a value stored for
    // _loop is replaced here.
    _loop = loop;
    if (movieName.empty()) movieName = "movieName";
}

void UiAnimation::Start() {
    if (aotoPlay) StartPlay();
}

Image* UiAnimation::shower() {
    // The lookup runs again whenever the handle is empty, including after the image was destroyed.
    // Without an Image component the result stays null, which callers have to check.
    if (!_shower) _shower = GetComponent<Image>();
    return _shower.get();
}

float UiAnimation::showerWidth() {
    Image* image = shower();
    RectTransform* rt = image ? image->rectTransform() : nullptr;
    return rt ? rt->rect().width : 0.0f;
}

float UiAnimation::showerHeight() {
    Image* image = shower();
    RectTransform* rt = image ? image->rectTransform() : nullptr;
    return rt ? rt->rect().height : 0.0f;
}

// Continues from curFrame and keeps fDelta, so after Puase the current frame is shown again and
// its listeners run again.
void UiAnimation::StartPlay() {
    doPlay = true;
    if (Image* image = shower()) image->set_enabled(true);
    Play(curFrame);
}

void UiAnimation::PlayOnce(std::function<void()> backAction, bool finishShow) {
    // The callback and the hide setting must be in place before Play(0): with no sprites Play
    // stops at once, and backAction runs before this method returns.
    finishAction = std::move(backAction);
    hideWhenStop = !finishShow;
    doPlay = true;
    curFrame = 0;
    fDelta = 0;
    if (Image* image = shower()) image->set_enabled(true);
    Play(0);
}

void UiAnimation::PlayOnce(bool autoDestory) {
    loop = 1;
    doPlay = true;
    curFrame = 0;
    fDelta = 0;
    if (Image* image = shower()) image->set_enabled(true);
    Play(0);
    if (autoDestory) {
        Handle<GameObject> self(gameObject());
        // The delay is fixed at this moment from the current sprites: 12 sprites at 0.05 seconds
        // give 0.6 seconds. The handle covers the case that the object is destroyed earlier by
        // something else.
        Scheduler::Get().DelayedCall(
            this, fSep * static_cast<float>(FrameCount()),
            [self] {
                if (GameObject* go = self.get()) engine::Destroy(go);
            },
            true);
    }
}

void UiAnimation::Play(int frame) {
    if (frame < 0) frame = 0;
    if (frame >= FrameCount()) {
        // Without sprites there is no next pass to start: stop at once.
        if (_loop >= 1 && FrameCount() > 0) {
            --_loop;
            frame = 0;
        } else {
            _loop = loop;
            StopPlay();
            return;
        }
    }
    if (!doPlay) return;
    ShowFrame(frame);

    auto found = dMovieEvents.find(frame);
    if (found == dMovieEvents.end()) return;
    // A copy: listeners may register or unregister while they run.
    const std::vector<delegateMovieEvent> listeners = found->second;
    Handle<UiAnimation> self(this);
    for (const delegateMovieEvent& listener : listeners) {
        // A listener that throws ends the round for this frame only; the exception goes no further
        // and playback continues.
        try {
            listener();
        } catch (const std::exception& e) {
            Log::Exception(std::string("UiAnimation frame listener failed: ") + e.what(), gameObject());
            break;
        } catch (...) {
            Log::Exception("UiAnimation frame listener failed", gameObject());
            break;
        }
        // A listener may destroy this component, so the handle is checked before the next one is
        // called.
        if (!self) return;
    }
}

// Expects an index from 0 to FrameCount() - 1, which Play ensures. The native size is set for each
// frame, so sprites of different sizes are not stretched into one rectangle.
void UiAnimation::ShowFrame(int frame) {
    curFrame = frame;
    if (Image* image = shower()) {
        image->set_sprite(lSprites[static_cast<size_t>(frame)]);
        image->SetNativeSize();
    }
}

void UiAnimation::StopPlay() {
    // The flag and the image are settled before the callback runs; otherwise a callback that plays
    // again would have its new run switched off or hidden.
    doPlay = false;
    if (hideWhenStop)
        if (Image* image = shower()) image->set_enabled(false);
    if (finishAction) {
        auto action = finishAction;  // the callback may replace it by playing again
        action();
    }
}

void UiAnimation::Puase() { doPlay = false; }

void UiAnimation::Update() {
    if (!doPlay) return;
    // Game time stands still at a time scale of 0, so the unscaled time is used then.
    fDelta += TimeManager::scale() != 0.0f ? Time::deltaTime() : Time::unscaledDeltaTime();
    if (fDelta > fSep) {
        ++curFrame;
        // The remainder is dropped, so one update advances at most one frame, however long it
        // took. With fSep at 0.05 and updates of 0.016 seconds, the frame changes on every fourth
        // update, at 0.064.
        fDelta = 0;
        Play(curFrame);
    }
}

void UiAnimation::RegistMovieEvent(int frame, const delegateMovieEvent& listener) {
    dMovieEvents[frame].push_back(listener);
}

// Removes one entry per call, so a listener registered twice for a frame needs two calls. Wrapping
// the same function again makes a different listener, which is not found here.
void UiAnimation::UnregistMovieEvent(int frame, const delegateMovieEvent& listener) {
    auto found = dMovieEvents.find(frame);
    if (found == dMovieEvents.end()) return;
    auto& list = found->second;
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

void UiAnimation::SortSprite() {
    // Empty sprite slots compare as an empty name, and sprites with equal names keep their order.
    // curFrame is not adjusted, so it may point at a different sprite afterwards.
    std::stable_sort(lSprites.begin(), lSprites.end(),
                     [](const std::shared_ptr<Sprite>& a, const std::shared_ptr<Sprite>& b) {
                         return ExtensityMethodLibrary::ExtensityMethod::CompareNames(a ? a->name() : std::string(),
                                                                                      b ? b->name() : std::string()) < 0;
                     });
}

void UiAnimation::InvokeRealTime(const std::string& functionName, float delay) {
    StartCoroutine(InvokeRealTimeRoutine(functionName, delay));
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait. With a delay of 0.1 and frames of 0.04 seconds, the
// message goes out after three frames.
Routine UiAnimation::InvokeRealTimeRoutine(std::string functionName, float delay) {
    float waited = 0;
    while (waited < delay) {
        co_await NextFrame();
        waited += Time::unscaledDeltaTime();
    }
    gameObject()->SendMessage(functionName);
}
