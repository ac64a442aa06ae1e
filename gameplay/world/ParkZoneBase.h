#pragma once
// What the timed parking zones share: while a parking probe is inside the centre trigger and the
// zone's condition on the vehicle holds without a break for `completeTime` seconds of game time,
// the zone succeeds (latched), sends "ParkOK" with the probe's object to its own object, and
// removes its progress display. A frame inside with the condition false starts the count again;
// the last probe leaving removes the display and keeps the time reached.
//
// The vehicle is the probe's parent, which carries the rigid body (and, for a helicopter, the
// flight model). Only horizontal speed counts.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "gameplay/world/ParkInfo.h"
#include "gameplay/world/ParkTriger.h"

class ParkZoneBase : public engine::MonoBehaviour {
    PR_TYPE(ParkZoneBase, engine::MonoBehaviour)
public:
    engine::Handle<ParkTriger> center;
    float completeTime = 2;
    float time = 0;
    float progress = 0;      // time / completeTime; the display shows the previous frame's value
    bool succeed = false;    // set once, never cleared
    float targetSpeed = 0;   // the vehicle's last measured horizontal speed
    engine::Handle<ParkInfo> bar;
    bool isCar = false;      // either flag selects the strict test
    bool needLanded = false;
    engine::Handle<engine::Transform> bestStopPosition;

    void Update() override;

    bool strict() const { return isCar || needLanded; }

protected:
    // Whether the vehicle meets the zone's condition at that horizontal speed; nullopt when the
    // zone cannot judge this vehicle (nothing changes then).
    virtual std::optional<bool> Condition(engine::GameObject* vehicle, float horizontalSpeed) = 0;
    // Catalogue path of the progress display.
    virtual const char* DisplayTemplate() const = 0;

private:
    void RemoveBar();
    bool warnedNoCenter_ = false;
    bool warnedNoBody_ = false;
    bool warnedNoDisplay_ = false;
};
