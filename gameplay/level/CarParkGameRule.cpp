/*
 * Runs one career level or free ride from loading to the result panel and the way out to another
 * scene. Awake settles the mode, Start builds the level and schedules the delayed set-up, and
 * Update drives the clock, the oil and the HUD. Wins and fails wait a moment before their panel
 * opens, and gameState together with levelEnded_, failPending_, fail and winShown_ keeps an ending
 * from running twice. Camera, recovery and free-ride work is forwarded to three helper members
 * built with a reference to this rule.
 */
#include "gameplay/level/CarParkGameRule.h"

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DpadAxis.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweenShortcuts.h"
#include "engine/vehicle/CarController.h"
#include "framework/data/GDECarData.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/Main.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/ports/ModeInfo.h"
#include "framework/ports/LevelRulePort.h"
#include "framework/ports/OilAdder.h"
#include "framework/ports/RatemeLevelHandler.h"
#include "framework/ports/SDKManager.h"
#include "framework/shell/Loading.h"
#include "framework/shell/Notification.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/shell/SoundSetting.h"
#include "framework/ports/TimeManager.h"
#include "framework/uikit/UITween.h"
#include "gameplay/level/CarParkUICtrl.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/level/ParkHelpNode1.h"
#include "gameplay/level/PlaneHelpNode2.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/HelicopterCtrl.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "gameplay/world/MissionArrow.h"
#include "engine/math/Saturating.h"

using namespace engine;
using PromotSystem::InterstitialAdPosition;

