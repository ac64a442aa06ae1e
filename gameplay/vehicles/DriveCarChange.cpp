/*
 * Builds the player's car and helicopter and moves control, camera, map marker and on-screen
 * controls from one to the other. Both vehicles start without control; ChangeUserDrive fades to
 * black and the fade's callback runs ChangeToCar or ChangeToPlane. nowDrivetype records the
 * vehicle in use and must be set before FreshShowControl, which picks the panels from it, while
 * Update uses it to keep the helicopter visible. A separate part lends out random patient figures
 * from a pool.
 */
#include "gameplay/vehicles/DriveCarChange.h"


#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/vehicle/CarController.h"
#include "framework/data/Main.h"
#include "framework/ports/LevelRulePort.h"
#include "framework/shell/BlackScreen.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/MiniMapPoint.h"

using namespace engine;

PR_REGISTER(DriveCarChange) {
    type.Field("nowDrivetype", &DriveCarChange::nowDrivetype);
    type.Field("CarUserUI", &DriveCarChange::CarUserUI);
    type.Field("PlaneUserUI", &DriveCarChange::PlaneUserUI);
    type.Field("userCar", &DriveCarChange::userCar);
    type.Field("userHelicopter", &DriveCarChange::userHelicopter);
    type.Field("allPeople", &DriveCarChange::allPeople);
    type.Field("NowPeopleIndex", &DriveCarChange::NowPeopleIndex);
    type.Field("NowPeople", &DriveCarChange::NowPeople);
    type.Field("instrument", &DriveCarChange::instrument);
    type.Method("ChangeUserDrive", &DriveCarChange::ChangeUserDrive);
    type.Method("ChangeToCar", &DriveCarChange::ChangeToCar);
    type.Method("ChangeToPlane", &DriveCarChange::ChangeToPlane);
    type.Method("FreshShowControl", &DriveCarChange::FreshShowControl);
    type.Method("GetRandomPatient", &DriveCarChange::GetRandomPatient);
}

Single<DriveCarChange> DriveCarChange::single_;

namespace {

// Text for a value outside the enum sits in a per-thread buffer that the next such call
// overwrites, so copy it if it must last.
const char* NameOf(DriveType type) {
    switch (type) {
        case DriveType::nothing: return "nothing";
        case DriveType::car: return "car";
        case DriveType::plane: return "plane";
    }
    // Not a member: the number as text.
    static thread_local std::string text;
    text = std::to_string(static_cast<int>(type));
    return text.c_str();
}

}  // namespace

// Patient picks draw on this generator, so the same seed repeats them as long as the other draws
// are the same too.
void DriveCarChange::SeedRandom(uint32_t seed) { Random::InitState(seed); }

DriveCarChange* DriveCarChange::single() { return single_.FindOrCreate("DriveCarChange"); }

LevelRulePort* DriveCarChange::carrule() { return LevelRulePort::Current(); }

void DriveCarChange::Awake() { single_.ClaimIfFree(this); }

void DriveCarChange::OnDestroy() { single_.Release(this); }

GameObject* DriveCarChange::CreateCar(Transform* pos, const std::string& key) {
    Log::Info("创建汽车");
    // An empty key means the car saved in the user data; an explicit key overrides it.
    GameObject* car = CreateVehicle("Car/", key.empty() ? Main::Sington()->GetUserData()->nowCar() : key, kDefaultCar, pos);
    AddUserCar(car);
    return car;
}

void DriveCarChange::AddUserCar(GameObject* obj) {
    if (!obj) return;
    // The object is kept apart from its controller, so ChangeToCar can still find a car that has
    // no CarController.
    carObject_ = obj;
    userCar = obj->GetComponent<CarController>();
    // Control stays off until ChangeToCar grants it, so a newly built car does not answer the
    // player yet.
    if (userCar) userCar->canControl = false;
    else Log::Warning("DriveCarChange: the car '" + obj->name() + "' has no CarController; it cannot be driven", obj);
}

