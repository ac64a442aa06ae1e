/*
 * Drives a set of wheel colliders from three named input axes. SetUp, run from Awake, checks the
 * configuration and remembers the original drag and wheel friction. Update then passes throttle,
 * brake and steering to the wheels, turns the body in the air and moves the wheel models, while
 * FixedUpdate caps the speed and picks the drag. A failed setup stops both through IsInitialized;
 * isCanUse stops only the control, so an idle vehicle still shows rolling wheels.
 */
#include "gameplay/vehicles/VehicleController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"

using namespace engine;

PR_REGISTER(VehicleController) {
    type.Field("rigibody", &VehicleController::rigibody);
    type.Field("normalDrag", &VehicleController::normalDrag);
    type.Field("ThrottleAxisName", &VehicleController::ThrottleAxisName);
    type.Field("SteeringAxisName", &VehicleController::SteeringAxisName);
    type.Field("EBrakeButtonName", &VehicleController::EBrakeButtonName);
    type.Field("isCanUse", &VehicleController::isCanUse);
    type.Field("NumWheels", &VehicleController::NumWheels);
    type.Field("Wheels", &VehicleController::Wheels);
    type.Field("EBrakePower", &VehicleController::EBrakePower);
    type.Field("EBrakeStiffness", &VehicleController::EBrakeStiffness);
    type.Field("NotCtrlGrag", &VehicleController::NotCtrlGrag);
    type.Field("CenterOfMass", &VehicleController::CenterOfMass);
    type.Field("HasInAirControl", &VehicleController::HasInAirControl);
    type.Field("InAirYawSpeed", &VehicleController::InAirYawSpeed);
    type.Field("InAirPitchSpeed", &VehicleController::InAirPitchSpeed);
    type.Field("InAirRollSpeed", &VehicleController::InAirRollSpeed);
    type.Field("LimitHorizontalVelocity", &VehicleController::LimitHorizontalVelocity);
    type.Field("MaxHorizontalVelocity", &VehicleController::MaxHorizontalVelocity);
}

// An unnamed axis reads as 0, so callers need no check for axes that are not configured.
float VehicleController::Axis(const std::string& name) {
    return name.empty() ? 0.0f : CrossPlatformInputManager::GetAxis(name);
}

void VehicleController::Awake() { SetUp(); }

void VehicleController::SetUp() {
    if (!rigibody) rigibody = GetComponent<Rigidbody>();
    // The body's own drag replaces whatever the field held. It has to be read before FixedUpdate
    // starts writing the drag.
    if (Rigidbody* body = rigibody.get()) normalDrag = body->drag();
    IsInitialized = true;
    const int count = std::max(NumWheels, 0);
    // The list is only ever cut: six wheels with NumWheels 4 keep the first four, while a larger
    // number adds none. A negative count acts as 0.
    if (static_cast<int>(Wheels.size()) > count) Wheels.resize(static_cast<size_t>(count));
    const std::string& me = name();

    // An empty name is allowed and means the input is not used; a name the input system does not
    // know disables the whole vehicle.
    auto checkAxis = [&](const std::string& axis, const char* message) {
        if (axis.empty() || Input::HasAxis(axis)) return;
        Log::Error(fmt::format(fmt::runtime(message), me, axis), this);
        IsInitialized = false;
    };
    checkAxis(ThrottleAxisName, "VehicleController: {0}'s throttle axis ({1}) is not a valid axis name.");
    checkAxis(SteeringAxisName, "VehicleController: {0}'s steering axis ({1}) is not a valid axis name.");
    checkAxis(EBrakeButtonName, "VehicleController: {0}'s e-brake button ({1}) is not a valid button name.");

    // Gathered over all wheels for the checks after the loop: one wheel with a non-zero value is
    // enough.
    bool driven = false, steered = false;
    for (size_t i = 0; i < Wheels.size(); ++i) {
        WheelControl& w = Wheels[i];
        const size_t number = i + 1;
        if (!w.Collider) {
            Log::Error(fmt::format("VehicleController: {0}'s wheel #{1} does not have a wheel collider.", me, number),
                       this);
            // The loop goes on after a failure, so one run logs the problems of every wheel.
            IsInitialized = false;
        } else {
            w.fwheelFrinctionCure = w.Collider->forwardFriction();
            // Kept apart from the curve because braking overwrites the stiffness inside it, and
            // the release needs the original back.
            w.nomralStiffness = w.fwheelFrinctionCure.stiffness;
        }
        if (w.HasTorque) {
            if (w.Torque != 0) driven = true;
            else Log::Warning(fmt::format("VehicleController: {0}'s wheel #{1} is set to have torque but no torque value.", me, number), this);
        }
        if (w.HasSteering) {
            if (w.SteerAngle != 0) steered = true;
            else Log::Warning(fmt::format("VehicleController: {0}'s wheel #{1} is set to have steering but no steer angle.", me, number), this);
        }
        // A missing model is only a warning: the wheel still drives, it just has nothing to show.
        if (!w.Transform)
            Log::Warning(fmt::format("VehicleController: {0}'s wheel #{1} does not have an object.", me, number), this);
    }

    // These checks look for settings that make no sense without their partner. They leave
    // IsInitialized alone, so the vehicle still runs.
    auto warn = [&](bool when, const char* message) {
        if (when) Log::Warning(fmt::format(fmt::runtime(message), me), this);
    };
    warn(!ThrottleAxisName.empty() && !driven, "VehicleController: {0} has a throttle axis but no wheels with torque.");
    warn(driven && ThrottleAxisName.empty(), "VehicleController: {0} has wheels with torque but no throttle axis.");
    warn(!SteeringAxisName.empty() && !steered, "VehicleController: {0} has a steering axis but no wheels with steering angles.");
    warn(steered && SteeringAxisName.empty(), "VehicleController: {0} has wheels with steering angles but no steering axis.");
    warn(EBrakeButtonName.empty() && EBrakePower != 0, "VehicleController: {0} has e-brake power but no e-brake button.");
    warn(!EBrakeButtonName.empty() && EBrakePower == 0, "VehicleController: {0} has an e-brake button but no e-brake power.");
    const bool anyAirSpeed = InAirYawSpeed != 0 || InAirPitchSpeed != 0 || InAirRollSpeed != 0;
    warn(HasInAirControl && !anyAirSpeed, "VehicleController: {0} has in-air control but has no in-air speeds.");
    warn(anyAirSpeed && !HasInAirControl, "VehicleController: {0} has in-air speeds but does not have in-air control.");
    warn(LimitHorizontalVelocity && MaxHorizontalVelocity == 0, "VehicleController: {0} has a maximum horizontal velocity of 0.");

    if (!IsInitialized) Log::Error(fmt::format("VehicleController: There were problems initializing {0}. This class will not run.", me), this);
    if (Rigidbody* body = rigibody.get()) body->set_centerOfMass(CenterOfMass);
}

