#pragma once
// The career button: always unlocked, current while the mode is the level mode.
#include "meta/modes/ModeSelectBaseButton.h"

class ModeSelect_Career : public ModeSelectBaseButton {
    PR_TYPE(ModeSelect_Career, ModeSelectBaseButton)
public:
    bool isUnlock() override { return true; }
    bool IsCurrentMode() override;
    void PlayMode() override;
    void SaveChangeMode() override;
};
