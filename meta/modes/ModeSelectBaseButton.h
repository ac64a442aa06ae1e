#pragma once
// One button of the mode selection screen. Subclasses say whether their mode is unlocked and
// current and how it is played (ModeSelect_Career, ModeSelect_FreeRide, ModeSelect_Level). While
// locked, a refresh gives the button's price to its unlock panel; a successful unlock turns the
// button unlocked and, with autoEnterModeAfterUnlock, plays the mode at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Text.h"
#include "meta/unlock/GDEUnLockItemData.h"

class UnlockTypePanel;

class ModeSelectBaseButton : public engine::MonoBehaviour {
    PR_TYPE(ModeSelectBaseButton, engine::MonoBehaviour)
public:
    bool debugUnlock = false;
    std::string modeName;
    std::vector<engine::Handle<engine::Text>> modeNameTexts;
    bool autoEnterModeAfterUnlock = false;
    engine::Handle<engine::Text> unlockStateDescribleText;
    std::string lockDescribleFormat = "Unlock {0} Now?";
    std::string hasUnLockDescribleFormat = "{0} Unlocked";
    engine::Handle<UnlockTypePanel> unLockType;
    GDEUnLockItemData unLockItemPrice;
    std::vector<engine::Handle<engine::GameObject>> lockStateItems, hasUnLockStateItems, selectFlags, unSelectFlags;

    virtual bool isUnlock() { return false; }
    virtual void set_isUnlock(bool value) {}
    virtual bool IsCurrentMode() { return false; }
    // The analytics event of the entry; subclasses store the mode and hand off to play first.
    virtual void PlayMode();
    // Posts "SetModeUI" on the scene's bus; subclasses store the mode first.
    virtual void SaveChangeMode();

    void FreshModeInfo();
    void FreshSelectState(bool flag);
    void FreshModeNameText();
    // The unlock panel's success callback.
    void UnlockSuccess();
    void RefreshModeData() {}
    static void LoadGameScene(const std::string& name);

    // The hand-off to play after a mode was stored (the garage's OnModePlay). Until the garage
    // installs its own, it loads "ingame" through "Loading".
    static void OnModePlay();
    static void SetModePlayHandler(std::function<void()> handler);

    void Start() override;
};
