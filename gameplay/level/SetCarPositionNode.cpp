/*
 * Spawns the vehicle of a level and completes once it stands at the step's pose. MissionInit leads
 * to MissionStart, directly for a helicopter and by a delayed call for a car. MissionStart creates
 * the vehicle, records it in nowcar and in the rule, and schedules SetCarPosition, which applies
 * the pose and completes the step. If the player already has a vehicle that no sibling step of the
 * other kind placed, the step completes without spawning.
 */
#include "gameplay/level/SetCarPositionNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/level/CarParkGameRule.h"
#include "framework/ports/GameConfiguration.h"
#include "gameplay/vehicles/AutoRevisePos.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/world/EasyTrafficSystem.h"

using namespace engine;

PR_REGISTER(SetCarPositionNode) {
    type.Field("view", &SetCarPositionNode::view);
    type.Field("isLand", &SetCarPositionNode::isLand);
    type.Field("haveParkTable", &SetCarPositionNode::haveParkTable);
    type.Field("parkTable", &SetCarPositionNode::parkTable);
    type.Field("isLoad", &SetCarPositionNode::isLoad);
    type.Field("isCar", &SetCarPositionNode::isCar);
    type.Field("vehicle", &SetCarPositionNode::vehicle);
    type.Field("nowcar", &SetCarPositionNode::nowcar);
    type.Method("SetCarPosition", &SetCarPositionNode::SetCarPosition);
    type.Method("showTip", &SetCarPositionNode::showTip);
}

void SetCarPositionNode::GetExData() {
    MissionNode::GetExData();
    RegisterValue(isLand, "isLand");
    RegisterValue(haveParkTable, "haveParkTable");
}

void SetCarPositionNode::MissionInit() {
    if (view) view->SetActive(false);
    MissionNode::MissionInit();
    if (parkTable) parkTable->SetActive(haveParkTable);
    else if (haveParkTable) Log::Error(nodeName + ": SetCarPositionNode shows a park table it does not have", gameObject());
    // A helicopter is created inside this very call, so the park table has to be settled above. A
    // car waits 0.15 s.
    if (!isCar) MissionStart();
    else Invoke("MissionStart", 0.15f);
}

void SetCarPositionNode::MissionStart() {
    if (isLoad) return;  // one vehicle per step, however often it is started
    // Set before the test below, so a step that passes without spawning cannot spawn on a later
    // start either.
    isLoad = true;
    CarParkGameRule* rule = CarParkGameRule::single.get();
    if (rule && rule->userCar && !PlacedBySiblingOfOtherKind(rule->userCar.get())) {
        // The player already drives (a free-ride task built from a career level): no second
        // vehicle, the step just passes. A level that places both the car and the helicopter
        // has one placement step of each kind, and the second of them still spawns its own.
        MissionNode::MissionStart();
        MissionComplete();
        return;
    }
    DriveCarChange* change = DriveCarChange::single();
    if (isCar) {
        nowcar = change->CreateCar(transform(), vehicle);
        EasyTrafficSystem* traffic = rule ? rule->trafficSystem.get() : nullptr;
        // The scene is searched only when there is no rule or the rule holds no traffic system.
        if (!traffic) traffic = FindObjectOfType<EasyTrafficSystem>();
        if (traffic) traffic->FreashPoint(transform());
    } else {
        nowcar = change->CreatePlane();
        if (auto* revise = GetComponent<AutoRevisePos>()) revise->StartRevise();
    }
    // Sibling placement steps compare this value with the nowcar of the step that spawned it, so
    // both must name the same object.
    if (rule) rule->userCar = nowcar;
    Invoke("showTip", 1.0f);
    // The step completes in this delayed call, not here. For a car that is about 0.15 + 0.1 = 0.25
    // s after initialisation; the tip follows later, at about 1.15 s.
    Invoke("SetCarPosition", 0.1f);
    MissionNode::MissionStart();
}

// Looks only at direct children of the same parent. A car step that finds its helicopter sibling's
// vehicle as the user's gets true and spawns its own car; a vehicle no sibling spawned gives
// false.
bool SetCarPositionNode::PlacedBySiblingOfOtherKind(GameObject* vehicle) const {
    Transform* parent = transform()->parent();
    if (!vehicle || !parent) return false;
    for (Transform* child : parent->children()) {
        auto* other = child->gameObject()->GetComponent<SetCarPositionNode>();
        if (other && other != this && other->isCar != isCar && other->nowcar.get() == vehicle) return true;
    }
    return false;
}

void SetCarPositionNode::SetCarPosition() {
    if (GameObject* car = nowcar.get()) {
        car->transform()->set_position(transform()->position());
        car->transform()->set_eulerAngles(transform()->eulerAngles());
        if (!isCar) {
            // The flight state and the camera both follow isLand, so a landed helicopter starts
            // with the landing camera.
            if (auto* heli = car->GetComponent<Helicopter>()) heli->state = isLand ? HelicoperState::Land : HelicoperState::Fly;
            if (CarParkGameRule* rule = CarParkGameRule::single.get()) {
                if (isLand) rule->ChangeCameraTo(rule->landCamera);
                else rule->ChangeCameraBack();
            }
        }
    }
    // Outside the test for the vehicle, so the mission goes on even if the vehicle is gone by now.
    MissionComplete();
}

void SetCarPositionNode::showTip() {
    // In other game modes the key is neither read nor written, which keeps the one-time tip for
    // the first entry into this mode.
    if (GameConfiguration::gameMode() != GameMode::Treasure_hunt) return;
    if (PlayerPrefs::GetInt(kFirstEnterFreemodeKey) == 1) return;
    const char* path = GameConfiguration::freeMode() == FreeModeClasee::Free_Plane ? "Tip1_FreeMode" : "Tip2_FreeMode";
    if (auto t = Resources::Load<Template>(path)) Instantiate(t);
    PlayerPrefs::SetInt(kFirstEnterFreemodeKey, 1);
}
