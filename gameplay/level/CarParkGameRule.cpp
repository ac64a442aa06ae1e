#include "gameplay/level/CarParkGameRule.h"

using namespace engine;

PR_REGISTER(CarParkGameRule) {
    type.Field("userCar", &CarParkGameRule::userCar);
    type.Field("nowNodeTarget", &CarParkGameRule::nowNodeTarget);
    type.Field("ingameMission", &CarParkGameRule::ingameMission);
    type.Field("trafficSystem", &CarParkGameRule::trafficSystem);
    type.Field("landCamera", &CarParkGameRule::landCamera);
    type.Method("ChangeCameraTo", &CarParkGameRule::ChangeCameraTo);
    type.Method("ChangeCameraBack", &CarParkGameRule::ChangeCameraBack);
    type.Method("OnFreeModeCheckPointEnter", &CarParkGameRule::OnFreeModeCheckPointEnter);
    type.Method("ShowWin", &CarParkGameRule::ShowWin);
    type.Method("ShowFail", &CarParkGameRule::ShowFail);
}

void CarParkGameRule::Awake() { single = this; }

void CarParkGameRule::OnDestroy() {
    if (single.get() == this) single = nullptr;
}

void CarParkGameRule::ChangeCameraTo(const std::string& name) { requested.push_back("ChangeCameraTo " + name); }
void CarParkGameRule::ChangeCameraBack() { requested.push_back("ChangeCameraBack"); }
void CarParkGameRule::OnFreeModeCheckPointEnter() { requested.push_back("OnFreeModeCheckPointEnter"); }
void CarParkGameRule::ShowWin() { requested.push_back("ShowWin"); }
void CarParkGameRule::ShowFail(const std::string& text) { requested.push_back("ShowFail " + text); }
