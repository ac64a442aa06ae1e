#pragma once
// A scripted service hub for the meta tests: an advertisement is ready while `ready`; a requested
// one pays only when the test calls Reward() (Reward(2) reports it twice); a destroyed receiver
// is skipped.
//
//   SDKManager::RegisterHubType(&metatest::ScriptedHub::StaticType());
//   metatest::ScriptedHub::ready = true;
#include "engine/core/GameObject.h"
#include "framework/ports/SDKComponent.h"
#include "framework/ports/SDKManager.h"

namespace metatest {

class ScriptedHub : public SDKManager {
    PR_TYPE(ScriptedHub, SDKManager)
public:
    static inline bool ready = false;
    static inline engine::Handle<SDKComponent> pending;
    static inline int shown = 0;
    bool IsRewardAdReady() override { return ready; }
    // Reports the reward to the pending receiver `times` times; false when it is gone.
    static bool Reward(int times = 1);
    // Closes the advertisement without a reward.
    static void CloseWithoutReward() { pending = nullptr; }
    // No advertisement ready, asked or shown.
    static void Reset() {
        ready = false;
        pending = nullptr;
        shown = 0;
    }

protected:
    void ShowRewardAd(SDKComponent* target) override;
};

}  // namespace metatest
