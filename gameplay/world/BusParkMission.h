#pragma once
// A bus stop: on its zone's "ParkOK" the waiting passengers walk the parked vehicle's boarding
// path one after another, 2 s apart; "PlayDown" is posted when boarding starts and "PlayUp" once
// the last passenger has faded out. With `needGetIn` false the zone only logs.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "gameplay/world/BusRoadInfo.h"
#include "gameplay/world/DancePeople.h"

class BusParkMission : public engine::MonoBehaviour {
    PR_TYPE(BusParkMission, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<DancePeople>> list;
    engine::Handle<BusRoadInfo> info;
    bool needGetIn = true;

    static constexpr float kNextPeopleTime = 2;

    void ParkOK(engine::GameObject* probe);
    void NextPeople();
    void Update() override;

    bool detect() const { return detect_; }
    int nowindex() const { return nowindex_; }

private:
    void SendCurrent();
    int nowindex_ = 0;
    bool detect_ = false;
    bool over_ = false;
};
