#pragma once
// The car's cockpit. For now: at creation it makes the on-screen car panel from the template
// "MobileCarControl", keeps its TruckUi, and hands the panel to the vehicle switch, which shows
// it only while the car is driven (DriveCarChange::CarUserUI); the panel's gauge cluster becomes
// the switch's `instrument`. The panel goes with the car.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "gameplay/vehicles/TruckUi.h"

class CarMachineCtrl : public engine::MonoBehaviour {
    PR_TYPE(CarMachineCtrl, engine::MonoBehaviour)
public:
    static constexpr const char* kPanelTemplate = "MobileCarControl";

    engine::Handle<TruckUi> ui;
    // The panel's root object.
    engine::Handle<engine::GameObject> panel;

    void Awake() override;
    void OnDestroy() override;

private:
    void CreatePanel();
};
