#pragma once
// A rewarded-advertisement button whose owner wires it in code (the refill panel, the info
// dialog's watch button, the level skip). It shows the hub's readiness by two texts and a sprite,
// re-shown whenever the polled readiness changes; a tap while ready runs the owner's available
// actions (which normally request the advertisement with the button as receiver), a tap while
// not ready its not-available actions and then the no-ad message; the reward runs the finish
// actions.
//
//   button->availableActionButton = [](RewardWatchAdButton* b) { RewardAdHub::Watch(b); };
//   button->finishWatchAdAction = [this] { OnRewardSuccess(); };
#include <functional>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ports/SDKComponent.h"

class RewardWatchAdButton : public SDKComponent {
    PR_TYPE(RewardWatchAdButton, SDKComponent)
public:
    bool adStateFlag = false;     // readiness last polled
    bool preAdStateFalg = true;   // readiness last shown
    engine::Handle<engine::Text> adStateAvailableText, adStateNoAvailableText;
    engine::Handle<engine::Image> adStateImage;
    std::shared_ptr<engine::Sprite> availableSprite, noAvailableSprite;
    std::function<void()> availableAction, noAvailableAction, finishWatchAdAction;
    std::function<void(RewardWatchAdButton*)> availableActionButton, noAvailableActionButton, finishWatchAdActionButton;
    bool showNoVailableAdDialog = true;

    // The tap.
    void OnClickWatchVideo();
    void OnRewardAdCompleted() override;

    // Lets the info dialog hand its two actions to a button of this kind (app wiring).
    static void InstallDialogBinder();

    void Awake() override;
    void Update() override;

protected:
    void ShowState(bool ready);
    // The per-button actions; a subclass whose actions take its own type overrides these.
    virtual void RunAvailableButtonAction();
    virtual void RunNoAvailableButtonAction();
    virtual void RunFinishButtonAction();
};
