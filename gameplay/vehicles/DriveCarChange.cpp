#include "gameplay/vehicles/DriveCarChange.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "framework/data/Main.h"

using namespace engine;

PR_REGISTER(DriveCarChange) {
    type.Field("nowDrivetype", &DriveCarChange::nowDrivetype);
}

Handle<DriveCarChange> DriveCarChange::single_;

DriveCarChange* DriveCarChange::single() {
    if (DriveCarChange* d = single_.get()) return d;
    if (DriveCarChange* found = FindObjectOfType<DriveCarChange>()) {
        single_ = found;
        return found;
    }
    single_ = GameObject::Create("DriveCarChange")->AddComponent<DriveCarChange>();
    return single_.get();
}

void DriveCarChange::Awake() {
    if (!single_) single_ = this;
}

void DriveCarChange::OnDestroy() {
    if (single_.get() == this) single_ = nullptr;
}

GameObject* DriveCarChange::CreateCar(Transform* pos) {
    Log::Info("创建汽车");
    return CreateVehicle("Car/", Main::Sington()->GetUserData()->nowCar(), pos);
}

GameObject* DriveCarChange::CreatePlane() {
    return CreateVehicle("Plane/", Main::Sington()->GetUserData()->nowPlane(), nullptr);
}

GameObject* DriveCarChange::CreateVehicle(const std::string& folder, const std::string& key, Transform* pose) {
    GameObject* vehicle = nullptr;
    if (auto t = Resources::Load<Template>(folder + key)) {
        vehicle = pose ? Instantiate(t, pose->position(), pose->rotation()) : Instantiate(t);
    }
    if (!vehicle) {
        vehicle = GameObject::Create(key);
        vehicle->set_tag("Player");
        if (pose) vehicle->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    }
    return vehicle;
}