GameObject* DriveCarChange::CreatePlane() {
    GameObject* plane = CreateVehicle("Plane/", Main::Sington()->GetUserData()->nowPlane(), kDefaultPlane, nullptr);
    AddUserHelicopter(plane);
    return plane;
}

void DriveCarChange::AddUserHelicopter(GameObject* obj) {
    if (!obj) return;
    planeObject_ = obj;
    userHelicopter = obj->GetComponent<Helicopter>();
    if (userHelicopter) userHelicopter->isCanUse = false;
    else Log::Warning("DriveCarChange: the helicopter '" + obj->name() + "' has no Helicopter; it cannot be flown", obj);
    // Unlike the car, the helicopter is also hidden until ChangeToPlane shows it.
    obj->SetActive(false);
}

GameObject* DriveCarChange::CreateVehicle(const std::string& folder, const std::string& key,
                                          const std::string& defaultKey, Transform* pose) {
    // There are two fallbacks: a key missing from the catalogue is replaced by defaultKey, and a
    // template that cannot be built is replaced by an empty object at the same pose.
    std::string chosen = key;
    // Saved text only ever names an entry of the catalogue, never a file.
    if (!Resources::Exists(folder + chosen, {".json"})) {
        Log::Warning("Vehicle '" + folder + chosen + "' is not in the catalogue; using '" + folder + defaultKey + "'");
        chosen = defaultKey;
    }
    GameObject* vehicle = nullptr;
    if (auto t = Resources::Load<Template>(folder + chosen)) {
        vehicle = pose ? Instantiate(t, pose->position(), pose->rotation()) : Instantiate(t);
    }
    if (!vehicle) {
        Log::Error("Vehicle template '" + folder + chosen + "' could not be built; using an empty stand-in");
        vehicle = GameObject::Create(chosen);
        vehicle->set_tag("Player");
        if (pose) vehicle->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    }
    return vehicle;
}

void DriveCarChange::ChangeUserDrive(DriveType type) {
    Log::Info(std::string(NameOf(nowDrivetype)) + "切换至" + NameOf(type), gameObject());
    // Asking for the vehicle already in use returns before the fade, so the screen does not go
    // black for nothing.
    if (type == nowDrivetype) return;
    if (type != DriveType::car && type != DriveType::plane) return;
    // The callback may run after this object is destroyed; the handle then tests false and the
    // switch is dropped, where a raw pointer would dangle.
    Handle<DriveCarChange> self(this);
    if (type == DriveType::plane)
        BlackScreen::PlayBlack([self] { if (self) self->ChangeToPlane(); }, 1, this);
    else
        BlackScreen::PlayBlack([self] { if (self) self->ChangeToCar(); }, 1, this);
}

void DriveCarChange::SetMiniMapPoint(GameObject* vehicle, bool on) {
    if (!vehicle) return;
    // The argument true includes inactive objects, needed because ChangeToPlane sets the marker
    // while the helicopter is still hidden.
    if (auto* point = vehicle->GetComponentInChildren<MiniMapPoint>(true)) point->set_enabled(on);
}

void DriveCarChange::ChangeToCar() {
    // The controller's object comes first; the stored object serves when there is no controller.
    // This check precedes the changes below, so a failed switch leaves mode, control and panels as
    // they were.
    GameObject* car = userCar ? userCar->gameObject() : carObject_.get();
    if (!car) {
        // Nothing to hand control to: the vehicle in use keeps it.
        Log::Error("DriveCarChange: switch to the car asked for, but there is no car", gameObject());
        return;
    }
    nowDrivetype = DriveType::car;
    // A missing rule or a refused camera does not stop the switch; the refusal is just logged.
    if (LevelRulePort* rule = carrule())
        if (!rule->TakeOverVehicle(car, false))
            Log::Warning("DriveCarChange: the level rule has no car camera set-ups", gameObject());
    if (userCar) userCar->canControl = true;
    SetMiniMapPoint(car, true);
    if (GameObject* plane = userHelicopter ? userHelicopter->gameObject() : planeObject_.get()) {
        if (userHelicopter) userHelicopter->isCanUse = false;
        SetMiniMapPoint(plane, false);
        // The mode is already car here. Were it still plane, Update would show the helicopter
        // again on the next frame.
        plane->SetActive(false);
    }
    FreshShowControl();
}

