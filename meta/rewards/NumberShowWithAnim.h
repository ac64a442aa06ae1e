#pragma once
// A counter text: the first refresh shows its value at once; every later change counts from
// the value shown to the new one over 1 s with the sound group "GetReward". A change that
// arrives while a count runs is ignored; the next refresh picks it up.
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class NumberShowWithAnim : public engine::MonoBehaviour {
    PR_TYPE(NumberShowWithAnim, engine::MonoBehaviour)
public:
    static constexpr float kCountTime = 1;
    static constexpr const char* kCountSound = "GetReward";

    engine::Handle<engine::Text> text;
    int money = 232;  // the last value settled on; the first refresh replaces it
    bool firstEnter = true;
    bool FreshFlag = true;  // no count running

    void FreashCoins(int targetNumber);
    void StartUpdate();
    void StopUpdate();
    engine::Routine DoAnim(engine::Handle<engine::Text> target, int from, int to, float time,
                           std::function<void()> done);

    void OnEnable() override;
    void OnDisable() override;
    // The polling routine; this one ends at once.
    virtual engine::Routine DoUpdate();

protected:
    engine::Coroutine polling_;
};
