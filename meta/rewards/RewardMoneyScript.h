#pragma once
// The win panel's coin handlers: RewardMoney pays and shows "+n"; LevelRewardMultiply is the
// advert reward that pays the level's time bonus once more, counts it into the bonus figures
// and hides the offer (this object's scale becomes zero).
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Text;
}
class TextChangeAnimation;

class RewardMoneyScript : public engine::MonoBehaviour {
    PR_TYPE(RewardMoneyScript, engine::MonoBehaviour)
public:
    static constexpr float kShowDelay = 0.1f;

    engine::Handle<engine::Text> showMoney;
    engine::Handle<TextChangeAnimation> Oextrat;    // the extra (time) bonus figure
    engine::Handle<TextChangeAnimation> Totaltext;  // the total figure
    engine::Handle<engine::Text> Extratext;         // declared for the scene; unused
    engine::Handle<TextChangeAnimation> Oextrat2;   // declared for the scene; unused

    void RewardMoney(int num);
    void LevelRewardMultiply();
};