PR_REGISTER(CarParkGameRule) {
    type.Field("gameState", &CarParkGameRule::gameState);
    type.Field("time", &CarParkGameRule::time);
    type.Field("decreaseTime", &CarParkGameRule::decreaseTime);
    type.Field("EditorLevel", &CarParkGameRule::EditorLevel);
    type.Field("win", &CarParkGameRule::win);
    type.Field("fail", &CarParkGameRule::fail);
    type.Field("isFreeMode", &CarParkGameRule::isFreeMode);
    type.Field("level", &CarParkGameRule::level);
    type.Field("nowLevelData", &CarParkGameRule::nowLevelData);
    type.Field("nowLevelRoot", &CarParkGameRule::nowLevelRoot);
    type.Field("userCar", &CarParkGameRule::userCar);
    type.Field("nowNodeTarget", &CarParkGameRule::nowNodeTarget);
    type.Field("arrow", &CarParkGameRule::arrow);
    type.Field("arrowLookOther", &CarParkGameRule::arrowLookOther);
    type.Field("followCamera", &CarParkGameRule::followCamera);
    type.Field("cameraList", &CarParkGameRule::cameraList);
    type.Field("cameraListPlane", &CarParkGameRule::cameraListPlane);
    type.Field("nowCameraIndex", &CarParkGameRule::nowCameraIndex);
    type.Field("landCamera", &CarParkGameRule::landCamera);
    type.Field("uiCtrl", &CarParkGameRule::uiCtrl);
    type.Field("ingameMission", &CarParkGameRule::ingameMission);
    type.Field("trafficSystem", &CarParkGameRule::trafficSystem);
    type.Field("isRecovering", &CarParkGameRule::isRecovering);
    type.Field("retime", &CarParkGameRule::retime);
    type.Field("blackPanel", &CarParkGameRule::blackPanel);
    type.Field("freeModeShow", &CarParkGameRule::freeModeShow);
    type.Field("proModeShow", &CarParkGameRule::proModeShow);
    type.Field("freeModeUnLockTip", &CarParkGameRule::freeModeUnLockTip);
    type.Field("freeModeTaskText", &CarParkGameRule::freeModeTaskText);
    type.Field("FreeModeReward", &CarParkGameRule::FreeModeReward);
    type.Field("FreeModeRewardMoney", &CarParkGameRule::FreeModeRewardMoney);
    type.Field("paitentsNum", &CarParkGameRule::paitentsNum);
    type.Field("MaxpaitentsNum", &CarParkGameRule::MaxpaitentsNum);
    type.Field("NowpaitentsNum", &CarParkGameRule::NowpaitentsNum);
    type.Field("scoreScale", &CarParkGameRule::scoreScale);
    type.Field("oilCount", &CarParkGameRule::oilCount);
    type.Field("currentCarOil", &CarParkGameRule::currentCarOil);
    type.Field("oilFill", &CarParkGameRule::oilFill);

    // The name alone is ambiguous, so the cast picks the overload that takes a Notification. Awake
    // gives NotificationCenter this same method name.
    type.Method("MissionComplete", static_cast<void (CarParkGameRule::*)(Notification*)>(&CarParkGameRule::MissionComplete));
    type.Method("ShowWin", &CarParkGameRule::ShowWin);
    type.Method("ShowWinUI", &CarParkGameRule::ShowWinUI);
    type.Method("ShowWinInfoMenu", &CarParkGameRule::ShowWinInfoMenu);
    type.Method("OutOfPowers", &CarParkGameRule::OutOfPowers);
    type.Method("ShowFail", &CarParkGameRule::ShowFail);
    type.Method("OnFinishTrigger", &CarParkGameRule::OnFinishTrigger);
    type.Method("OnFreeModeCheckPointEnter", &CarParkGameRule::OnFreeModeCheckPointEnter);
    type.Method("ChangePaitentsNum", &CarParkGameRule::ChangePaitentsNum);
    type.Method("tryFixStopCarHelpBug", &CarParkGameRule::tryFixStopCarHelpBug);
    type.Method("ChangeCameraTo", &CarParkGameRule::ChangeCameraTo);
    type.Method("ChangeCameraBack", &CarParkGameRule::ChangeCameraBack);
    type.Method("BackToNowCamera", &CarParkGameRule::BackToNowCamera);
    type.Method("ResetCamera", &CarParkGameRule::ResetCamera);
    type.Method("ChangeToWaterCamera", &CarParkGameRule::ChangeToWaterCamera);
    type.Method("ChangeCarCamera", &CarParkGameRule::ChangeCarCamera);
    type.Method("ChangeCamera", &CarParkGameRule::ChangeCamera);
    type.Method("CameraNextChange", &CarParkGameRule::CameraNextChange);
    type.Method("RecoverCarPosition", &CarParkGameRule::RecoverCarPosition);
    type.Method("StartRecover", &CarParkGameRule::StartRecover);
    type.Method("ShowPause", &CarParkGameRule::ShowPause);
    type.Method("HidePause", &CarParkGameRule::HidePause);
    type.Method("OnMenu", &CarParkGameRule::OnMenu);
    type.Method("OnLevelSelect", &CarParkGameRule::OnLevelSelect);
    type.Method("OnReset", &CarParkGameRule::OnReset);
    type.Method("OnNextLevel", &CarParkGameRule::OnNextLevel);
    type.Method("OilShowUI", &CarParkGameRule::OilShowUI);
    type.Method("FreshFreeModeTip", &CarParkGameRule::FreshFreeModeTip);
    type.Method("ChangeToLookMain", &CarParkGameRule::ChangeToLookMain);
    type.Method("ChangeToLookOther", &CarParkGameRule::ChangeToLookOther);
    type.Method("PlayMusic", &CarParkGameRule::PlayMusic);
    type.Method("FreashLookTarget", &CarParkGameRule::FreashLookTarget);
    type.Method("InitStartPaitent", &CarParkGameRule::InitStartPaitent);
    type.Method("TipTweenOver", &CarParkGameRule::TipTweenOver);
    type.Method("SetTimeScale0", &CarParkGameRule::SetTimeScale0);
    type.Method("FreshTask", &CarParkGameRule::FreshTask);
    type.Method("AddFreeModeReward", &CarParkGameRule::AddFreeModeReward);
}

namespace {

// Zones and the vehicle switch reach the scene's rule through the port.
const bool kRulePortRegistered = [] {
    // The getter reads `single` at each call, so registration needs no rule to exist yet and later
    // calls follow a change of scene.
    LevelRulePort::Register([]() -> LevelRulePort* { return CarParkGameRule::single.get(); });
    return true;
}();

}  // namespace

CarParkGameRule::CarParkGameRule() : cameras_(*this), recovery_(*this), freeRide_(*this) {}

void CarParkGameRule::SeedRandom(uint32_t seed) { FreeRideTasks::SeedRandom(seed); }

std::string CarParkGameRule::LevelTemplatePath(int levelNumber) { return "Level/Level" + std::to_string(levelNumber); }

