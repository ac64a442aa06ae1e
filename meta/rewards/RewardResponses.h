#pragma once
// Reward handlers the scenes bind to buttons and reward events: credit coins, start the "+n"
// pop and count the screen's figures up. Every field may be absent; missing parts are skipped.
// Coins of CoinReward land with the pop through the deferred credit, so leaving the scene or
// quitting before the pop arrives still credits them, once.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}
class GetRewardAnim;

class RewardResponses : public engine::MonoBehaviour {
    PR_TYPE(RewardResponses, engine::MonoBehaviour)
public:
    static constexpr float kRewardCountTime = 2;
    static constexpr float kTotalCountTime = 1;

    engine::Handle<engine::GameObject> cashAnim;  // carries the GetRewardAnim; hidden at creation
    engine::Handle<engine::Text> cashAnimText;     // "+" and the amount
    engine::Handle<engine::Text> TargetText;       // the reward figure
    engine::Handle<engine::Text> TargetTotalText;  // a total
    engine::Handle<engine::Text> TargetMultiText;  // "x" and a number

    void CoinReward(int coin);
    void CoinRewardWithAnim(float pesent);
    void CoinCountRewardWithAnim(int targetReward);
    void CoinCountRewardWithAnim(int reward, int targetReward, float pesent);
    void ToggleWatchAdButton();
    engine::Routine DoAnim(engine::Handle<engine::Text> text, int from, int to, float time, std::function<void()> done);

    void Awake() override;

private:
    GetRewardAnim* Pop() const;
    void CountIn(int reward, int targetReward, float pesent);
};
