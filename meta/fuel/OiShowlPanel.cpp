/*
 * Draws the fuel gauge from the OilAdder port and opens the refill panel when the tank runs dry.
 * Start subscribes to the empty-tank message, which arrives at OnBuyOil, while Update polls the
 * port for the percentage and the countdown.
 */
#include "meta/fuel/OiShowlPanel.h"

#include "engine/core/FieldCodec.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/tween/DOVirtual.h"
#include "framework/ports/ModeInfo.h"
#include "framework/ports/OilAdder.h"
#include "framework/shell/NotificationCenter.h"
#include "meta/fuel/OilAdderClock.h"

using namespace engine;

PR_REGISTER(OiShowlPanel) {
    type.Field("pesentText", &OiShowlPanel::pesentText);
    type.Field("pesentImage", &OiShowlPanel::pesentImage);
    type.Field("remainText", &OiShowlPanel::remainText);
    // This name has to stay equal to OilAdderClock::kEmptyMessage, the message Start subscribes
    // to.
    type.Method("OnBuyOil", &OiShowlPanel::OnBuyOil);
}

void OiShowlPanel::Start() {
    NotificationCenter::DefaultCenter()->AddObserver(this, OilAdderClock::kEmptyMessage);
    _nowtype = ModeInfo::GetSington()->nowModeType();
    // The search accepts a scene name that merely contains "ingame", unlike the exact comparison
    // in OilAdderClock::CanUpdateOil.
    if (_nowtype == ModeTypes::LevelMode &&
        OilAdderClock::LoadedSceneName().find(OilAdderClock::kPlayScene) != std::string::npos)
        engine::Destroy(gameObject());
}

void OiShowlPanel::Update() {
    OilAdder* clock = OilAdder::GetSington();
    OilAdder::SetTime(remainText.get(), clock->remainAddoilTime);
    const float percent = clock->OilPesent();
    // The cast drops the fraction: 0.9 percent reads "0%", while the bar still gets a fill of
    // 0.009.
    if (Text* t = pesentText.get()) t->set_text(std::to_string(static_cast<long long>(percent)) + "%");
    if (Image* fill = pesentImage.get()) fill->set_fillAmount(percent / 100);
}

void OiShowlPanel::OnBuyOil() {
    // Real time: the panel opens also while the game is frozen.
    DOVirtual::DelayedCall(0.1f, [] {
        // A missing template is logged and nothing opens.
        auto panel = Resources::Load<Template>(kRefillPanelPath);
        if (!panel) {
            Log::Error(std::string("The refill panel template ") + kRefillPanelPath + " is missing");
            return;
        }
        Instantiate(panel);
        Log::Info("The fuel tank is empty: refill panel opened");
    }, true)->SetLink(this);
}
