#pragma once
// The coin counter: while enabled it shows the player's coins, polling every 0.5 s of game time
// (of real time while the game is frozen, also from the middle of a wait, so it still counts
// then).
#include "meta/rewards/NumberShowWithAnim.h"

class moneyShow : public NumberShowWithAnim {
    PR_TYPE(moneyShow, NumberShowWithAnim)
public:
    static constexpr float kPollTime = 0.5f;
    enum class moneyType { money = 0 };
    moneyType _moneyType = moneyType::money;  // kept for the scenes; never read

    void OnEnable() override;
    void OnDisable() override;
    engine::Routine DoUpdate() override;
};
