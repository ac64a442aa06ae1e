#pragma once
// A weighted random choice among reward actions: each action owns the share [from, to) of
// [0, 1) in proportion to its weight, and a draw from [0, 1) raises the one it falls in. An
// optional first-time reward is given instead, once per installation while onlyFirstGiftReward
// ("GiftFlyRewardFirstReward" holds 1 once given).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "meta/gift/FlyRewardAction.h"

namespace engine {
class Text;
}
class GetRewardAnim;

class FlyRewards : public engine::MonoBehaviour {
    PR_TYPE(FlyRewards, engine::MonoBehaviour)
public:
    struct Rate {
        float from = 0, to = 0, weight = 0;
    };

    bool onlyFirstGiftReward = true;
    std::string GiftFlyRewardFirstTimePrefsKey = "GiftFlyRewardFirstReward";
    FlyRewardAction firstRewardAction;
    std::vector<FlyRewardAction> actionList;
    std::vector<Rate> actionRateList;

    void SetActionList(std::vector<FlyRewardAction> actions);
    void AddActionList(FlyRewardAction action, float weight);
    void InvokeRandomAction();
    // Gives the reward the draw `r` (in [0, 1)) falls in; false (with "Null Action") for none.
    bool InvokeAction(float r);
    // "+count" on the text, the pop, and the payout when it lands (through the deferred credit);
    // at once without text or pop.
    static void PlayRewardAnim(int count, engine::Text* rewardValueText, GetRewardAnim* anim,
                               std::function<void()> rewardValueAction);
    // A draw from [0, 1), from the game's random source.
    static float Draw();

    void Start() override;

private:
    void BuildRates();
};
