/*
 * Selects one mode button from a list, remembers its index and plays it on request. InitSelect
 * works out the starting button and hands it to OnModeSelect, which updates the buttons and keeps
 * the choice in currentModeButton for OnPlayCurrentSeelctMode. The remembered number is a position
 * in modeList, so reordering the list changes which mode it stands for.
 */
#include "meta/modes/ModeSelect.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/extensions/ExtensityMethod.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/uikit/UITween.h"



PR_REGISTER(ModeSelect) {
    type.Field("debugUnlock", &ModeSelect::debugUnlock);
    type.Field("autoHideInStart", &ModeSelect::autoHideInStart);
    type.Field("initWithLockMode", &ModeSelect::initWithLockMode);
    type.Field("onlyFirstShowInitWithLockMode", &ModeSelect::onlyFirstShowInitWithLockMode);
    type.Field("initWithLastMode", &ModeSelect::initWithLastMode);
    type.Field("currentModeButton", &ModeSelect::currentModeButton);
    type.Field("modeList", &ModeSelect::modeList);
    // The cast picks the overload that takes just a button; the bare name would be ambiguous.
    type.Method("OnModeSelect", static_cast<void (ModeSelect::*)(ModeSelectBaseButton*)>(&ModeSelect::OnModeSelect));
    type.Method("OnPlayCurrentSeelctMode", &ModeSelect::OnPlayCurrentSeelctMode);
    type.Method("TogglePanel", &ModeSelect::TogglePanel);
    type.Method("InitSelect", &ModeSelect::InitSelect);
    type.Method("GetModeList", &ModeSelect::GetModeList);
}

void ModeSelect::Start() { InitSelect(); }

int ModeSelect::LastChooseModeIndex() { return engine::PlayerPrefs::GetInt(LastChooseModeIndexPrefKey, 0); }

void ModeSelect::set_LastChooseModeIndex(int index) { engine::PlayerPrefs::SetInt(LastChooseModeIndexPrefKey, index); }

bool ModeSelect::PlayerPrefsIntToBool(const std::string& key, bool defaultValue) {
    // Only a stored 1 reads as true; 2 or -1 reads as false.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ModeSelect::BoolToPlayerPrefsInt(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

// The first locked button wins when the lock rule applies, else the remembered one if that is
// switched on, else currentModeButton, else the last in the list. When the lock rule applies but
// nothing is locked, the remembered index is not tried.
void ModeSelect::InitSelect() {
    // Handed out before isUnlock is asked below, so the buttons have the flag by then.
    for (const auto& b : modeList)
        if (ModeSelectBaseButton* button = b.get()) button->debugUnlock = debugUnlock;
    if (autoHideInStart) UITween::SetTweenHide(kUnlockPanelTween);
    ModeSelectBaseButton* candidate = currentModeButton.get();
    if (!candidate && !modeList.empty()) candidate = modeList.back().get();
    // isFirstShowUp drops to false at the end of the first run, so with
    // onlyFirstShowInitWithLockMode set, later calls take the other branch.
    if (initWithLockMode && (isFirstShowUp || !onlyFirstShowInitWithLockMode)) {
        for (const auto& b : modeList)
            if (ModeSelectBaseButton* button = b.get(); button && !button->isUnlock()) {
                candidate = button;
                break;
            }
    } else if (initWithLastMode && !modeList.empty()) {
        int index = LastChooseModeIndex();
        if (index < 0 || index >= static_cast<int>(modeList.size())) {
            // With three modes a stored 5 becomes 2 and -1 becomes 0. The list is known not to be
            // empty here, which clamp needs for a valid range.
            int clamped = std::clamp(index, 0, static_cast<int>(modeList.size()) - 1);
            engine::Log::Warning("LastChooseModeIndex " + std::to_string(index) + " is outside the " +
                                     std::to_string(modeList.size()) + " modes; using " + std::to_string(clamped),
                                 this);
            index = clamped;
        }
        candidate = modeList[index].get();
    }
    isFirstShowUp = false;
    // Forced, because the candidate may already be currentModeButton; an unforced call would then
    // only refresh its info and leave the other buttons' states unset.
    OnModeSelect(candidate, true);
}

void ModeSelect::OnModeSelect(ModeSelectBaseButton* button, bool force) {
    if (!button) {
        engine::Log::Error("Null evt Error", this);
        return;
    }
    if (!force && button == currentModeButton.get()) {
        button->FreshModeInfo();
        return;
    }
    for (size_t i = 0; i < modeList.size(); ++i) {
        ModeSelectBaseButton* b = modeList[i].get();
        // A button outside the list can still be selected, but the remembered index then stays as
        // it was.
        if (b == button) set_LastChooseModeIndex(static_cast<int>(i));
        else if (b) b->FreshSelectState(false);
    }
    button->FreshSelectState(true);
    currentModeButton = button;
}

void ModeSelect::OnPlayCurrentSeelctMode() {
    ModeSelectBaseButton* button = currentModeButton.get();
    if (!button) {
        engine::Log::Warning("No mode is selected; nothing to play", this);
        return;
    }
    // Selecting a locked mode is allowed, so the lock has to be checked again before playing.
    if (!button->isUnlock()) {
        engine::Log::Warning("Mode " + button->modeName + " is locked; it is not played", this);
        return;
    }
    button->PlayMode();
}

void ModeSelect::TogglePanel(bool flag) {
    if (flag) {
        AnalyticsEvent::LogItemShowEvent("Unlock Mode panel");
        UITween::ShowTween(kUnlockPanelTween);
    } else {
        AnalyticsEvent::LogEventName("Hide Unlock Mode panel");
        UITween::HideTween(kUnlockPanelTween);
    }
}

void ModeSelect::GetModeList() { modeList = ModeButtonsUnder(gameObject()); }

std::vector<engine::Handle<ModeSelectBaseButton>> ModeSelect::ModeButtonsUnder(engine::GameObject* root) {
    std::vector<engine::Handle<ModeSelectBaseButton>> modeList;
    for (engine::Component* c :
         ExtensityMethodLibrary::ExtensityMethod::GetComponentsInChildren(root, "ModeSelectBaseButton", true))
        if (auto* b = dynamic_cast<ModeSelectBaseButton*>(c)) modeList.emplace_back(b);
    // Orders the buttons from left to right by world x, which also fixes the index each is
    // remembered by. Buttons with equal x keep the order they were found in.
    std::stable_sort(modeList.begin(), modeList.end(), [](const auto& a, const auto& b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    return modeList;
}
