#pragma once
// A free-ride button: unlocked by its row of the mode table (or debugUnlock), current while the
// mode is its modeType; playing it marks the ride entered.
#include "framework/ports/ModeTypes.h"
#include "meta/modes/ModeSelectBaseButton.h"

class ModeSelect_FreeRide : public ModeSelectBaseButton {
    PR_TYPE(ModeSelect_FreeRide, ModeSelectBaseButton)
public:
    ModeTypes modeType = ModeTypes::FreeMode1;

    bool isUnlock() override;
    void set_isUnlock(bool value) override;
    bool IsCurrentMode() override;
    void PlayMode() override;
    void SaveChangeMode() override;
};
