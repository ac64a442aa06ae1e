#pragma once
// The referee of the play scene, reached through `single`. It builds the level from its template
// ("Level/Level<n>", or the free-ride template), counts the level clock down, keeps the guide
// arrow on the current mission step, switches the follow camera between the vehicle's views,
// recovers a stuck vehicle and ends the level: a win pays stars and coins into the records at
// once, a time-out or an accident opens the fail panel. In the free rides every finished task
// pays 5000 coins and a new random task (one of levels 3 to 19) takes its place.
//
//   CarParkGameRule::single->ShowPause();          // HUD button (only while driving)
//   CarParkGameRule::single->ChangeCameraTo("LandCamera");
//
// The level ends once: a second "MissionComplete" (a parent step completing twice), a direct
// ShowWin after a win or a time-out after either changes nothing. Pausing is possible only while
// the level runs and no win or fail is under way, and resuming only from the pause.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "engine/core/Transform.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/ports/LevelRulePort.h"
#include "framework/ports/ModeTypes.h"
#include "gameplay/level/FreeRideTasks.h"
#include "gameplay/level/InGameMission.h"
#include "gameplay/level/LevelCameraDirector.h"
#include "gameplay/level/VehicleRecovery.h"
#include "gameplay/world/EasyTrafficSystem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class CarParkUICtrl;
class EasyPrefabNode;
class MissionArrow;
class Notification;
class SmoothFollow;

class CarParkGameRule : public engine::MonoBehaviour, public LevelRulePort {
    PR_TYPE(CarParkGameRule, engine::MonoBehaviour)
public:
    enum class GameState { starting = 0, running = 1, pause = 2, stop = 3, over = 4 };

    static inline engine::Single<CarParkGameRule> single;

    CarParkGameRule();

    GameState gameState = GameState::running;
    float time = 100;          // seconds left (counting up in an editor level)
    bool decreaseTime = true;  // the clock counts down (career only)
    bool EditorLevel = false;  // built by hand in the scene: no template, the clock counts up from 1
    bool win = false;
    bool fail = false;         // timed out
    bool isFreeMode = false;
    int level = 1;             // the player's current level, copied at start

    engine::Handle<EasyPrefabNode> nowLevelData;      // root of the built level or free-ride template
    engine::Handle<engine::GameObject> nowLevelRoot;  // the current free-ride task
    engine::Handle<engine::GameObject> userCar;       // the player's vehicle
    engine::Handle<engine::Transform> nowNodeTarget;  // the most recently started mission step
    engine::Handle<MissionArrow> arrow;
    bool arrowLookOther = false;
    engine::Handle<SmoothFollow> followCamera;
    std::vector<std::string> cameraList;       // the car's camera set-ups, in cycling order
    std::vector<std::string> cameraListPlane;  // the helicopter's
    int nowCameraIndex = 0;
    std::string landCamera = "LandCamera";
    engine::Handle<CarParkUICtrl> uiCtrl;
    engine::Handle<InGameMission> ingameMission;
    engine::Handle<EasyTrafficSystem> trafficSystem;
    bool isRecovering = false;
    float retime = 0;  // game time the recovery began
    engine::Handle<engine::Image> blackPanel;
    engine::Handle<engine::GameObject> freeModeShow;
    engine::Handle<engine::GameObject> proModeShow;
    engine::Handle<engine::GameObject> freeModeUnLockTip;
    engine::Handle<engine::Text> freeModeTaskText;
    engine::Handle<engine::Text> FreeModeReward;
    int FreeModeRewardMoney = 0;  // coins earned since the free ride was entered
    engine::Handle<engine::Text> paitentsNum;
    int MaxpaitentsNum = 0;
    int NowpaitentsNum = 0;
    float scoreScale = 1;
    float oilCount = 0;
    float currentCarOil = 0;
    engine::Handle<engine::Image> oilFill;

    // The current level's record, fetched while the cache is absent or keyless.
    std::shared_ptr<GDELevelDataData> currentLevelData();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetMode();
    void BlackPlay(float t);

    // Ends the level in a win (career) or pays for the finished task (free rides). The bus
    // delivers its message with the sender; a direct call has none.
    void MissionComplete();
    void MissionComplete(Notification* note);
    void ShowWin() override;
    void ShowWinUI();
    void ShowWinInfoMenu();
    void OutOfPowers() override;
    void ShowFail(const std::string& text) override;
    void OnFinishTrigger();
    void OnFreeModeCheckPointEnter();
    void ChangePaitentsNum(int n);
    void tryFixStopCarHelpBug();

    void ChangeCameraTo(const std::string& name) override;
    void ChangeCameraBack();
    void BackToNowCamera() override;
    void ResetCamera() override;
    void ChangeToWaterCamera() override;
    void ChangeCarCamera(bool force) override;
    void ChangeCamera() override;
    void CameraNextChange();
    bool TakeOverVehicle(engine::GameObject* vehicle, bool plane) override;
    engine::Transform* cameraRig() override;
    int cameraIndex() const override { return nowCameraIndex; }

    void RecoverCarPosition();
    void StartRecover();

    void ShowPause();
    void HidePause();

    void OnMenu();
    void OnLevelSelect();
    void OnReset();
    void OnNextLevel();

    void OilShowUI();
    void FreshFreeModeTip();
    void ChangeToLookMain();
    void ChangeToLookOther();

    // Invoked by name.
    void PlayMusic();
    void FreashLookTarget();
    void InitStartPaitent();
    void TipTweenOver();
    void SetTimeScale0();

    // Free rides.
    void FreshTask();
    void AddFreeModeReward();

    // The player controls the vehicle: a car's controller flag, else the helicopter's isCanUse.
    bool VehicleIsControllable() const;

    // The template path of a level ("Level/Level7").
    static std::string LevelTemplatePath(int levelNumber);
    static constexpr float kMissionTextSeconds = 4;
    static constexpr int kFirstTaskLevel = 3;
    static constexpr int kLastTaskLevel = 19;
    static constexpr int kTaskReward = 5000;
    // Makes the free-ride task draws repeatable (tests).
    static void SeedRandom(uint32_t seed);

private:
    engine::Handle<engine::Transform> arrowStepTarget_;  // the step target the arrow last took
    // Sets the state and logs "Level state: <name>".
    void EnterState(GameState state, const std::string& name);
    void BuildLevel();
    void TimeOut();
    void ZeroVehicleVelocity();
    void ShowHudValues();
    void LeaveTo(const std::string& scene, bool resetTimeScale);
    static void ShowObject(engine::GameObject* go, bool on);
    static void SetText(engine::Text* text, const std::string& value);

    std::shared_ptr<GDELevelDataData> currentLevelData_;
    ModeTypes mode_ = ModeTypes::LevelMode;
    bool levelEnded_ = false;    // a win was taken (MissionComplete or ShowWin)
    bool winShown_ = false;      // the win panel has paid
    bool failPending_ = false;   // an accident's fail panel is on its way
    // The camera work, the recovery and the free-ride tasks, each in a class of its own.
    LevelCameraDirector cameras_;
    VehicleRecovery recovery_;
    FreeRideTasks freeRide_;
};
