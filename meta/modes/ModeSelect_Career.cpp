/*
 * Ties the career button to LevelMode in ModeInfo.
 */
#include "meta/modes/ModeSelect_Career.h"

#include "framework/ports/ModeInfo.h"

PR_REGISTER(ModeSelect_Career) {}

bool ModeSelect_Career::IsCurrentMode() { return ModeInfo::GetSington()->nowModeType() == ModeTypes::LevelMode; }

void ModeSelect_Career::PlayMode() {
    SaveChangeMode();
    OnModePlay();
    ModeSelectBaseButton::PlayMode();
}

// The mode is stored before the post because SetModeUI observers read it through IsCurrentMode.
void ModeSelect_Career::SaveChangeMode() {
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
    ModeSelectBaseButton::SaveChangeMode();
}