void VehicleController::Update() {
    if (!IsInitialized) return;
    // The e-brake is read as an axis as well, so its value scales the brake torque.
    const float throttle = Axis(ThrottleAxisName), steering = Axis(SteeringAxisName), brake = Axis(EBrakeButtonName);
    if (isCanUse) {
        for (WheelControl& w : Wheels) {
            WheelCollider* c = w.Collider.get();
            if (!c) continue;
            // Torque 300 at half throttle gives 150; a negative axis drives backwards.
            if (w.HasTorque) c->set_motorTorque(w.Torque * throttle);
            if (w.HasEBrake) {
                c->set_brakeTorque(EBrakePower * brake);
                // Torque grows with the brake value, but stiffness has two levels: the slightest
                // braking switches to EBrakeStiffness in full. The collider takes a whole curve,
                // so the stored copy is changed and handed over.
                w.fwheelFrinctionCure.stiffness = brake != 0 ? EBrakeStiffness : w.nomralStiffness;
                c->set_forwardFriction(w.fwheelFrinctionCure);
            }
            if (w.HasSteering) c->set_steerAngle(w.SteerAngle * steering);
        }
    }

    const float dt = Time::deltaTime();
    // Only a ridden vehicle turns in the air: an idle one must not follow the player's keys.
    if (isCanUse && HasInAirControl) {
        // One grounded wheel is enough to end air control. A wheel without a collider never counts
        // as grounded.
        const bool airborne = std::none_of(Wheels.begin(), Wheels.end(), [](const WheelControl& w) {
            return w.Collider && w.Collider->isGrounded();
        });
        if (airborne) {
            const float h = SteeringAxisName.empty() ? 0 : Input::GetAxis(SteeringAxisName);
            const float v = ThrottleAxisName.empty() ? 0 : Input::GetAxis(ThrottleAxisName);
            // A negative angle about down is a positive one about up: h = 1 at speed 50 and dt
            // 0.02 yaws by +1 degree. The turns are applied one after another in the body's own
            // frame, so their order affects the result, and steering feeds both yaw and roll.
            transform()->Rotate(Vector3::down(), -(h * InAirYawSpeed * dt), Space::Self);
            transform()->Rotate(Vector3::right(), -(v * InAirPitchSpeed * dt), Space::Self);
            transform()->Rotate(Vector3::forward(), -(h * InAirRollSpeed * dt), Space::Self);
        }
    }

    const Vector3 velocity = rigibody ? rigibody->velocity() : Vector3::zero();
    const float speed = velocity.magnitude();
    // A velocity this small has no useful direction, so it counts as forward; the roll it adds is
    // next to nothing.
    const bool forward = speed < 1e-4f || Vector3::Angle(velocity, transform()->forward()) <= kForwardCone;
    for (WheelControl& w : Wheels) {
        Transform* model = w.Transform.get();
        WheelCollider* c = w.Collider.get();
        if (!model || !c) continue;
        Vector3 position;
        Quaternion rotation;
        // Only the position of the pose is used. The model's angles are built below from the
        // summed roll and the steering angle.
        c->GetWorldPose(position, rotation);
        model->set_position(position);
        // Roll builds up from frame to frame, forward adding and otherwise subtracting, and
        // follows the speed of the body, not the spin of the collider.
        w.Rotation += (forward ? 1.0f : -1.0f) * kRollRate * speed * dt;
        model->set_localEulerAngles(Vector3(w.Rotation, c->steerAngle(), 0));
    }
}

void VehicleController::FixedUpdate() {
    if (!IsInitialized) return;
    Rigidbody* body = rigibody.get();
    if (!body) return;
    if (LimitHorizontalVelocity) {
        Vector3 v = body->velocity();
        // Height is left out so that falls and jumps keep their speed. With a cap of 25, (30, -5,
        // 40) has a flat speed of 50 and becomes (15, -5, 20).
        const Vector3 flat(v.x, 0, v.z);
        if (flat.magnitude() > MaxHorizontalVelocity) {
            const Vector3 capped = flat.normalized() * MaxHorizontalVelocity;
            body->set_velocity(Vector3(capped.x, v.y, capped.z));
        }
    }
    // Steering alone does not count as driving, so a vehicle that coasts through a bend gets
    // NotCtrlGrag. The drag is written on every physics step, so a value set elsewhere does not
    // last.
    const bool driven = Axis(ThrottleAxisName) != 0 || Axis(EBrakeButtonName) != 0;
    body->set_drag(driven ? normalDrag : NotCtrlGrag);
}
