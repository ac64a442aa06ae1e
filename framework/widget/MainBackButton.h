#pragma once
// The back button of a screen: restores a cached stack, else pops the top screen, else closes
// the level map panel, else changes to `backSceneName` (nothing when it is empty). Every
// accepted click also posts "SetAllUnchoosed" on the bus with the button as sender. Clicks
// closer than `clickMinInterval` seconds of real time are ignored, also while the game is
// frozen.
//
// The level map panel lives in the meta game, above this layer; it plugs in through
// `levelMapPanel` (until then there is no panel to close).
//
// With `checkifNeedItem` the button shows itself (scale 1, else 0) only while there is
// something to go back to; `conflitItems` are active exactly while it is hidden.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Button;
}

class MainBackButton : public engine::MonoBehaviour {
    PR_TYPE(MainBackButton, engine::MonoBehaviour)
public:
    // How the back action reaches the level map panel: whether it exists and is shown, and how
    // to hide it. Empty functions mean there is no panel.
    struct LevelMapPanelHooks {
        std::function<bool()> isShow;
        std::function<void()> Hide;
    };
    static inline LevelMapPanelHooks levelMapPanel;

    engine::Handle<engine::Button> backButton;
    std::string backSceneName = "Cover";
    float clickMinInterval = 1;
    float lastClickTime = -1;
    bool checkifNeedItem = false;
    std::vector<engine::Handle<engine::GameObject>> conflitItems;

    void OnBackClick();
    // True when something was done. Posts "SetAllUnchoosed" from `aSender` in every case.
    static bool OnBackAction(engine::Component* aSender, const std::string& backSceneName);
    // There is something to go back to.
    static bool NeedBackButton(const std::string& backSceneName);
    // Hides the level map panel when it is shown; true when it did. The back key asks it before
    // the exit dialog (installed as CheckExitGame::backKeyFirst).
    static bool HideLevelMapPanel();

    // Authoring aid: the button on this object.
    void Reset();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool LevelMapPanelShown();
    int listenerId_ = 0;
    engine::Handle<engine::Button> listenedButton_;
};
