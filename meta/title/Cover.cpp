/*
 * Turns the title screen's button and toggle events into settings, panel tweens and scene loads.
 * The play entries store the mode in ModeInfo before they ask Loading for a scene. The free rides
 * have two separate handlers: OnPlay works with the ThreeStateButton pair and goes to the garage,
 * while OnFreeModeInClick works with the TwoStateSelect markers and GameConfiguration and goes to
 * EnterScene.
 */
#include "meta/title/Cover.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/Main.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/ports/ModeInfo.h"
#include "framework/shell/Loading.h"
#include "framework/shell/SoundSetting.h"
#include "framework/uikit/UITween.h"

PR_REGISTER(Cover) {
    type.Field("music", &Cover::music);
    type.Field("sound", &Cover::sound);
    type.Field("EnterScene", &Cover::EnterScene);
    type.Field("tap1", &Cover::tap1);
    type.Field("tap2", &Cover::tap2);
    type.Field("button1", &Cover::button1);
    type.Field("button2", &Cover::button2);
    type.Field("UnlockWindow", &Cover::UnlockWindow);
    type.Method("OnSound", &Cover::OnSound);
    type.Method("OnMusic", &Cover::OnMusic);
    type.Method("OnSetting", &Cover::OnSetting);
    type.Method("OnCloseSetting", &Cover::OnCloseSetting);
    type.Method("OnPlayer", &Cover::OnPlayer);
    type.Method("OnGarage", &Cover::OnGarage);
    type.Method("OnTreasuePanelShow", &Cover::OnTreasuePanelShow);
    type.Method("CloseWindow", &Cover::CloseWindow);
    type.Method("OnPlay", &Cover::OnPlay);
    type.Method("OnFreeModeInClick", &Cover::OnFreeModeInClick);
}

// At most one marker is preselected: FreeMode1 wins when both modes pass the check, and FreeMode2
// is asked only when FreeMode1 fails. setSelect also sets isSelect, which the marker's own Start
// reads.
void Cover::Awake() {
    ModeInfo* modes = ModeInfo::GetSington();
    const bool car = modes->UnlockFreeMode(ModeTypes::FreeMode1);
    if (car && tap1.get()) tap1->setSelect();
    if (!car && modes->UnlockFreeMode(ModeTypes::FreeMode2) && tap2.get()) tap2->setSelect();
}

void Cover::Start() {
    UITween::ShowTween("Cover");
    // The toggles mean "on" while the settings store "muted", hence the negation; setting them
    // without notify keeps this from calling OnSound and OnMusic back.
    if (sound.get()) sound->SetIsOnWithoutNotify(!SoundSetting::MixerMuted());
    if (music.get()) music->SetIsOnWithoutNotify(!SoundSetting::MusicMuted());
    Main::Sington()->GetUserData();
}

void Cover::OnSound(bool isOn) { SoundSetting::set_MixerMuted(!isOn); }
void Cover::OnMusic(bool isOn) { SoundSetting::set_MusicMuted(!isOn); }

void Cover::OnSetting() {
    if (isSettingOpen) {
        isSettingOpen = false;
        UITween::HideTween("Setting");
    } else {
        isSettingOpen = true;
        UITween::ShowTween("Setting");
    }
}

void Cover::OnCloseSetting() {
    UITween::HideTween("Setting");
    // Without this reset the next OnSetting would hide the closed panel instead of opening it.
    isSettingOpen = false;
}

void Cover::OnPlayer() {
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
    // A missing key reads as 0 and means no career play yet; the 1 stored below sends later calls
    // to the garage.
    if (engine::PlayerPrefs::GetInt(kFirstEnterKey, 0) != 0) {
        OnGarage();
        return;
    }
    Loading::LoadScene("ingame", "Loading");
    engine::PlayerPrefs::SetInt(kFirstEnterKey, 1);
}

void Cover::OnGarage() { Loading::LoadScene("Garage", "Loading"); }

void Cover::OnTreasuePanelShow() {
    if (UnlockWindow.get()) UnlockWindow->SetActive(true);
    UITween::ShowTween("FreeModePanel");
}

void Cover::CloseWindow() {
    if (UnlockWindow.get()) UnlockWindow->SetActive(false);
}

// Mode 1 stands for button1 and mode 2 for button2; another number, or a missing button, does
// nothing. The first tap on a button chooses it and releases the other; a tap on the chosen one
// starts its mode.
void Cover::OnPlay(int mode) {
    ThreeStateButton* b1 = button1.get();
    ThreeStateButton* b2 = button2.get();
    ThreeStateButton* mine = mode == 1 ? b1 : mode == 2 ? b2 : nullptr;
    ThreeStateButton* other = mode == 1 ? b2 : b1;
    if (!mine) return;
    if (!mine->choosed) {
        mine->SetChoosed(true);
        if (other) other->SetChoosed(false);
        return;
    }
    ModeInfo::GetSington()->set_nowModeType(mode == 1 ? ModeTypes::FreeMode1 : ModeTypes::FreeMode2);
    Loading::LoadScene("Garage", "Loading");
}

void Cover::OnFreeModeInClick(const std::string& value) {
    const bool isCar = value == "Car";
    if (GameConfiguration::GetModeUnlockState()) {
        GameConfiguration::set_freeMode(isCar ? FreeModeClasee::Free_Car : FreeModeClasee::Free_Plane);
        // The first tap only moves the marker and returns; a tap that finds it selected goes on to
        // the load. With no marker set, the first tap loads. In this branch a value other than
        // "Car" counts as the plane.
        TwoStateSelect* marker = (isCar ? tap1 : tap2).get();
        if (marker && !marker->isSelect) {
            marker->setSelect();
            return;
        }
    } else {
        // Here each ride is checked on its own and the value must match exactly: a locked ride or
        // an unknown value leaves without loading.
        auto player = Main::Sington()->GetUserData();
        if (isCar && player->FreeMode1() == 1)
            GameConfiguration::set_freeMode(FreeModeClasee::Free_Car);
        else if (value == "Plane" && player->FreeMode2() == 1)
            GameConfiguration::set_freeMode(FreeModeClasee::Free_Plane);
        else
            return;
    }
    // The play scene syncs the configuration with the stored mode when its level starts, so the
    // mode itself must name the free ride (its setter keeps the configuration in step).
    const bool car = GameConfiguration::freeMode() == FreeModeClasee::Free_Car;
    ModeInfo::GetSington()->set_nowModeType(car ? ModeTypes::FreeMode1 : ModeTypes::FreeMode2);
    GameConfiguration::set_gameMode(GameMode::Treasure_hunt);
    Loading::LoadScene(EnterScene, "Loading");
}