void CarParkGameRule::ShowObject(GameObject* go, bool on) {
    // Null is accepted, so optional scene references need no test at the call; an object already
    // in the wanted state is not set again.
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void CarParkGameRule::SetText(engine::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

std::shared_ptr<GDELevelDataData> CarParkGameRule::currentLevelData() {
    // Fetched on first need and then kept, so this scene stays with the record it began with even
    // after OnNextLevel raises nowlevel. An empty result is asked for again at the next call and
    // may still be empty, which BuildLevel and ShowWinUI test for.
    if (GDEDataExtensions::IsNullOrEmpty(currentLevelData_))
        currentLevelData_ = Main::Sington()->GetNowLevelData(Main::Sington()->GetUserData()->nowlevel());
    return currentLevelData_;
}

// ---- Lifecycle ----

void CarParkGameRule::Awake() {
    single = this;
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::GamePlay);
    NotificationCenter::DefaultCenter()->AddObserver(this, "MissionComplete");
    // Must come before the isFreeMode test below and before Start, because BuildLevel picks the
    // template by the mode set here.
    SetMode();
    BlackPlay(3);
    if (isFreeMode) {
        UITween::ShowTween("OilShow");
        ModeInfo::GetSington()->SetHaveEnteredFreeMode(mode_, true);
        if (MissionArrow* a = arrow.get()) ShowObject(a->gameObject(), false);
    }
}

void CarParkGameRule::Start() {
    auto player = Main::Sington()->GetUserData();
    level = player->nowlevel();
    if (InGameMission* mission = ingameMission.get()) mission->InitData(currentLevelData());
    BuildLevel();
    // BuildLevel sets the state to stop when the record or the template is missing, so this line
    // and the mission text are skipped for a level that could not be built.
    if (gameState == GameState::running) Log::Info("Level state: running", gameObject());
    // The level's goal, on the task line the free rides use, for the first seconds of play.
    if (!isFreeMode && !EditorLevel && gameState == GameState::running) {
        SetText(freeModeTaskText.get(), currentLevelData()->mission1());
        UITween::ShowTween("MissionTip");
        Invoke("TipTweenOver", kMissionTextSeconds);
    }
    Invoke("PlayMusic", 0.1f);
    std::shared_ptr<GDECarData> car;
    if (GDEDataExtensions::TryGetCustom<GDECarData>(player->nowCar(), car)) {
        scoreScale = car->scoreAd();
        // The amount left and the capacity start equal, so OilShowUI begins with a full gauge, or
        // an empty one for a car whose oil is 0.
        oilCount = currentCarOil = car->oil();
    }
    // The once-a-second refresh also notices when the arrow's other target has gone; Update
    // handles a new step's target sooner.
    InvokeRepeating("FreashLookTarget", 0.1f, 1.0f);
    Invoke("InitStartPaitent", 0.1f);
}

void CarParkGameRule::BuildLevel() {
    if (EditorLevel) {
        // An editor level loads no template and its clock counts up. Starting at 1 keeps it above
        // the time <= 0 test in Update, which would end the level.
        time = 1;
        return;
    }
    if (!isFreeMode && GDEDataExtensions::IsNullOrEmpty(currentLevelData())) {
        // Saved data naming a level the records do not have: nothing to time or pay, so back to the garage.
        Log::Error("Level record for level " + std::to_string(level) + " is missing; back to the garage", gameObject());
        EnterState(GameState::stop, "stop");
        LeaveTo("Garage", true);
        return;
    }
    std::string path;
    // FreeMode2 gets the plane template and any other free mode the car one. A career level uses
    // its number, so level 3 loads Level/Level3.
    if (isFreeMode) path = mode_ == ModeTypes::FreeMode2 ? "Level/LevelFreePlane" : "Level/LevelFreeCar";
    else path = LevelTemplatePath(level);
    // The existence test lets a missing file leave through the same exit below as a template that
    // cannot be instantiated.
    std::shared_ptr<Template> t = Resources::Exists(path, {".json"}) ? Resources::Load<Template>(path) : nullptr;
    GameObject* root = t ? Instantiate(t) : nullptr;
    if (!root) {
        // Nothing to play: say which template, and let the player choose again.
        Log::Error("Level template " + path + " is missing; back to the garage", gameObject());
        EnterState(GameState::stop, "stop");
        LeaveTo("Garage", true);
        return;
    }
    // A root without this component is still played, but InitStartPaitent then has nothing to
    // search and the patient maximum stays 0.
    nowLevelData = root->GetComponent<EasyPrefabNode>();
    if (!nowLevelData) Log::Warning("Level template " + path + " has no EasyPrefabNode at its root", root);
    if (!isFreeMode) time = currentLevelData()->Time();
}

void CarParkGameRule::OnDisable() { AudioManager::StopAllOfSound("Fire_Loop"); }

void CarParkGameRule::OnDestroy() {
    single.Release(this);
}

void CarParkGameRule::SetMode() {
    mode_ = ModeInfo::GetSington()->nowModeType();
    // The static configuration follows the stored mode, so a level entered straight from the
    // command line (or after a restart) neither runs the career clock in a free ride nor the
    // other way round.
    GameConfiguration::AgreeWithMode(mode_);
    // Every mode but LevelMode counts as a free ride, so a newly added mode would be treated as
    // one too.
    isFreeMode = mode_ != ModeTypes::LevelMode;
    ShowObject(freeModeShow.get(), false);
    ShowObject(proModeShow.get(), mode_ == ModeTypes::LevelMode);
    // The countdown belongs to the career mode; with this false, Update leaves `time` as it is.
    decreaseTime = mode_ == ModeTypes::LevelMode;
}

void CarParkGameRule::EnterState(GameState state, const std::string& name) {
    gameState = state;
    // One line per change, so scripted runs can follow the level without reading the screen.
    Log::Info("Level state: " + name, gameObject());
}

void CarParkGameRule::BlackPlay(float t) {
    Image* panel = blackPanel.get();
    if (!panel) return;
    // Made opaque before it is activated, so the fade runs from full black to clear over t
    // seconds.
    panel->set_color(Color(0, 0, 0, 1));
    panel->gameObject()->SetActive(true);
    // The panel may be destroyed before the fade ends, so the callback keeps a handle and checks
    // it rather than a raw pointer.
    Handle<Image> h = panel;
    DOColor(panel, Color(0, 0, 0, 0), t)->OnComplete([h] {
        if (Image* p = h.get()) p->gameObject()->SetActive(false);
    });
}

// ---- Each frame ----

void CarParkGameRule::ZeroVehicleVelocity() { recovery_.ZeroVehicleVelocity(); }

void CarParkGameRule::Update() {
    // Recovery is updated in every state, unlike the clock and the oil, which stand still unless
    // the level is running.
    recovery_.Update();
    if (gameState == GameState::running) {
        // The clock waits until a vehicle is set. Outside GameMode::Normal the whole block is
        // skipped, so a time of 0 does not end such a ride.
        if (userCar && GameConfiguration::gameMode() == GameMode::Normal) {
            if (decreaseTime) {
                if (EditorLevel) time += Time::deltaTime();
                else if (time > 0) time -= Time::deltaTime();
            }
            // Fires once however far a long frame carried the clock below zero.
            if (time <= 0 && !fail && !win) TimeOut();
        }
        if (mode_ == ModeTypes::FreeMode2 && userCar) {
            if (EditorLevel) {
                oilCount += Time::deltaTime();
            } else {
                OilAdder* oil = OilAdder::GetSington();
                // Asked for again on each running frame while FreeMode2 has a vehicle. Running dry
                // raises no fail: the velocity is zeroed on every frame until the oil is above 0
                // again.
                oil->decreaseOil = true;
                if (oil->OilPesent() <= 0) ZeroVehicleVelocity();
            }
        }
    }
    // The guide arrow takes a new step's target at once rather than at the next second's refresh.
    if (userCar && nowNodeTarget && nowNodeTarget.get() != arrowStepTarget_.get()) FreashLookTarget();
    ShowHudValues();
}

void CarParkGameRule::TimeOut() {
    // Set at once, two seconds before the panel. It stops Update from timing out again, makes
    // MissionComplete ignore a late finish and blocks ShowPause. The state itself stays running,
    // because ShowFail does nothing in any other state.
    fail = true;
    time = -1;
    SoundSetting::PlaySound("TimeOut");
    if (CarParkUICtrl* hud = uiCtrl.get()) hud->ShowInfo("TIME OUT!");
    Scheduler::Get().DelayedCall(this, 2.0f, [this] { ShowFail("TIME OUT!"); }, true);
}

void CarParkGameRule::ShowHudValues() {
    GameObject* car = userCar.get();
    CarParkUICtrl* hud = uiCtrl.get();
    if (!car || !hud) return;
    const float height = car->transform()->position().y;
    SetText(hud->heightText.get(), std::to_string(static_cast<int>(height)));
    // The bar is full at a height of 140, so 35 fills a quarter of it.
    if (Image* bar = hud->heightImage.get()) bar->set_fillAmount(height / 140);
    if (auto* body = car->GetComponent<Rigidbody>()) {
        const float speed = body->velocity().magnitude();
        // The text shows ten times the speed, cut to a whole number, while the bar is full at 50:
        // a speed of 12.5 reads 125 and fills a quarter.
        SetText(hud->speedText.get(), std::to_string(static_cast<int>(speed * 10)));
        if (Image* bar = hud->speedImage.get()) bar->set_fillAmount(speed / 50);
    }
    // The water gauge shows the helicopter's tank while the player flies it.
    if (auto* heli = car->GetComponent<Helicopter>(); heli && heli->isCanUse)
        if (auto* cannon = car->GetComponent<HelicopterCtrl>()) hud->SetWaterBar(cannon->GetNowWaterValue());
}

// ---- Winning ----

void CarParkGameRule::MissionComplete() { MissionComplete(nullptr); }

void CarParkGameRule::MissionComplete(Notification* note) {
    // A fail already on its way wins over a late finish, in free rides as well.
    if (fail) return;
    if (!isFreeMode) {
        if (levelEnded_) {
            Log::Info("MissionComplete after the level was already won; ignored", gameObject());
            return;
        }
        // Shared with ShowWin, so whichever of the two comes first is the only win.
        levelEnded_ = true;
        win = true;
        // Half speed lasts until ShowWinUI sets the scale to 0.
        TimeManager::set_scale(0.5f);
        AudioManager::StopAllPlaylists();
        SoundSetting::PlaySound("LevelComplete");
        Scheduler::Get().DelayedCall(this, 2.0f, [this] { ShowWinUI(); }, true);
        // Leaving the running state freezes the clock at the value ShowWinUI turns into stars and
        // coins, and makes a ShowFail call still pending from OutOfPowers return without a panel.
        EnterState(GameState::stop, "win");
        return;
    }
    // A call without a notification passes a null sender on to the free-ride helper.
    freeRide_.MissionComplete(note ? note->sender.get() : nullptr);
}

// The other way to win: no slow motion, `win` stays unset and the panel comes after one second
// instead of two. It is refused unless the level is running.
void CarParkGameRule::ShowWin() {
    if (gameState != GameState::running || levelEnded_) return;
    levelEnded_ = true;
    EnterState(GameState::stop, "win");
    AudioManager::StopAllPlaylists();
    SoundSetting::PlaySound("LevelComplete");
    Scheduler::Get().DelayedCall(this, 1.0f, [this] { ShowWinUI(); }, true);
}

void CarParkGameRule::ShowWinUI() {
    // Stars and coins are paid below, so a second call must not get past this point.
    if (winShown_) return;
    winShown_ = true;
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::GameComplete);
    Invoke("SetTimeScale0", 0.5f);
    UITween::SetTweenHide("ShowInfo");
    UITween::SetTweenHide("OverHide");
    TimeManager::set_scale(0);
    CarParkUICtrl* hud = uiCtrl.get();
    if (hud) hud->OpenWin();
    // Hidden first, so that only the stars earned below appear, and the summary and its button
    // wait for their own ShowTween.
    for (const char* name : {"winOver", "winOverButton", "Star1", "Star2", "Star3"}) UITween::SetTweenHide(name);

    auto record = currentLevelData();
    if (GDEDataExtensions::IsNullOrEmpty(record)) {
        Log::Error("Level record for level " + std::to_string(level) + " is missing; no stars or coins", gameObject());
        return;
    }
    const float T = time;
    const float thresholds[3] = {record->g1st(), record->g2st(), record->g3st()};
    int stars = 0;
    for (int i = 0; i < 3; ++i) {
        // Each threshold is tested by itself against the seconds left, and an equal time earns
        // nothing. With thresholds 10, 20 and 30, a time of 25 gives two stars and a time of
        // exactly 20 gives one.
        if (T > thresholds[i]) {
            UITween::ShowTween("Star" + std::to_string(i + 1));
            ++stars;
        }
    }
    // Leaves 0.3 seconds for each star before the summary: 1.0 second with none, 1.9 with three.
    const float panelDelay = 1.0f + 0.3f * stars;

    auto player = Main::Sington()->GetUserData();
    int gained = 0;
    int starBonus = 0;
    // Only stars above the stored best are paid. With a best of 1, a result of 3 and 50 coins a
    // star, gained is 2 and the bonus 100; repeating the result pays no star bonus, though the
    // time bonus is paid on every win.
    if (stars > record->nowStars()) {
        gained = stars - record->nowStars();
        starBonus = SaturatingMul(record->money(), gained);
        record->set_nowStars(stars);
        player->set_totalStars(SaturatingAdd(player->totalStars(), gained));
    }
    // Called whatever the star count, so a win with no stars gets here too.
    Main::Sington()->SetNextLevelUnlock();
    // The bonus is worked out from the fractional time, but the label shows whole seconds: 25.5
    // seconds at 2 coins each pays 51 beside a label of x25.
    const int timeBonus = SaturatingCast<int>(static_cast<double>(T) * record->itemmoney());
    if (hud)
        hud->SetWinInfo(starBonus, timeBonus, "x" + std::to_string(gained) + "     x" + std::to_string(record->money()),
                        "x" + std::to_string(static_cast<int>(T)) + "     x" + FloatToString(record->itemmoney()));
    // Added in two saturating steps, so a very large balance stops at the limit of int instead of
    // wrapping to a negative one.
    player->set_money(SaturatingAdd(SaturatingAdd(player->money(), starBonus), timeBonus));

    Scheduler::Get().DelayedCall(this, panelDelay, [this] { ShowWinInfoMenu(); }, true);
}

