#pragma once
// The prototype wheel vehicle: a self-contained controller that drives its physics wheels from
// the cross-platform axes while the player rides it (`isCanUse`), can turn in the air, caps its
// horizontal speed and rolls its wheel models. It checks its set-up at creation and reports
// every inconsistency; a set-up with errors does nothing but keeps its centre of mass.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/vehicles/WheelControl.h"

class VehicleController : public engine::MonoBehaviour {
    PR_TYPE(VehicleController, engine::MonoBehaviour)
public:
    static constexpr float kRollRate = 100;       // model roll, degrees per unit of speed per second
    static constexpr float kForwardCone = 50;     // degrees: velocity within it rolls forward

    engine::Handle<engine::Rigidbody> rigibody;
    float normalDrag = 0;
    std::string ThrottleAxisName = "Vertical";
    std::string SteeringAxisName = "Horizontal";
    std::string EBrakeButtonName = "Jump";
    bool isCanUse = false;
    int NumWheels = 0;
    std::vector<WheelControl> Wheels;
    float EBrakePower = 0;
    float EBrakeStiffness = 2;
    float NotCtrlGrag = 2;
    engine::Vector3 CenterOfMass;
    bool HasInAirControl = false;
    float InAirYawSpeed = 0, InAirPitchSpeed = 0, InAirRollSpeed = 0;
    bool LimitHorizontalVelocity = false;
    float MaxHorizontalVelocity = 0;
    bool IsInitialized = false;

    // The cross-platform axis of that name, 0 for an empty name.
    static float Axis(const std::string& name);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetUp();
};
