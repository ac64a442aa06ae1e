#pragma once
// The mode selection panel: one selected mode button at a time, the play control, and the
// mode unlock panel shown by the tween "ModelPanel". The selection is remembered under
// "LastChooseModeIndex".
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "meta/modes/ModeSelectBaseButton.h"

class ModeSelect : public engine::MonoBehaviour {
    PR_TYPE(ModeSelect, engine::MonoBehaviour)
public:
    static constexpr const char* LastChooseModeIndexPrefKey = "LastChooseModeIndex";
    static constexpr const char* kUnlockPanelTween = "ModelPanel";
    // True until the first selection after the program starts.
    static inline bool isFirstShowUp = true;

    bool debugUnlock = false;
    bool autoHideInStart = true;
    bool initWithLockMode = false;
    bool onlyFirstShowInitWithLockMode = false;
    bool initWithLastMode = false;
    engine::Handle<ModeSelectBaseButton> currentModeButton;
    std::vector<engine::Handle<ModeSelectBaseButton>> modeList;

    // Bound to each mode button's click.
    void OnModeSelect(ModeSelectBaseButton* button) { OnModeSelect(button, false); }
    void OnModeSelect(ModeSelectBaseButton* button, bool force);
    // Bound to the play control: the selected mode's PlayMode. A locked mode only warns (its
    // play control is one of the items a locked mode hides).
    void OnPlayCurrentSeelctMode();
    void TogglePanel(bool flag);
    void InitSelect();
    // Every mode button under this object, inactive ones too, left to right.
    void GetModeList();
    static std::vector<engine::Handle<ModeSelectBaseButton>> ModeButtonsUnder(engine::GameObject* root);
    int LastChooseModeIndex();
    void set_LastChooseModeIndex(int index);
    void RefreshModeData() {}

    static bool PlayerPrefsIntToBool(const std::string& key, bool defaultValue = false);
    static void BoolToPlayerPrefsInt(const std::string& key, bool value);

    void Start() override;
};