void CarParkGameRule::ShowWinInfoMenu() {
    Log::Info("ShowWinInfoMenu", gameObject());
    UITween::ShowTween("winOver");
    // The button is shown from the callback given to CompleteLevel, so that handler decides when
    // the player can go on.
    Scheduler::Get().DelayedCall(this, 0.5f, [this] {
        RatemeLevelHandler::GetInstance()->CompleteLevel(
            std::to_string(Main::Sington()->GetUserData()->nowlevel()), [] { UITween::ShowTween("winOverButton"); },
            this);
    }, true);
}

void CarParkGameRule::SetTimeScale0() { TimeManager::set_scale(0); }

// ---- Failing ----

void CarParkGameRule::OutOfPowers() {
    if (gameState != GameState::running || failPending_) return;
    // Further accidents during the two-second wait are ignored, and ShowPause is blocked. The
    // state stays running, as ShowFail needs it to be.
    failPending_ = true;
    SoundSetting::PlaySound("TimeOut");
    if (CarParkUICtrl* hud = uiCtrl.get()) hud->ShowInfo("Accident!");
    Scheduler::Get().DelayedCall(this, 2.0f, [this] { ShowFail("GameOver!"); }, true);
}

void CarParkGameRule::ShowFail(const std::string& text) {
    // Both fail routes arrive here after their delay. If a time-out and an accident overlap, the
    // first to arrive stops the level and the second returns here; a win in between has the same
    // effect.
    if (gameState != GameState::running) return;
    EnterState(GameState::stop, "fail (" + text + ")");
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::GameFail);
    AudioManager::StopAllOfSound("CrowdLoopBig");
    UITween::SetTweenHide("ShowInfo");
    UITween::SetTweenHide("OverHide");
    TimeManager::set_scale(0);
    if (CarParkUICtrl* hud = uiCtrl.get()) hud->OpenFail(text);
}

