#pragma once
// The play scene's vehicle switch. For now it creates the player's car and helicopter from the
// chosen vehicle keys; handing control between them comes with the switching itself.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "gameplay/vehicles/DriveType.h"

class DriveCarChange : public engine::MonoBehaviour {
    PR_TYPE(DriveCarChange, engine::MonoBehaviour)
public:
    DriveType nowDrivetype = DriveType::nothing;

    // The live instance; else the first one in the scene; else a new object "DriveCarChange".
    static DriveCarChange* single();

    // The template "Car/<nowCar>" at the pose of `pos`.
    engine::GameObject* CreateCar(engine::Transform* pos);
    // The template "Plane/<nowPlane>" at its own pose.
    engine::GameObject* CreatePlane();

    void Awake() override;
    void OnDestroy() override;

private:
    // The vehicle template, or (when it is missing) an empty stand-in named after the key and
    // tagged "Player", so a level still runs.
    static engine::GameObject* CreateVehicle(const std::string& folder, const std::string& key,
                                             engine::Transform* pose);
    static engine::Handle<DriveCarChange> single_;
};
