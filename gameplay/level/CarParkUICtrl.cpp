/*
 * Drives the level's HUD and its pause, win and fail panels. Each frame it polls the level rule
 * for the remaining time and rewrites the clock labels, while the panels, info line, bonuses and
 * rewards change only when a caller asks. The stored control scheme is applied shortly after start
 * and again when the pause closes. Scene references are checked for null before use, so a scene
 * may leave a widget unassigned. Reward coins are not added here but handed to DeferredCredit with
 * a delay.
 */
#include "gameplay/level/CarParkUICtrl.h"

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "engine/input/DpadAxis.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/GDEUserDataData.h"
#include "framework/data/Main.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/ports/GetRewardAnim.h"
#include "framework/shell/DeferredCredit.h"
#include "framework/uikit/UITween.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/vehicles/CarControlUI.h"
#include "engine/math/Saturating.h"

using namespace engine;

// The strings are the names by which fields and methods are looked up, so renaming a member in C++
// must leave its string alone unless the users of that name change too.
PR_REGISTER(CarParkUICtrl) {
    type.Field("gameRule", &CarParkUICtrl::gameRule);
    type.Field("gameTimeText", &CarParkUICtrl::gameTimeText);
    type.Field("gameTimeText2", &CarParkUICtrl::gameTimeText2);
    type.Field("infoText", &CarParkUICtrl::infoText);
    type.Field("waterBar", &CarParkUICtrl::waterBar);
    type.Field("pause", &CarParkUICtrl::pause);
    type.Field("win", &CarParkUICtrl::win);
    type.Field("fail", &CarParkUICtrl::fail);
    type.Field("starBonue", &CarParkUICtrl::starBonue);
    type.Field("timeBonus", &CarParkUICtrl::timeBonus);
    type.Field("totalBonus", &CarParkUICtrl::totalBonus);
    type.Field("starInfo", &CarParkUICtrl::starInfo);
    type.Field("timeInfo", &CarParkUICtrl::timeInfo);
    type.Field("speedText", &CarParkUICtrl::speedText);
    type.Field("heightText", &CarParkUICtrl::heightText);
    type.Field("speedImage", &CarParkUICtrl::speedImage);
    type.Field("heightImage", &CarParkUICtrl::heightImage);
    type.Field("failClass", &CarParkUICtrl::failClass);
    type.Field("blackmask", &CarParkUICtrl::blackmask);
    type.Field("isShowFail", &CarParkUICtrl::isShowFail);
    type.Field("nowGameGetMoney", &CarParkUICtrl::nowGameGetMoney);
    type.Field("cashAnimText", &CarParkUICtrl::cashAnimText);
    type.Field("cashAnim", &CarParkUICtrl::cashAnim);
    type.Field("effextMovetarget", &CarParkUICtrl::effextMovetarget);
    type.Field("ctrls", &CarParkUICtrl::ctrls);
    type.Field("fireButton", &CarParkUICtrl::fireButton);
    type.Field("nowGameGetMoney2", &CarParkUICtrl::nowGameGetMoney2);
    type.Method("FreashTime", &CarParkUICtrl::FreashTime);
    type.Method("ShowInfo", &CarParkUICtrl::ShowInfo);
    type.Method("OpenWin", &CarParkUICtrl::OpenWin);
    type.Method("OpenFail", &CarParkUICtrl::OpenFail);
    type.Method("OpenPause", &CarParkUICtrl::OpenPause);
    type.Method("ClosePause", &CarParkUICtrl::ClosePause);
    type.Method("FreashCtrl", &CarParkUICtrl::FreashCtrl);
    type.Method("ShowReward", &CarParkUICtrl::ShowReward);
    type.Method("SetWaterBar", &CarParkUICtrl::SetWaterBar);
}

namespace {
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}
}  // namespace

// Fractions are cut, not rounded, and negative time shows as 00:00. For 125.7 seconds, m is 2 and
// s is 5, giving "02:05". There is no hours part: 3725 seconds gives "62:05".
std::string CarParkUICtrl::MinutesSeconds(float seconds) {
    float t = seconds < 0 ? 0 : seconds;
    int m = static_cast<int>(t / 60);
    int s = static_cast<int>(t - m * 60.0f);
    return fmt::format("{:02d}:{:02d}", m, s);
}

