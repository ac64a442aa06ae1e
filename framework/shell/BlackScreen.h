#pragma once
// A short black flash over the whole screen that runs callbacks half-way, so a change of
// vehicle or camera happens while the screen is dark:
//
//   BlackScreen::PlayBlack([self] { if (self) self->SwapCars(); }, 0.6f, this);
//
// The component sits on a full-screen black image together with the image's UITween (its show
// tween is the flash). The instance registers itself when it starts; a scene without one gets a
// plain black flash made in code on first use, so callers never depend on the scene's authoring.
// Both waits run on game time and stand still while the game is frozen. Overlapping flashes
// share the pending callbacks: the first half-time point runs all of them.
#include <functional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "engine/ui/Image.h"
#include "framework/uikit/UITween.h"

class BlackScreen : public engine::MonoBehaviour {
    PR_TYPE(BlackScreen, engine::MonoBehaviour)
public:
    using Callback = std::function<void()>;

    // The flash tween of the registered instance.
    static engine::Handle<UITween> blackanim;
    engine::Handle<engine::Image> blackimage;

    // A flash of `time` seconds; `callback` (may be empty) runs at time / 2. With an `owner` the
    // callback is dropped unrun once that object has been destroyed.
    static void PlayBlack(Callback callback, float time, const engine::Object* owner = nullptr);

    // The registered instance, else one made in code in the active scene.
    static BlackScreen* GetOrCreate();
    static BlackScreen* UnSafeInstance();

    // Callbacks waiting for the next half-time point.
    int pendingCount() const { return static_cast<int>(playblackevent.size()); }

    void Start() override;
    void OnDestroy() override;

private:
    struct Pending {
        Callback fn;
        engine::Handle<engine::Object> owner;
        bool hasOwner = false;
    };
    void Play(Callback callback, float time, const engine::Object* owner);
    void RunPending();
    void Register();

    std::vector<Pending> playblackevent;
    int activeFlashes_ = 0;
    static engine::Single<BlackScreen> instance_;
};
