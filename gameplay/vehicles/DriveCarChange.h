#pragma once
// The play scene's vehicle switch. It creates the player's car and helicopter from the chosen
// vehicle keys (both without control), hands control from one to the other behind a short black
// screen, swaps the control panels, the camera set-up list and the mini-map markers, and keeps the
// pool of patient figures the rescue missions draw from.
//
//   DriveCarChange::single()->CreateCar(step->transform());
//   DriveCarChange::single()->ChangeUserDrive(DriveType::car);  // takes effect 0.5 s later
//
// A request for the type already under control, or for `nothing`, does nothing. `nowDrivetype`
// changes only when the switch takes effect, so a second request made meanwhile is checked
// against the old type and its callback runs with the waiting ones at the first half time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "engine/core/Transform.h"
#include "gameplay/vehicles/DriveType.h"

namespace engine {
class CarController;
}
class LevelRulePort;
class Helicopter;

class DriveCarChange : public engine::MonoBehaviour {
    PR_TYPE(DriveCarChange, engine::MonoBehaviour)
public:
    DriveType nowDrivetype = DriveType::nothing;
    // Panels shown only while driving the car (the cockpit appends the one it makes) and only
    // while flying (scene data).
    std::vector<engine::Handle<engine::GameObject>> CarUserUI;
    std::vector<engine::Handle<engine::GameObject>> PlaneUserUI;
    engine::Handle<engine::CarController> userCar;
    engine::Handle<Helicopter> userHelicopter;
    // The patient figures and the one drawn last.
    std::vector<engine::Handle<engine::GameObject>> allPeople;
    int NowPeopleIndex = 0;
    engine::Handle<engine::GameObject> NowPeople;
    // The cockpit's gauge cluster (set by the cockpit, shown and hidden by the level rule).
    engine::Handle<engine::GameObject> instrument;

    // The live instance; else the first one in the scene; else a new object "DriveCarChange".
    static DriveCarChange* single();
    // The level rule of the scene (null when there is none).
    static LevelRulePort* carrule();

    // The template "Car/<nowCar>" at the pose of `pos` (its own pose when null), without control.
    // A chosen key the catalogue lacks is logged and "car1" is used instead.
    // `key` names a catalogue car a level brings (the bus); empty: the player's chosen car.
    engine::GameObject* CreateCar(engine::Transform* pos, const std::string& key = {});
    void AddUserCar(engine::GameObject* obj);
    // The template "Plane/<nowPlane>" at its own pose, without control and inactive. A chosen key
    // the catalogue lacks is logged and "plane1" is used instead.
    engine::GameObject* CreatePlane();
    void AddUserHelicopter(engine::GameObject* obj);

    // Asks for a switch (see the top of this file). Also callable by name with the type's number.
    void ChangeUserDrive(DriveType type);
    // The switches themselves; they run at the black screen's half time.
    void ChangeToCar();
    void ChangeToPlane();

    // Shows the panels of `nowDrivetype` and hides the others (both hidden for `nothing`).
    void FreshShowControl();
    // Activates (on) or deactivates the car's panels for `car`, else the helicopter's.
    void UIShowOrHide(DriveType type, bool on);

    // Puts the current patient back (under this object, inactive) and draws a new one, uniformly
    // from `allPeople`. Returned inactive; null (logged) when the pool is empty.
    engine::GameObject* GetRandomPatient();

    // The vehicle objects made or handed over, whether or not they carry a controller.
    engine::GameObject* carObject() const { return carObject_.get(); }
    engine::GameObject* planeObject() const { return planeObject_.get(); }

    // Makes the patient draws repeatable (tests).
    static void SeedRandom(uint32_t seed);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr const char* kDefaultCar = "car1";
    static constexpr const char* kDefaultPlane = "plane1";

private:
    // The template of the chosen key, else of the default key (logged), else an empty stand-in
    // named after the key and tagged "Player", so a level still runs.
    static engine::GameObject* CreateVehicle(const std::string& folder, const std::string& key,
                                             const std::string& defaultKey, engine::Transform* pose);
    static void SetMiniMapPoint(engine::GameObject* vehicle, bool on);

    engine::Handle<engine::GameObject> carObject_;
    engine::Handle<engine::GameObject> planeObject_;
    static engine::Single<DriveCarChange> single_;
};