void CarParkGameRule::OnFinishTrigger() {
    // Only a level already stopped is refused, so this also works from pause. It is neither a win
    // nor a fail: no panel opens and nothing is paid, the camera just goes to its finish view.
    if (gameState == GameState::stop) return;
    EnterState(GameState::stop, "stop");
    cameras_.ShowFinishView();
}

// ---- Small operations ----

void CarParkGameRule::OnFreeModeCheckPointEnter() {
    // Only displays the figure; no money is added here.
    if (CarParkUICtrl* hud = uiCtrl.get()) hud->ShowReward(10);
}

void CarParkGameRule::ChangePaitentsNum(int n) {
    // n may be 0, which just rewrites the text, as InitStartPaitent does. With 2 of 5 counted, n =
    // 1 shows 3/5; nothing here caps the count at the maximum.
    NowpaitentsNum += n;
    const std::string count = std::to_string(NowpaitentsNum) + "/" + std::to_string(MaxpaitentsNum);
    SetText(paitentsNum.get(), count);
    if (MaxpaitentsNum > 0) Log::Info("Patients: " + count, gameObject());
}

void CarParkGameRule::tryFixStopCarHelpBug() {
    // An id of -1 marks a pad with no finger on it, so only held pads are released.
    for (DpadAxis* pad : DpadAxis::AllItems())
        if (pad->LastFingerId != -1) pad->TryRelease(pad->LastFingerId);
}

