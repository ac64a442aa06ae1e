#pragma once
// A one-shot tip over a garage tab: the tab's first click selects the tab and removes the tip.
#include "engine/core/MonoBehaviour.h"
#include "framework/widget/ThreeStateButton.h"

class GarageTip : public engine::MonoBehaviour {
    PR_TYPE(GarageTip, engine::MonoBehaviour)
public:
    engine::Handle<ThreeStateButton> targetButton;

    void OnClick();
    void Start() override;
};
