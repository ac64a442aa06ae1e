#pragma once
// The "+n" reward pop: a copy of a text object rises, flies to the registered fly-to target of
// its type (FinalPosition) and fades out, all on real time so it plays while the game is frozen.
// Callers write "+" and the amount into the source text, call PlayAnim, and credit the coins
// after animTime seconds of real time. The source text itself is never moved or changed.
//
// Phases with the defaults: rise 1.0 s (moveUpTimePecent), flight 0.8 s, fade 0.2 s
// (disappearTimepesent; 0.1 x animTime when the copy has no canvas group of its own).
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "framework/ports/FinalPosition.h"

class GetRewardAnim : public engine::MonoBehaviour {
    PR_TYPE(GetRewardAnim, engine::MonoBehaviour)
public:
    FinalPosition::PositionType positionType = FinalPosition::PositionType::Money;
    engine::Handle<engine::Transform> targetText;  // copied for each pop
    float animTime = 2;
    float moveUpDistance = 40;
    float moveUpTimePecent = 0.5f;
    float disappearTimepesent = 0.1f;
    engine::Ease loopType = engine::Ease::OutExpo;  // the flight's ease
    bool isMoneyReward = true;                      // fly to the target after rising

    // Starts one pop and returns at once; several may overlap, each on its own copy. Nothing
    // without targetText. Returns the copy (null when nothing started).
    virtual engine::GameObject* PlayAnim();
    // The flight and fade phases, given the copy.
    void Anim2(engine::GameObject* copy);
    void Anim3(engine::GameObject* copy);

    float riseTime() const { return animTime * moveUpTimePecent; }
    float flightTime() const { return animTime * (1 - moveUpTimePecent - disappearTimepesent); }
};