void CarParkGameRule::OilShowUI() {
    // The test guards the division for a car with no capacity, which shows an empty gauge; 30 left
    // of 60 fills half.
    if (Image* fill = oilFill.get()) fill->set_fillAmount(currentCarOil != 0 ? oilCount / currentCarOil : 0);
}

void CarParkGameRule::FreshFreeModeTip() {
    ModeInfo* modes = ModeInfo::GetSington();
    bool show = modes->UnlockFreeMode(ModeTypes::FreeMode1);
    // Having entered FreeMode2 before also shows the tip, but it is looked up only when the first
    // check says no. Without data for that mode the tip stays hidden.
    if (!show)
        if (ModeItem* plane = modes->GetModeData(ModeTypes::FreeMode2)) show = plane->haveEnteredFreeMode;
    ShowObject(freeModeUnLockTip.get(), show);
}

void CarParkGameRule::ChangeToLookMain() {
    // Green stands for the main target and red, in ChangeToLookOther, for another one. Neither
    // method touches lookTarget; they change the colour and the flag.
    if (MissionArrow* a = arrow.get()) a->ChangeColor(Color(0, 1, 0, 1));
    arrowLookOther = false;
}

void CarParkGameRule::ChangeToLookOther() {
    if (MissionArrow* a = arrow.get()) a->ChangeColor(Color(1, 0, 0, 1));
    arrowLookOther = true;
}

