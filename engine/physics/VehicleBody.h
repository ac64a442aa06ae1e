#pragma once
// Internal to engine/physics (includes Bullet): the raycast vehicle that every WheelCollider under
// one Rigidbody shares. Bullet's raycast vehicle holds the wheels; the suspension and the tyres
// are solved here, before each step's integration, so the tyre impulses and gravity meet in the
// same step: a braked car on a slope its grip holds ends every step at rest.
//
// Suspension: rests at `targetPosition` under the wheel's share of the weight (its sprung mass),
// stiffer by `spring` per metre away from it, damped by `damper`. Tyres: the drive force is the
// motor torque over the radius; brakes and rolling resistance hold the contact still up to their
// torque; sideways the tyre holds the contact from sliding. Each is capped by the friction curve
// at the current slip times the load, the forward use of grip leaving less for the side.
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine::physics_detail {

class PhysicsWorld;
struct BodySlot;
struct ColliderSlot;

class VehicleBody : public btRaycastVehicle {
public:
    VehicleBody(PhysicsWorld& world, BodySlot& body);
    // Takes the wheels from the body's wheel slots (placement, sprung masses).
    void Rebuild();
    void updateVehicle(btScalar step) override;
    // Bullet's action hook is not used: the world runs the vehicle before integration.
    void updateAction(btCollisionWorld*, btScalar) override {}

private:
    struct Wheel {
        ColliderSlot* slot = nullptr;
        btVector3 connection{0, 0, 0};  // top of the suspension, body frame (centre of mass at 0)
        btVector3 down{0, -1, 0}, right{1, 0, 0}, forward{0, 0, 1};
        float omega = 0;  // spin, radians per second
        float spin = 0;   // spin beyond rolling (wheelspin)
        float lastMotor = 0, lastBrake = 0, lastSteer = 0;
        // This step's contact.
        bool grounded = false;
        bool tyreFrame = false;  // the ground gave the tyre a usable forward and side
        btVector3 point, normal, fwd, side, rel;
        btRigidBody* ground = nullptr;
        float load = 0, gripLong = 0, gripLat = 0, drive = 0;
        float kLong = 0, kLat = 0, longLimit = 0;
        float accLong = 0, accLat = 0;
    };

    btVector3 ContactVelocity(const Wheel& w) const;
    void Push(Wheel& w, const btVector3& impulse);

    PhysicsWorld& world_;
    BodySlot& body_;
    std::vector<Wheel> wheels_;
};

}  // namespace engine::physics_detail