void DriveCarChange::ChangeToPlane() {
    GameObject* plane = userHelicopter ? userHelicopter->gameObject() : planeObject_.get();
    if (!plane) {
        Log::Error("DriveCarChange: switch to the helicopter asked for, but there is no helicopter", gameObject());
        return;
    }
    if (userHelicopter) userHelicopter->isCanUse = true;
    nowDrivetype = DriveType::plane;
    if (LevelRulePort* rule = carrule())
        if (!rule->TakeOverVehicle(plane, true))
            Log::Warning("DriveCarChange: the level rule has no helicopter camera set-ups", gameObject());
    SetMiniMapPoint(plane, true);
    plane->SetActive(true);
    // The car loses control and its map marker but stays active, so it remains standing in the
    // scene.
    if (GameObject* car = userCar ? userCar->gameObject() : carObject_.get()) {
        // The siren flag goes off; the siren sound itself is left as it is.
        if (auto* effects = car->GetComponent<CarComponent>()) effects->isPlayLight = false;
        if (userCar) userCar->canControl = false;
        SetMiniMapPoint(car, false);
    }
    FreshShowControl();
}

void DriveCarChange::Update() {
    // While flying, a helicopter that something else has hidden is shown again on the next update;
    // in other modes it is left alone.
    if (nowDrivetype != DriveType::plane) return;
    GameObject* plane = userHelicopter ? userHelicopter->gameObject() : planeObject_.get();
    if (plane && !plane->activeSelf()) {
        Log::Info(std::string("显示飞机") + BoolToString(plane->activeSelf()), gameObject());
        plane->SetActive(true);
    }
}

void DriveCarChange::FreshShowControl() {
    // The other vehicle's panels are hidden before the current one's are shown, so a panel listed
    // for both ends up visible. With neither vehicle in use, both lists are hidden.
    switch (nowDrivetype) {
        case DriveType::car:
            UIShowOrHide(DriveType::plane, false);
            UIShowOrHide(DriveType::car, true);
            break;
        case DriveType::plane:
            UIShowOrHide(DriveType::car, false);
            UIShowOrHide(DriveType::plane, true);
            break;
        default:
            UIShowOrHide(DriveType::car, false);
            UIShowOrHide(DriveType::plane, false);
            break;
    }
}

void DriveCarChange::UIShowOrHide(DriveType type, bool on) {
    // A type other than car selects the helicopter's list.
    auto& list = type == DriveType::car ? CarUserUI : PlaneUserUI;
    for (auto& panel : list)
        if (GameObject* go = panel.get()) go->SetActive(on);
}

GameObject* DriveCarChange::GetRandomPatient() {
    // The figure lent out last is taken back first: parented here, moved to the local origin and
    // hidden. This happens even when the pool turns out to be empty.
    if (GameObject* current = NowPeople.get()) {
        current->transform()->SetParent(transform());
        current->transform()->set_localPosition(Vector3(0, 0, 0));
        current->SetActive(false);
    }
    if (allPeople.empty()) {
        Log::Warning("DriveCarChange: no patient figures in the pool", gameObject());
        NowPeople = nullptr;
        return nullptr;
    }
    // The draw covers the whole pool, including the figure just taken back, so the same one can
    // come twice running; a pool of one gives it each time. The figure is returned without being
    // shown or placed, which is left to the caller.
    NowPeopleIndex = Random::PickIndex(allPeople.size());
    NowPeople = allPeople[static_cast<size_t>(NowPeopleIndex)];
    return NowPeople.get();
}
