#pragma once
// The title screen's controller: the sound and music switches, the settings panel, the career
// entry (the very first career play goes straight into the play scene, later ones to the garage)
// and the two free-ride entries, each unlocked ride selected on the first tap and played on the
// next.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "framework/ports/SDKComponent.h"
#include "framework/widget/ThreeStateButton.h"
#include "meta/title/TwoStateSelect.h"

class Cover : public SDKComponent {
    PR_TYPE(Cover, SDKComponent)
public:
    static constexpr const char* kFirstEnterKey = "firstEnter";

    engine::Handle<engine::Toggle> music, sound;
    bool isSettingOpen = false;
    std::string EnterScene = "ingame";
    engine::Handle<TwoStateSelect> tap1, tap2;
    engine::Handle<ThreeStateButton> button1, button2;
    engine::Handle<engine::GameObject> UnlockWindow;

    void OnSound(bool isOn);
    void OnMusic(bool isOn);
    void OnSetting();
    void OnCloseSetting();
    void OnPlayer();
    void OnGarage();
    void OnTreasuePanelShow();
    void CloseWindow();
    void OnPlay(int mode);
    void OnFreeModeInClick(const std::string& value);

    void Awake() override;
    void Start() override;
};
