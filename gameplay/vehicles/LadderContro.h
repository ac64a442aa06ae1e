#pragma once
// The helicopter's ladder: lowered on "PlayDown", raised on "PlayUp" (posted by boarding).
#include "engine/anim/Animator.h"
#include "engine/core/MonoBehaviour.h"

class LadderContro : public engine::MonoBehaviour {
    PR_TYPE(LadderContro, engine::MonoBehaviour)
public:
    engine::Handle<engine::Animator> ladderAnimator;

    static constexpr const char* kDownState = "LadderAnimation_Down";
    static constexpr const char* kUpState = "LadderAnimation_Up";

    void Start() override;
    void PlayDown();
    void PlayUp();
};
