/*
 * Runs boarding at a stop. ParkOK validates the vehicle's path and starts, SendCurrent sends the
 * passenger at nowindex_, and NextPeople re-arms itself by timer until the list is used up. Update
 * meanwhile waits for the passengers to disappear and posts the end; detect_ and over_ keep the
 * start and the end from repeating.
 */
#include "gameplay/world/BusParkMission.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/world/LookAtCamera.h"

using namespace engine;

PR_REGISTER(BusParkMission) {
    type.Field("list", &BusParkMission::list);
    type.Field("info", &BusParkMission::info);
    type.Field("nowindex", &BusParkMission::nowindex_);
    type.Field("detect", &BusParkMission::detect_);
    type.Field("needGetIn", &BusParkMission::needGetIn);
    type.Method("ParkOK", &BusParkMission::ParkOK);
    type.Method("NextPeople", &BusParkMission::NextPeople);
}

void BusParkMission::ParkOK(GameObject* probe) {
    if (!needGetIn) {
        Log::Info("Start Throw Objects", gameObject());
        return;
    }
    // A second start would add another timer chain and advance nowindex_ twice per interval.
    if (detect_) return;
    if (list.empty()) {
        Log::Error("BusParkMission " + gameObject()->name() + ": no passengers to board", gameObject());
        return;
    }
    BusRoadInfo* path = BusRoadInfo::PathOf(probe, "BusParkMission " + gameObject()->name());
    if (!path) return;  // nobody could ever board: the stop does not start
    NotificationCenter::DefaultCenter()->PostNotification(this, "PlayDown");
    // Set only after the list and path checks, so a refused attempt can be repeated, for instance
    // with another vehicle.
    detect_ = true;
    info = path;
    SendCurrent();
    // The first passenger has just left; with three, they leave at 0, 2 and 4 s.
    Invoke("NextPeople", kNextPeopleTime);
    // Zero scale hides the stop but keeps its object active, which Update still needs.
    transform()->set_localScale(Vector3(0, 0, 0));
}

void BusParkMission::SendCurrent() {
    BusRoadInfo* path = info.get();
    if (nowindex_ < 0 || nowindex_ >= static_cast<int>(list.size()) || !path) return;
    if (DancePeople* person = list[nowindex_].get()) {
        // A waiting passenger faces away from the camera; walking, it must face where it goes,
        // or the facing turns it back every frame and it never reaches the door.
        if (auto* look = person->GetComponent<LookAtCamera>()) look->set_enabled(false);
        person->WalkToTarget(path->list);
        Log::Info("Passenger " + person->gameObject()->name() + " walks to the bus (" + std::to_string(nowindex_ + 1) + "/" +
                      std::to_string(list.size()) + ")",
                  gameObject());
    }
}

void BusParkMission::NextPeople() {
    ++nowindex_;
    if (nowindex_ < static_cast<int>(list.size())) {
        SendCurrent();
        Invoke("NextPeople", kNextPeopleTime);
    }
}

void BusParkMission::Update() {
    if (!detect_ || over_) return;
    // DancePeople::changeOver deactivates a passenger who has boarded, so one still active, even
    // if not yet sent, holds the end back. Empty handles count as gone.
    for (const auto& person : list)
        if (person && person->gameObject()->activeSelf()) return;
    over_ = true;
    Log::Info("doOnce", gameObject());
    NotificationCenter::DefaultCenter()->PostNotification(this, "PlayUp");
}
