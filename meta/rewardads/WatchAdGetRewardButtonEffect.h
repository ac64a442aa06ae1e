#pragma once
// The pulse of a rewarded-advertisement button: with IsAnimate it breathes between scale 1 and
// 1 + animteValue (0.2 per second of game time), and while pressed it aims 10 % higher. The scale
// moves toward its target by at most the frame's game time per frame.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"

class WatchAdGetRewardButtonEffect : public engine::MonoBehaviour,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler {
    PR_TYPE(WatchAdGetRewardButtonEffect, engine::MonoBehaviour)
public:
    bool clickEffect = true;
    bool IsAnimate = true;
    float animteValue = 0.1f;
    float clickvalue = 0.1f;
    float nowValue = 1;
    float nowDir = 1;
    float clickDir = 0;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // One frame of the pulse with `t` seconds of game time.
    void Step(float t);

    void Update() override;
};
