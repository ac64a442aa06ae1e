/*
 * Runs the refill panel from opening to closing. Start wires the button so that watching goes
 * through RewardAdHub and a finished advertisement comes back to OnRewardSuccess, which adds the
 * fuel and closes the panel. Close sets the clock's postOnBuyOil flag and then destroys the
 * object.
 */
#include "meta/fuel/OilAddCanvas.h"

#include "engine/core/FieldCodec.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/ports/OilAdder.h"
#include "framework/shell/Loading.h"
#include "meta/fuel/OilAdderClock.h"
#include "meta/rewardads/RewardAdHub.h"

using namespace engine;

PR_REGISTER(OilAddCanvas) {
    type.Field("WatchReward", &OilAddCanvas::WatchReward);
    type.Field("watchADsMask", &OilAddCanvas::watchADsMask);
    type.Field("remainTime_OneLife", &OilAddCanvas::remainTime_OneLife);
    type.Field("watchAdAwardPesent", &OilAddCanvas::watchAdAwardPesent);
    type.Field("watchAdAwardPesentText", &OilAddCanvas::watchAdAwardPesentText);
    type.Field("garageButton", &OilAddCanvas::garageButton);
    type.Method("Close", &OilAddCanvas::Close);
    type.Method("OnGarage", &OilAddCanvas::OnGarage);
}

void OilAddCanvas::Start() {
    if (RewardWatchAdButton* button = WatchReward.get()) {
        // The button's callback goes through a handle, so a reward arriving after the panel is
        // destroyed does nothing.
        Handle<OilAddCanvas> self(this);
        button->finishWatchAdAction = [self] {
            if (OilAddCanvas* panel = self.get()) panel->OnRewardSuccess();
        };
        button->availableActionButton = [](RewardWatchAdButton* b) { RewardAdHub::Watch(b); };
    }
    // The mask and the garage button are decided once, at opening; only the countdown is refreshed
    // each frame.
    ObjectActivation::ToggleOjectActive(watchADsMask.get(), OilAdder::GetSington()->OilIsFull());
    ObjectActivation::ToggleOjectActive(garageButton.get(),
                                        OilAdderClock::LoadedSceneName() == OilAdderClock::kPlayScene);
    if (Text* t = watchAdAwardPesentText.get()) t->set_text(FloatToString(watchAdAwardPesent) + "%");
}

void OilAddCanvas::Update() {
    OilAdder* clock = OilAdder::GetSington();
    // A full tank waits for nothing, so it shows zero whatever remainAddoilTime holds.
    OilAdder::SetTime(remainTime_OneLife.get(), clock->OilIsFull() ? 0.0f : clock->remainAddoilTime);
}

void OilAddCanvas::OnRewardSuccess() {
    AudioManager::PlaySound("Buy");
    // With 50 units, a tank of 100 goes from 20 to 70, and from 80 only to 100.
    OilAdder::GetSington()->WatchADsdPlayerLife(watchAdAwardPesent);
    Close();
}

void OilAddCanvas::Close() {
    // Existing is used rather than GetSington, so closing the panel can neither create a clock nor
    // replace one.
    if (OilAdderClock* clock = OilAdderClock::Existing()) clock->postOnBuyOil = true;
    engine::Destroy(gameObject());
}

void OilAddCanvas::OnGarage() { Loading::LoadScene("Garage", "Loading"); }
