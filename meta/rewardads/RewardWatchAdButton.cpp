/*
 * Polls readiness each frame, redraws on a change, and routes taps and rewards to the owner's
 * callbacks. Each event runs the plain action first and then the per-button one through a virtual
 * method. The callbacks may be left empty, as each is tested before its call.
 */
#include "meta/rewardads/RewardWatchAdButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "meta/rewardads/RewardAdHub.h"

using namespace engine;

PR_REGISTER(RewardWatchAdButton) {
    type.Field("adStateAvailableText", &RewardWatchAdButton::adStateAvailableText);
    type.Field("adStateNoAvailableText", &RewardWatchAdButton::adStateNoAvailableText);
    type.Field("adStateImage", &RewardWatchAdButton::adStateImage);
    type.Field("availableSprite", &RewardWatchAdButton::availableSprite);
    type.Field("noAvailableSprite", &RewardWatchAdButton::noAvailableSprite);
    type.Field("showNoVailableAdDialog", &RewardWatchAdButton::showNoVailableAdDialog);
    type.Method("OnClickWatchVideo", &RewardWatchAdButton::OnClickWatchVideo);
}

void RewardWatchAdButton::InstallDialogBinder() {
    InfoWindowsCtrl::RegisterRewardButtonBinder(
        [](Component* button, std::function<void(Component*)> onAvailable, std::function<void()> onFinished) {
            // A component of another kind is ignored and gets no actions.
            auto* b = dynamic_cast<RewardWatchAdButton*>(button);
            if (!b) return;
            // Adapts the dialog's Component callback to this button's type, replacing whatever
            // per-button action was set before.
            b->availableActionButton = [onAvailable](RewardWatchAdButton* self) {
                if (onAvailable) onAvailable(self);
            };
            b->finishWatchAdAction = std::move(onFinished);
        });
}

void RewardWatchAdButton::Awake() {
    adStateFlag = RewardAdHub::Ready();
    // Drawn unconditionally: preAdStateFalg starts true, so a button that begins ready would
    // otherwise look unchanged to Update and never be drawn.
    ShowState(adStateFlag);
}

void RewardWatchAdButton::Update() {
    adStateFlag = RewardAdHub::Ready();
    if (adStateFlag != preAdStateFalg) ShowState(adStateFlag);
}

void RewardWatchAdButton::ShowState(bool ready) {
    if (Text* t = adStateNoAvailableText.get()) t->gameObject()->SetActive(!ready);
    if (Text* t = adStateAvailableText.get()) t->gameObject()->SetActive(ready);
    if (Image* image = adStateImage.get()) {
        const auto& sprite = ready ? availableSprite : noAvailableSprite;
        // Without a sprite for this state, the image keeps its current picture and size.
        if (sprite) {
            image->set_sprite(sprite);
            image->SetNativeSize();
        }
    }
    // Recorded here, so Update stays idle until readiness differs from what was last drawn.
    preAdStateFalg = ready;
}

void RewardWatchAdButton::OnClickWatchVideo() {
    // Asks the hub again instead of using adStateFlag, which dates from the last poll.
    if (RewardAdHub::Ready()) {
        if (availableAction) availableAction();
        RunAvailableButtonAction();
        return;
    }
    if (noAvailableAction) noAvailableAction();
    RunNoAvailableButtonAction();
    // Reached only when no advertisement is ready, after the owner's actions, and skipped if the
    // owner turned the dialog off.
    if (showNoVailableAdDialog) RewardAdHub::ShowNoAdMessage(gameObject());
}

// The reward is paid here rather than at the tap, so a tap alone never runs the finish actions.
void RewardWatchAdButton::OnRewardAdCompleted() {
    if (finishWatchAdAction) finishWatchAdAction();
    RunFinishButtonAction();
}

void RewardWatchAdButton::RunAvailableButtonAction() {
    if (availableActionButton) availableActionButton(this);
}
void RewardWatchAdButton::RunNoAvailableButtonAction() {
    if (noAvailableActionButton) noAvailableActionButton(this);
}
void RewardWatchAdButton::RunFinishButtonAction() {
    if (finishWatchAdActionButton) finishWatchAdActionButton(this);
}
