/*
 * Turns the rule's camera index into a named set-up for the follow camera and switches the vehicle
 * parts that have to match it. `CameraNextChange` advances the index and `ResetCamera` keeps it;
 * both then go to `ChangeCamera` for a plane or `ChangeCarCamera` otherwise, which read the name
 * from the matching list. The views requested by name leave the index alone, so `ResetCamera` can
 * return to the earlier set-up. Both lists share the one index, which is why `TakeOverVehicle`
 * puts it back to 0.
 */
#include "gameplay/level/LevelCameraDirector.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/uikit/UITween.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/FirstViewObj.h"
#include "gameplay/vehicles/SmoothFollow.h"

using namespace engine;

namespace {

const char* kCarDriverView = "CameraCar3";
const char* kPlaneFirstView = "FristView";

// The scene's vehicle switch, without making one where there is none.
DriveCarChange* Switcher() { return FindObjectOfType<DriveCarChange>(true) ? DriveCarChange::single() : nullptr; }

// Accepts null, so callers can pass optional parts directly, and calls `SetActive` only when the
// state really changes.
void ShowObject(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void LevelCameraDirector::ChangeCarCamera(bool force) {
    CarParkGameRule& rule = *rule_;
    SmoothFollow* follow = rule.followCamera.get();
    GameObject* car = rule.userCar.get();
    CarComponent* parts = car ? car->GetComponent<CarComponent>() : nullptr;
    DriveCarChange* switcher = Switcher();
    GameObject* instrument = switcher ? switcher->instrument.get() : nullptr;
    // The index is checked against this list because it is shared with the plane's list, which may
    // have a different length.
    const std::string name = rule.nowCameraIndex >= 0 && rule.nowCameraIndex < static_cast<int>(rule.cameraList.size())
                                 ? rule.cameraList[rule.nowCameraIndex]
                                 : "";
    // With `force` the outer body and the instrument come back even while the driver's view is the
    // current set-up, and the follow camera keeps both its set-up and its target.
    if (name != kCarDriverView || force) {
        UITween::SetTweenShow("ArrowTargetAnim");
        if (!force && follow) {
            follow->ChangeCameraByName(name, true);
            if (car) follow->target = car->transform();
        }
        if (parts) {
            ShowObject(parts->fristBody.get(), false);
            ShowObject(parts->CarBody.get(), true);
        }
        ShowObject(instrument, true);
        return;
    }
    UITween::SetTweenTarget("ArrowTargetAnim");
    Log::Info("Change first!!!", rule.gameObject());
    if (follow) {
        // A car without a `fristTarget` keeps the camera's previous target; the set-up still
        // changes.
        if (parts && parts->fristTarget) follow->target = parts->fristTarget;
        follow->ChangeCameraByName(name, false);
    }
    if (parts) {
        ShowObject(parts->fristBody.get(), true);
        ShowObject(parts->CarBody.get(), false);
    }
    ShowObject(instrument, false);
}

void LevelCameraDirector::ChangeCamera() {
    CarParkGameRule& rule = *rule_;
    SmoothFollow* follow = rule.followCamera.get();
    GameObject* vehicle = rule.userCar.get();
    FirstViewObj* view = vehicle ? vehicle->GetComponentInChildren<FirstViewObj>(true) : nullptr;
    const std::string name =
        rule.nowCameraIndex >= 0 && rule.nowCameraIndex < static_cast<int>(rule.cameraListPlane.size())
            ? rule.cameraListPlane[rule.nowCameraIndex]
            : "";
    if (name == kPlaneFirstView) {
        UITween::SetTweenHide("ArrowTargetAnim");
        if (follow) {
            follow->ChangeCameraByName(name, false);
            if (vehicle) {
                // The helicopter's visual body when it has one, else the helicopter itself.
                Transform* body = vehicle->transform()->Find("body");
                follow->target = body ? body : vehicle->transform();
            }
        }
        if (view) view->ChangeToFirstView();
        return;
    }
    if (follow) {
        follow->ChangeCameraByName(name, true);
        if (vehicle) follow->target = vehicle->transform();
    }
    // Runs for each set-up other than the first-person one, without checking whether that view was
    // on.
    if (view) view->ChangeBack();
}

void LevelCameraDirector::CameraNextChange() {
    CarParkGameRule& rule = *rule_;
    DriveCarChange* switcher = Switcher();
    // Without a vehicle switch the drive type is `nothing`, no list is chosen and the request is
    // ignored.
    const DriveType drive = switcher ? switcher->nowDrivetype : DriveType::nothing;
    const std::vector<std::string>* list = drive == DriveType::plane ? &rule.cameraListPlane
                                           : drive == DriveType::car ? &rule.cameraList
                                                                     : nullptr;
    SmoothFollow* follow = rule.followCamera.get();
    if (!list || list->empty() || !follow) return;
    // While the camera shows a view outside the list, such as "GameOver2", the request is dropped,
    // so cycling cannot break into a view that was asked for by name.
    if (std::find(list->begin(), list->end(), follow->nowFollowData.name) == list->end()) return;
    // Wraps at the end: with three set-ups the index goes 0, 1, 2, 0. The step starts from the
    // stored index, not from the position of the name found above.
    rule.nowCameraIndex = rule.nowCameraIndex + 1 >= static_cast<int>(list->size()) ? 0 : rule.nowCameraIndex + 1;
    PlayerPrefs::SetInt("NowCamera", rule.nowCameraIndex);
    if (drive == DriveType::plane) ChangeCamera();
    else ChangeCarCamera(false);
}

// The index is not touched here, and the vehicle's own first-person state is undone before the
// camera moves to the named view.
void LevelCameraDirector::ChangeCameraTo(const std::string& name) {
    CarParkGameRule& rule = *rule_;
    UITween::SetTweenHide("FristView");
    GameObject* vehicle = rule.userCar.get();
    if (vehicle)
        if (auto* view = vehicle->GetComponentInChildren<FirstViewObj>(true)) view->ChangeBack();
    if (SmoothFollow* follow = rule.followCamera.get()) {
        follow->ChangeCameraByNameWithFade(name, 0.3f, 0.5f);
        if (vehicle) follow->target = vehicle->transform();
    }
}

void LevelCameraDirector::ResetCamera() {
    DriveCarChange* switcher = Switcher();
    // Anything but a plane, including a scene without a vehicle switch, is treated as a car.
    if (switcher && switcher->nowDrivetype == DriveType::plane) ChangeCamera();
    else ChangeCarCamera(false);
}

void LevelCameraDirector::ChangeToWaterCamera() {
    if (SmoothFollow* follow = rule_->followCamera.get()) follow->ChangeCameraByName("Camera1", true);
    UITween::SetTweenHide("FristView");
}

void LevelCameraDirector::ShowFinishView() {
    if (SmoothFollow* follow = rule_->followCamera.get()) follow->ChangeCameraByName("GameOver2", true);
}

bool LevelCameraDirector::TakeOverVehicle(GameObject* vehicle, bool plane) {
    CarParkGameRule& rule = *rule_;
    // The old index belonged to the previous vehicle's list. The reset is not written to the
    // preferences; only `CameraNextChange` does that.
    rule.nowCameraIndex = 0;
    rule.userCar = vehicle;
    SmoothFollow* follow = rule.followCamera.get();
    // No camera counts as success, because the vehicle has already been recorded in the rule.
    if (!follow) return true;
    if (vehicle) follow->target = vehicle->transform();
    const std::vector<std::string>& list = plane ? rule.cameraListPlane : rule.cameraList;
    // The only failure: the index, the vehicle and the camera target have changed by now, but
    // there is no set-up to show.
    if (list.empty()) return false;
    follow->ChangeCameraByName(list.front(), false);
    return true;
}
