#pragma once
// A flip-book on a UI image: shows its sprites one after another, at least fSep seconds apart,
// plays the sequence 1 + loop times, and calls listeners registered for given frames. It runs on
// game time, and on real time while the arbiter's time scale is 0, so it keeps moving on frozen
// screens.
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class UiAnimation : public engine::MonoBehaviour {
    PR_TYPE(UiAnimation, engine::MonoBehaviour)
public:
    // A frame listener. Copies of a listener are the same listener, so the copy a caller keeps
    // unregisters exactly what it registered.
    class delegateMovieEvent {
    public:
        delegateMovieEvent() = default;
        template <class F>
            requires(!std::same_as<std::decay_t<F>, delegateMovieEvent> && std::invocable<F&>)
        delegateMovieEvent(F f) : fn_(std::make_shared<std::function<void()>>(std::move(f))) {}
        void operator()() const {
            if (fn_ && *fn_) (*fn_)();
        }
        explicit operator bool() const { return fn_ && *fn_; }
        bool operator==(const delegateMovieEvent& other) const { return fn_ == other.fn_; }

    private:
        std::shared_ptr<std::function<void()>> fn_;
    };

    std::string movieName = "movieName";
    std::vector<std::shared_ptr<engine::Sprite>> lSprites;
    float fSep = 0.05f;
    bool aotoPlay = true;
    // Extra passes after the first.
    int loop = 1;
    // Passes still to go; reloaded from loop at every stop.
    int _loop = 1;
    bool doPlay = false;
    // Called at every stop (it stays set).
    std::function<void()> finishAction;
    bool hideWhenStop = true;
    engine::Handle<engine::Image> _shower;
    int curFrame = 0;
    float fDelta = 0;
    std::map<int, std::vector<delegateMovieEvent>> dMovieEvents;
    float oldTimeScale = 0;                                     // kept for templates; unused
    engine::Handle<engine::ParticleSystem> _particleSystem;     // kept for templates; unused

    void StartPlay();
    // Plays 1 + _loop passes from frame 0, then stops, calls backAction and keeps the last frame
    // visible when finishShow (else hides the image).
    void PlayOnce(std::function<void()> backAction, bool finishShow);
    // Plays from frame 0; with autoDestory the whole object goes after fSep x FrameCount seconds
    // of real time.
    void PlayOnce(bool autoDestory);
    void PlayOnce() { PlayOnce(true); }
    // Shows a frame; past the last one it starts the next pass or stops.
    void Play(int frame);
    void StopPlay();
    void Puase();

    int FrameCount() const { return static_cast<int>(lSprites.size()); }
    float showerWidth();
    float showerHeight();
    engine::Image* shower();

    void RegistMovieEvent(int frame, const delegateMovieEvent& listener);
    void UnregistMovieEvent(int frame, const delegateMovieEvent& listener);
    void SortSprite();
    // Sends `functionName` to this object once `delay` seconds of real time have passed
    // (at once for 0). A missing receiver is logged as an error.
    void InvokeRealTime(const std::string& functionName, float delay);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine InvokeRealTimeRoutine(std::string functionName, float delay);
    void ShowFrame(int frame);
};
