#pragma once
// The game's gift rewards: the table (a full tank of fuel, weight 100) given to the FlyRewards,
// the reward dialogs and their pops. It keeps the whole gift to the free rides: its object (with
// the gift's control) is active exactly when the mode is not the career.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Text.h"
#include "framework/ports/GetRewardAnim.h"

class FlyRewards;

class FlyRewardsDemo : public engine::MonoBehaviour {
    PR_TYPE(FlyRewardsDemo, engine::MonoBehaviour)
public:
    static constexpr float kGasReward = 100;

    engine::Handle<FlyRewards> FlyRewardsAciton;
    engine::Handle<engine::Text> moneyRewardText, oilRewardText, goldRewardText, hpRewardText;
    engine::Handle<GetRewardAnim> moneyRewarAnim, oilRewarAnim, goldRewarAnim, hpRewarAnim;
    bool InitRewardFlag = false;

    void AddMoney(int count);
    void GasReward(float pesent);
    // The text of the gas reward's tip.
    static std::string GasText(float pesent);

    void Start() override;
};
