#pragma once
// The simulated network's test screens in a window: the full-screen advert, drawn above every
// canvas and taking all pointer input, with a close button (a rewarded one counts down first and
// pays only when closed after the countdown), holding its own time-freeze lock while up; and the
// banner strip at its position. Survivor object "SimulatedAdScreen", made on first use.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "services/ads/AdNetwork.h"

namespace engine {
class Text;
}

class SimulatedAdScreen : public engine::MonoBehaviour {
    PR_TYPE(SimulatedAdScreen, engine::MonoBehaviour)
public:
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 32000;

    // `countdown` > 0: a rewarded advert that must be watched that many real seconds.
    static void ShowAdvert(AdFormat format, float countdown);
    static void HideAdvert();
    static void SetBanner(bool visible, AdViewPosition position);
    static void CloseAll();
    static SimulatedAdScreen* UnSafeInstance();

    // The close button.
    void OnCloseButton();
    bool advertShown() const;
    bool bannerShown() const;
    // Real seconds left before a rewarded advert pays.
    float secondsLeft() const;

    void Update() override;
    void OnDestroy() override;

private:
    static SimulatedAdScreen* GetOrCreate();
    void Build();

    engine::Handle<engine::GameObject> advert_, banner_;
    engine::Handle<engine::Text> title_, countdownText_;
    double shownAt_ = 0;
    float countdown_ = 0;
    bool frozen_ = false;
    static inline engine::Handle<SimulatedAdScreen> instance_;
};
