#pragma once
// The help screen's controls: its tween "Help" shows when enabled; back and play change scenes
// by the picture fade.
#include "engine/core/MonoBehaviour.h"

class HelpCtrl : public engine::MonoBehaviour {
    PR_TYPE(HelpCtrl, engine::MonoBehaviour)
public:
    void OnBack();
    void OnPlay();
    void OnEnable() override;
};
