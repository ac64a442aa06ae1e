#pragma once
// The level rule's camera work: which of the vehicle's camera set-ups the follow camera shows,
// cycling through them, the named views the mission steps ask for, and pointing the camera at
// the vehicle the switch hands control to. Owned by `CarParkGameRule`, whose camera methods
// forward here; the set-up lists, the index and the follow camera stay the rule's fields (the
// scene data names them).
#include <string>

namespace engine {
class GameObject;
}
class CarParkGameRule;

class LevelCameraDirector {
public:
    explicit LevelCameraDirector(CarParkGameRule& rule) : rule_(&rule) {}
    LevelCameraDirector(const LevelCameraDirector&) = delete;
    LevelCameraDirector& operator=(const LevelCameraDirector&) = delete;

    // The car's set-up at the current index; the driver's view swaps the body for the cockpit.
    void ChangeCarCamera(bool force);
    // The helicopter's set-up at the current index; the first-person view follows its body.
    void ChangeCamera();
    // The next set-up of the vehicle in use, when the camera shows one of that vehicle's list.
    void CameraNextChange();
    // A named view with a fade, following the vehicle in use.
    void ChangeCameraTo(const std::string& name);
    // Back to the current set-up of the vehicle in use.
    void ResetCamera();
    void ChangeToWaterCamera();
    // The view after the finish line.
    void ShowFinishView();
    // See LevelRulePort::TakeOverVehicle.
    bool TakeOverVehicle(engine::GameObject* vehicle, bool plane);

private:
    CarParkGameRule* rule_;
};
