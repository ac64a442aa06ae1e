#pragma once
// What the helicopter's task steps share. The step hides its zone and markers until it starts,
// then lists itself as a main target and shows them. The first frame the running step finds its
// zone succeeded (once per level run) it hides the zone and takes the arrival: the helicopter's
// controls lock, the level clock stops, the view changes to `cameraName`, the helicopter is
// levelled and moved onto the zone's best stop, and the task's action runs. The action ends in
// Unlock and MissionComplete, which drops the target, restores the view and hides the markers.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/world/ParkArea.h"

class Helicopter;
class HelicopterCtrl;
class HookAnimation;

class HelicopterTaskNode : public MissionNode {
    PR_TYPE(HelicopterTaskNode, MissionNode)
public:
    std::string cameraName = "Camera_Ladder";
    engine::Handle<ParkArea> parkArea;
    std::vector<engine::Handle<engine::GameObject>> view;
    bool doOnce = true;  // the arrival has not been handled

    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void Update() override;

    std::string MissingTemplateParts() const override;

    // The arrival of `probe` (the vehicle's parking probe object).
    virtual void ParkOK(engine::GameObject* probe);

    void JustBody();
    // Moves the helicopter onto the zone's best stop over `seconds`; with `thenOver` the task
    // continues in ChangePosisionOver.
    void ChangePosision(float seconds, bool thenOver);
    virtual void ChangePosisionOver() {}

    // The level rule's vehicle and its parts (nullptr when absent).
    static engine::GameObject* UserCar();
    static Helicopter* UserHelicopter();
    static HelicopterCtrl* UserHelicopterCtrl();
    static HookAnimation* UserHook();

protected:
    // Locks the controls, stops the clock and changes the view (all but landing).
    void LockForAction();
    // Hands the controls and the clock back.
    void Unlock();
    // Only the zone (landing) or the zone and the markers.
    virtual bool hasMarkers() const { return true; }
    void ShowMarkers(bool show);
    // Names the authored references that are missing; "" when complete.
    virtual std::string MissingRefs() const;
    bool arrived_ = false;
};
