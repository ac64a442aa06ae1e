#pragma once
// The car panel's layout switcher: the panel holds three control layouts (scene objects) and
// exactly one of them is active. At creation it applies the player's stored choice "CtrlType";
// the settings panel (CtrlChoose) stores it, the HUD re-applies it after the pause.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class CarControlUI : public engine::MonoBehaviour {
    PR_TYPE(CarControlUI, engine::MonoBehaviour)
public:
    static constexpr const char* kCtrlTypeKey = "CtrlType";
    static constexpr int kLayoutCount = 3;

    std::vector<engine::Handle<engine::GameObject>> contrls;

    // Every layout off, then contrls[id] on. An id outside the list is clamped into it (logged).
    void ChangeCtrl(int id);
    // Layouts 0, 1, 2 without storing the choice (bound to buttons).
    void ChangeTo1() { ChangeCtrl(0); }
    void ChangeTo2() { ChangeCtrl(1); }
    void ChangeTo3() { ChangeCtrl(2); }

    // The stored "CtrlType" (0 when absent); a value outside 0..2 is logged and clamped.
    static int StoredCtrlType();

    void Awake() override;
};