void CarParkGameRule::PlayMusic() {
    // The camera index is reset here too, a tenth of a second after Start, so a value set before
    // then does not last.
    nowCameraIndex = 0;
    SoundSetting::PlayMusic("InGame");
}

void CarParkGameRule::FreashLookTarget() {
    MissionArrow* a = arrow.get();
    if (!a) return;
    if (userCar && nowNodeTarget) {
        a->lookTarget = nowNodeTarget;
        // Remembers which step the arrow was given. Update compares it with nowNodeTarget and
        // calls this method again when they differ.
        arrowStepTarget_ = nowNodeTarget;
    }
    // When the other target is gone and no step has taken its place, the arrow returns to its main
    // colour and flag.
    if (arrowLookOther && !a->lookTarget) ChangeToLookMain();
}

void CarParkGameRule::InitStartPaitent() {
    // Counted from zero, so a second run does not add to the first. Three enabled ParkHelpNode1
    // steps and two enabled PlaneHelpNode2 steps give 5; disabled ones are left out.
    MaxpaitentsNum = 0;
    if (EasyPrefabNode* root = nowLevelData.get()) {
        for (auto* step : root->gameObject()->GetComponentsInChildren<ParkHelpNode1>())
            if (step->enabled()) ++MaxpaitentsNum;
        for (auto* step : root->gameObject()->GetComponentsInChildren<PlaneHelpNode2>())
            if (step->enabled()) ++MaxpaitentsNum;
    }
    ChangePaitentsNum(0);
}

// ---- Free rides ----

void CarParkGameRule::FreshTask() { freeRide_.FreshTask(); }

void CarParkGameRule::TipTweenOver() { UITween::HideTween("MissionTip"); }

void CarParkGameRule::AddFreeModeReward() { freeRide_.AddFreeModeReward(); }

// ---- Pause and leaving ----