// The reference set on this object wins over the global rule. The result can still be null, so
// callers must check it.
CarParkGameRule* CarParkUICtrl::Rule() const {
    if (CarParkGameRule* r = gameRule.get()) return r;
    return CarParkGameRule::single.get();
}

void CarParkUICtrl::Start() {
    if (GameConfiguration::gameMode() == GameMode::Treasure_hunt)
        if (CarParkGameRule* rule = Rule())
            if (GameObject* pro = rule->proModeShow.get()) pro->SetActive(false);
    if (GameObject* mask = blackmask.get()) Destroy(mask, 0.5f);
    // Started by name, so the string must stay equal to the registered method name.
    Invoke("FreashCtrl", 0.1f);
}

void CarParkUICtrl::Update() { FreashTime(); }

void CarParkUICtrl::FreashTime() {
    CarParkGameRule* rule = Rule();
    // Without a rule the labels keep their last text.
    if (!rule) return;
    const std::string clock = MinutesSeconds(rule->time);
    SetText(gameTimeText.get(), "Time:" + clock);
    SetText(gameTimeText2.get(), clock);
}

void CarParkUICtrl::ShowInfo(const std::string& text) {
    SetText(infoText.get(), text);
    UITween::ShowTween("ShowInfo");
}

void CarParkUICtrl::OpenWin() {
    if (GameObject* panel = win.get()) panel->SetActive(true);
    UITween::ShowTween("win");
}

void CarParkUICtrl::SetWinInfo(int starBonus, int timeBonusValue, const std::string& starLine,
                               const std::string& timeLine) {
    SetText(starBonue.get(), std::to_string(starBonus));
    SetText(timeBonus.get(), std::to_string(timeBonusValue));
    nowGameGetMoney = timeBonusValue;
    // The sum saturates, so two very large bonuses cannot wrap round to a negative total.
    SetText(totalBonus.get(), std::to_string(SaturatingAdd(starBonus, timeBonusValue)));
    SetText(starInfo.get(), starLine);
    SetText(timeInfo.get(), timeLine);
}

void CarParkUICtrl::OpenFail(const std::string& reason) {
    // The first reason stays on screen: later calls return before touching the text or replaying
    // the tween, until isShowFail is cleared.
    if (isShowFail) return;
    if (GameObject* panel = fail.get()) panel->SetActive(true);
    SetText(failClass.get(), reason);
    UITween::ShowTween("Fail");
    isShowFail = true;
}

void CarParkUICtrl::OpenPause() {
    if (GameObject* panel = pause.get()) panel->SetActive(true);
    UITween::ShowTween("Pause");
}

void CarParkUICtrl::ClosePause() {
    // Picks up a control scheme that was changed while the pause panel was open.
    FreashCtrl();
    UITween::HideTween("Pause");
    // The delayed call captures a handle, not a raw pointer, and resolves it when it runs, so a
    // panel destroyed during that second is skipped.
    Handle<GameObject> panel = pause;
    // The panel stays up for its hide tween.
    Scheduler::Get().DelayedCall(this, 1.0f, [panel] {
        if (GameObject* p = panel.get()) p->SetActive(false);
    }, true);
}

void CarParkUICtrl::FreashCtrl() {
    // Scheme 0 applies when the player has never stored a choice.
    const int scheme = PlayerPrefs::GetInt(CarControlUI::kCtrlTypeKey, 0);
    std::vector<CarControlUI*> panels = FindObjectsOfType<CarControlUI>();
    DpadAxis* pad = FindObjectOfType<DpadAxis>();
    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i]->ChangeCtrl(scheme);
        // The pad receives one release attempt per panel, with the panel's index as the argument:
        // three panels give 0, 1 and 2.
        if (pad) pad->TryRelease(static_cast<int>(i));
    }
}

void CarParkUICtrl::ShowReward(int amount) {
    SetText(cashAnimText.get(), "+" + std::to_string(amount));
    // Used when no animation is assigned; otherwise the animation's own length replaces it, so the
    // credit is timed to the end of the effect.
    float delay = 2;
    if (GetRewardAnim* anim = cashAnim.get()) {
        anim->PlayAnim();
        delay = anim->animTime;
    }
    DeferredCredit::Coins(amount, delay);
}

int CarParkUICtrl::pendingRewardCoins() const { return DeferredCredit::PendingCoins(); }

// The value goes to the image as given, with no clamping here.
void CarParkUICtrl::SetWaterBar(float v) {
    if (Image* bar = waterBar.get()) bar->set_fillAmount(v);
}
