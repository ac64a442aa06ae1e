/*
 * Counts fires down and opens the ending when the count runs out. Start prepares the count and the
 * hidden pad, and FinishOneMission, called by each fire as it goes out, chooses between pad and
 * immediate win.
 */
#include "gameplay/world/FHLevelDeal.h"

#include "engine/core/Log.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "framework/data/Main.h"
#include "framework/ports/LevelRulePort.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/world/FirePoint.h"
#include "gameplay/world/HelicopterParkArea.h"

using namespace engine;

PR_REGISTER(FHLevelDeal) {
    type.Field("totalMission", &FHLevelDeal::totalMission);
    type.Field("park", &FHLevelDeal::park);
    type.Method("FinishOneMission", &FHLevelDeal::FinishOneMission);
    type.Method("ShowTip4", &FHLevelDeal::ShowTip4);
}

void FHLevelDeal::Start() {
    // Adds to the stored value: 0 saved and 3 fires found give 3.
    totalMission += static_cast<int>(gameObject()->GetComponentsInChildren<FirePoint>().size());
    if (HelicopterParkArea* pad = gameObject()->GetComponentInChildren<HelicopterParkArea>()) {
        park = pad->gameObject();
        pad->target = nullptr;
        if (GameObject* marker = pad->parview.get()) marker->SetActive(true);
        // The pad's marker is switched on first, so the pad later reappears empty and marked.
        park->SetActive(false);
    }
}

void FHLevelDeal::FinishOneMission() {
    // With 3 fires, before runs 3, 2, 1 and just the third report goes on; a surplus report sees 0
    // or less and returns.
    const int before = totalMission--;
    if (before != 1) return;
    Log::Info("Every fire of the level is out", gameObject());
    SoundSetting::PlaySound(kCompleteSound);
    if (!park) {
        if (LevelRulePort* rule = LevelRulePort::Current()) rule->ShowWin();
        return;
    }
    if (Main::Sington()->GetUserData()->nowlevel() == 2) Invoke("ShowTip4", 1);
    park->SetActive(true);
}

void FHLevelDeal::ShowTip4() {
    if (auto t = Resources::Load<Template>(kTipTemplate)) Instantiate(t);
}
