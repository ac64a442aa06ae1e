#pragma once
// A button of a mode that is never offered: always locked and never current; its unlock changes
// nothing and playing it only sends the entry event.
#include "meta/modes/ModeSelectBaseButton.h"

class ModeSelect_Level : public ModeSelectBaseButton {
    PR_TYPE(ModeSelect_Level, ModeSelectBaseButton)
};
