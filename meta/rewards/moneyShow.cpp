#include "meta/rewards/moneyShow.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "framework/data/Main.h"
#include "framework/ports/TimeManager.h"

using namespace engine;

PR_REGISTER(moneyShow) {}

void moneyShow::OnEnable() { StartUpdate(); }
void moneyShow::OnDisable() { StopUpdate(); }

Routine moneyShow::DoUpdate() {
    for (;;) {
        if (auto player = Main::Sington()->GetUserData()) FreashCoins(player->money());
        // Measured frame by frame, so a freeze that starts mid-wait switches to real time too.
        for (double waited = 0; waited < kPollTime;) {
            co_await NextFrame();
            waited += TimeManager::scale() != 0 ? Time::deltaTime() : Time::unscaledDeltaTime();
        }
    }
}
