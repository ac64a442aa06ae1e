/*
 * Switches one layout of contrls on and the others off. The choice is checked twice:
 * StoredCtrlType holds the preference to kLayoutCount, and ChangeCtrl holds any id to the list's
 * real size, which may be smaller. Neither writes the preference back.
 */
#include "gameplay/vehicles/CarControlUI.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

PR_REGISTER(CarControlUI) {
    type.Field("contrls", &CarControlUI::contrls);
    type.Method("ChangeCtrl", &CarControlUI::ChangeCtrl);
    type.Method("ChangeTo1", &CarControlUI::ChangeTo1);
    type.Method("ChangeTo2", &CarControlUI::ChangeTo2);
    type.Method("ChangeTo3", &CarControlUI::ChangeTo3);
}

int CarControlUI::StoredCtrlType() {
    int stored = PlayerPrefs::GetInt(kCtrlTypeKey, 0);
    // A stored 7 is used as 2 and a stored -1 as 0.
    int used = std::clamp(stored, 0, kLayoutCount - 1);
    if (used != stored) Log::Warning(fmt::format("CtrlType {} is out of range 0..{}; using {}", stored, kLayoutCount - 1, used));
    return used;
}

void CarControlUI::Awake() { ChangeCtrl(StoredCtrlType()); }

void CarControlUI::ChangeCtrl(int id) {
    const int count = static_cast<int>(contrls.size());
    if (count == 0) {
        Log::Warning(name() + ": no control layouts to switch", this);
        return;
    }
    // With two layouts an id of 2 becomes 1. The empty list has to leave earlier, since std::clamp
    // needs an upper bound not below 0.
    int used = std::clamp(id, 0, count - 1);
    if (used != id) Log::Warning(fmt::format("{}: control layout {} does not exist; using {}", name(), id, used), this);
    // All off first, so pads of the old layout let go before the new one takes the axes.
    for (int i = 0; i < count; ++i)
        if (GameObject* layout = contrls[i].get(); layout && i != used) layout->SetActive(false);
    if (GameObject* layout = contrls[used].get()) layout->SetActive(true);
}
