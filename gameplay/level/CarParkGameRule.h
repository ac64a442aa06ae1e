#pragma once
// The play scene's level rule, reached through `single`. This is its outline: the members the
// mission steps read and write. The operations below only record that they were asked for until
// the rule's own behaviour (clock, win, fail, cameras, rewards) replaces their bodies.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "gameplay/level/InGameMission.h"
#include "gameplay/world/EasyTrafficSystem.h"

class CarParkGameRule : public engine::MonoBehaviour {
    PR_TYPE(CarParkGameRule, engine::MonoBehaviour)
public:
    static inline engine::Handle<CarParkGameRule> single;

    engine::Handle<engine::GameObject> userCar;        // the player's vehicle
    engine::Handle<engine::Transform> nowNodeTarget;   // the most recently started mission step
    engine::Handle<InGameMission> ingameMission;
    engine::Handle<EasyTrafficSystem> trafficSystem;
    std::string landCamera = "LandCamera";

    void Awake() override;
    void OnDestroy() override;

    void ChangeCameraTo(const std::string& name);
    void ChangeCameraBack();
    void OnFreeModeCheckPointEnter();
    void ShowWin();
    void ShowFail(const std::string& text);

    // What the outline was asked to do, in order ("ChangeCameraTo LandCamera", "ShowWin", ...).
    std::vector<std::string> requested;
};