bool CarParkGameRule::VehicleIsControllable() const {
    GameObject* car = userCar.get();
    if (!car) return false;
    // The car controller is asked first, so an object with both components gets the car's answer.
    // With neither, or with no vehicle, the result is false and ShowPause does nothing.
    if (auto* controller = car->GetComponent<CarController>()) return controller->canControl;
    if (auto* heli = car->GetComponent<Helicopter>()) return heli->isCanUse;
    return false;
}

void CarParkGameRule::ShowPause() {
    // Not in the win's slow motion, nor while a fail is on its way: pausing then would lose the
    // win or swallow the fail panel.
    if (gameState != GameState::running || win || fail || failPending_ || levelEnded_) return;
    if (!VehicleIsControllable()) return;
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::GamePause);
    TimeManager::set_scale(0);
    if (CarParkUICtrl* hud = uiCtrl.get()) hud->OpenPause();
    EnterState(GameState::pause, "pause");
}

void CarParkGameRule::HidePause() {
    // Anything but a real pause is refused; otherwise a stray call could restart time and play
    // behind a win or fail panel.
    if (gameState != GameState::pause) return;
    TimeManager::set_scale(1);
    if (CarParkUICtrl* hud = uiCtrl.get()) hud->ClosePause();
    EnterState(GameState::running, "running");
    // Pads are released on resuming, so a direction held when the pause began does not go on
    // steering.
    DpadAxis::ForceReleaseAllItems();
}

void CarParkGameRule::LeaveTo(const std::string& scene, bool resetTimeScale) {
    AudioManager::StopEverything();
    // The pause, win and fail panels leave the scale at 0, so callers pass true to put it back to
    // 1 before the next scene loads.
    if (resetTimeScale) TimeManager::set_scale(1);
    Loading::LoadScene(scene, Loading::kLoadingScene);
}

void CarParkGameRule::OnMenu() { LeaveTo("Cover", true); }

void CarParkGameRule::OnLevelSelect() { LeaveTo("Garage", true); }

void CarParkGameRule::OnReset() {
    // Restarts by loading the rule's own scene again, then falls back to the active scene and last
    // to "ingame".
    Scene* scene = gameObject()->scene();
    if (!scene) scene = SceneManager::GetActiveScene();
    LeaveTo(scene ? scene->name() : std::string("ingame"), true);
}

void CarParkGameRule::OnNextLevel() {
    Main* data = Main::Sington();
    // After the last level the stored level number is left as it is.
    if (data->IsLastLevel()) {
        LeaveTo("Cover", false);
        return;
    }
    auto player = data->GetUserData();
    // Raised before the load, so the next scene reads the new number: 4 becomes 5.
    player->set_nowlevel(player->nowlevel() + 1);
    LeaveTo("Garage", false);
}

// ---- Recovery ----

void CarParkGameRule::RecoverCarPosition() { recovery_.RecoverCarPosition(); }

void CarParkGameRule::StartRecover() { recovery_.StartRecover(); }

// ---- Cameras ----

void CarParkGameRule::ChangeCarCamera(bool force) { cameras_.ChangeCarCamera(force); }

void CarParkGameRule::ChangeCamera() { cameras_.ChangeCamera(); }

void CarParkGameRule::CameraNextChange() { cameras_.CameraNextChange(); }

void CarParkGameRule::ChangeCameraTo(const std::string& name) { cameras_.ChangeCameraTo(name); }

// This and BackToNowCamera do the same as ChangeCamera; each name is registered separately for
// calls by name.
void CarParkGameRule::ChangeCameraBack() { cameras_.ChangeCamera(); }

void CarParkGameRule::BackToNowCamera() { cameras_.ChangeCamera(); }

void CarParkGameRule::ResetCamera() { cameras_.ResetCamera(); }

void CarParkGameRule::ChangeToWaterCamera() { cameras_.ChangeToWaterCamera(); }

bool CarParkGameRule::TakeOverVehicle(GameObject* vehicle, bool plane) { return cameras_.TakeOverVehicle(vehicle, plane); }

Transform* CarParkGameRule::cameraRig() {
    SmoothFollow* rig = followCamera.get();
    // Null when no follow camera is set or it has been destroyed, so callers must test the result.
    return rig ? rig->transform() : nullptr;
}
