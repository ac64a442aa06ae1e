/*
 * Simulates the wheels of one body in place of the update of Bullet's own vehicle class. Rebuild
 * takes the wheels' geometry relative to the centre of mass and shares the body's mass among them,
 * so it has to run again when either changes. Each step, updateVehicle casts a ray per wheel,
 * pushes the body up by its suspension, derives tyre grip from that load, solves the tyre impulses
 * over all wheels and then writes spin, slip and contact data to the WheelColliders. The phases
 * hand results on through the Wheel records, and impulses act at once, so later velocity readings
 * include them.
 */
#include "engine/physics/VehicleBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::physics_detail {

namespace {

constexpr float kPi = 3.14159265358979f;
// Passes over all wheels in the tyre solver; each pass corrects what the other wheels' impulses
// disturbed in the one before.
constexpr int kIterations = 6;
// Below this speed slip angles and ratios mean little: the tyre grips at its peak.
constexpr float kSlipSpeedFloor = 2.0f;
constexpr float kRollingResistance = 0.015f;  // of the load
// How fast wheelspin dies once the tyre grips again (per second).
constexpr float kSpinRecovery = 20.0f;

// The base class wants a ray caster; the vehicle casts its own rays.
struct NoRaycaster : btVehicleRaycaster {
    void* castRay(const btVector3&, const btVector3&, btVehicleRaycasterResult&) override { return nullptr; }
};
NoRaycaster& SharedNoRaycaster() {
    // One stateless instance serves all vehicles. It is static because the base class keeps the
    // pointer it is given.
    static NoRaycaster r;
    return r;
}

btRaycastVehicle::btVehicleTuning Tuning() { return btRaycastVehicle::btVehicleTuning(); }

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

VehicleBody::VehicleBody(PhysicsWorld& world, BodySlot& body)
    : btRaycastVehicle(Tuning(), body.body.get(), &SharedNoRaycaster()), world_(world), body_(body) {
    // Right is x, up is y and forward is z, matching the axes Rebuild takes from each wheel's
    // basis.
    setCoordinateSystem(0, 1, 2);
}

void VehicleBody::Rebuild() {
    std::vector<Wheel> old;
    // The old records are kept until the new ones are made, so a wheel that remains, matched by
    // its slot, goes on turning at the same speed.
    old.swap(wheels_);
    m_wheelInfo.clear();
    btRaycastVehicle::btVehicleTuning tuning = Tuning();
    for (ColliderSlot* s : body_.wheels) {
        Wheel w;
        w.slot = s;
        for (const Wheel& o : old)
            if (o.slot == s) {
                w.omega = o.omega;
                w.spin = o.spin;
            }
        const btMatrix3x3& basis = s->relative.getBasis();
        // Bullet places a body's origin at its centre of mass, so wheel positions are stored
        // relative to that and can be multiplied by the body's pose directly.
        w.connection = s->relative.getOrigin() - body_.com;
        w.down = basis * btVector3(0, -1, 0);
        w.right = basis * btVector3(1, 0, 0);
        w.forward = basis * btVector3(0, 0, 1);
        const WheelCollider& wc = *s->wheel;
        tuning.m_maxSuspensionTravelCm = wc.suspensionDistance() * 100;
        // Adds the base class's wheel in the same order as wheels_, which lets updateVehicle find
        // it by index. Wheels ahead of the centre of mass count as front wheels.
        addWheel(w.connection, w.down, w.right, wc.suspensionDistance(), wc.radius(), tuning, w.connection.z() > 0);
        wheels_.push_back(w);
    }

    // Sprung masses: the shares of the weight closest to even that balance about the centre of
    // mass (least squares over the wheels' positions on the ground plane).
    const int n = static_cast<int>(wheels_.size());
    const float mass = body_.rigidbody->mass();
    // Even shares are the starting point, and remain the result with fewer than three wheels or
    // when the system below can't be solved.
    std::vector<float> share(static_cast<size_t>(n), n > 0 ? mass / n : 0.0f);
    if (n >= 3) {
        // Rows: 1, x, z of each wheel; solve (A A^T) l = b - A m0.
        double a[3][3] = {};
        // The targets are a sum equal to the mass and no moment about x or z. With 1200 kg, two
        // wheels at z = 1 and two at z = -2, all at x = 1 or -1, the even 300 each becomes 400 in
        // front and 200 behind: 800 * 1 balances 400 * 2.
        double r[3] = {mass, 0, 0};
        std::vector<std::array<double, 3>> rows;
        for (const Wheel& w : wheels_) rows.push_back({1.0, w.connection.x(), w.connection.z()});
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                for (const auto& row : rows) a[i][j] += row[static_cast<size_t>(i)] * row[static_cast<size_t>(j)];
            for (const auto& row : rows) r[i] -= row[static_cast<size_t>(i)] * (mass / n);
        }
        double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        // The determinant vanishes when the wheels stand in one line, since the shares can't then
        // be fixed by balance alone.
        if (std::fabs(det) > 1e-9) {
            auto solve = [&](int col) {
                double m[3][3];
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) m[i][j] = j == col ? r[i] : a[i][j];
                // Cramer's rule: column col of the matrix is replaced by the right-hand side.
                return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
                       det;
            };
            double l[3] = {solve(0), solve(1), solve(2)};
            float total = 0;
            for (int i = 0; i < n; ++i) {
                const auto& row = rows[static_cast<size_t>(i)];
                double m = mass / n + row[0] * l[0] + row[1] * l[1] + row[2] * l[2];
                // A wheel layout that doesn't surround the centre of mass can ask for negative
                // shares. Each wheel keeps at least 5% of an even share, and the scaling below
                // brings the sum back to the mass.
                share[static_cast<size_t>(i)] = static_cast<float>(std::max(m, 0.05 * mass / n));
                total += share[static_cast<size_t>(i)];
            }
            for (float& s : share) s *= mass / total;
        }
    }
    for (int i = 0; i < n; ++i) wheels_[static_cast<size_t>(i)].slot->wheel->sprungMass_ = share[static_cast<size_t>(i)];
}

btVector3 VehicleBody::ContactVelocity(const Wheel& w) const {
    const btRigidBody* chassis = getRigidBody();
    // Bullet expects an offset from the centre of mass in world axes, which is what rel holds. The
    // ground's own motion is subtracted, so a car standing on a moving platform has no slip.
    btVector3 v = chassis->getVelocityInLocalPoint(w.rel);
    if (w.ground) v -= w.ground->getVelocityInLocalPoint(w.point - w.ground->getCenterOfMassPosition());
    return v;
}

void VehicleBody::Push(Wheel& w, const btVector3& impulse) {
    getRigidBody()->applyImpulse(impulse, w.rel);
    // Ground with no inverse mass can't be moved, so only dynamic bodies take the counter-impulse,
    // and they are woken to respond to it.
    if (w.ground && w.ground->getInvMass() > 0) {
        w.ground->applyImpulse(-impulse, w.point - w.ground->getCenterOfMassPosition());
        w.ground->activate();
    }
}

void VehicleBody::updateVehicle(btScalar step) {
    if (wheels_.empty() || step <= 0) return;
    btRigidBody* chassis = getRigidBody();
    const bool kinematic = body_.kinematic;
    bool inputs = false;
    for (Wheel& w : wheels_) {
        const WheelCollider& wc = *w.slot->wheel;
        // A changed input or any motor torque keeps the body awake. A steady brake or steering
        // angle does not, so a parked car can fall asleep.
        if (wc.motorTorque() != w.lastMotor || wc.brakeTorque() != w.lastBrake || wc.steerAngle() != w.lastSteer ||
            wc.motorTorque() != 0)
            inputs = true;
        w.lastMotor = wc.motorTorque();
        w.lastBrake = wc.brakeTorque();
        w.lastSteer = wc.steerAngle();
    }
    if (!kinematic && !chassis->isActive()) {
        // Returning here leaves the wheels' last results in place for the game to read.
        if (!inputs) return;  // asleep and nobody asked it to move
        chassis->activate(true);
    }

    const btTransform& pose = chassis->getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 com = chassis->getCenterOfMassPosition();
    const btVector3 gravity = chassis->getGravity();
    std::vector<RayResult> hits;

    // Suspension: one ray per wheel, its spring and damper push the body up.
    for (Wheel& w : wheels_) {
        WheelCollider& wc = *w.slot->wheel;
        const float radius = std::max(wc.radius(), 0.01f);
        const float travel = std::max(wc.suspensionDistance(), 0.0f);
        const btVector3 top = pose * w.connection;
        const btVector3 down = (basis * w.down).normalized();
        const btVector3 up = -down;
        btVector3 forward = basis * w.forward;
        btVector3 right = basis * w.right;
        const float steer = wc.steerAngle() * kPi / 180.0f;
        if (steer != 0) {
            // With up along y, a positive angle turns forward from z towards x, that is, to the
            // right.
            btQuaternion turn(up, steer);
            forward = quatRotate(turn, forward);
            right = quatRotate(turn, right);
        }
        RayQuery q;
        q.from = top;
        // Reaches the bottom of the tyre at full extension, so a hit means that the wheel can
        // touch the ground.
        q.to = top + down * (travel + radius);
        q.layerMask = static_cast<int>(world_.LayerMaskOf(w.slot->layer));
        q.hitTriggers = false;
        q.exclude = &body_;
        world_.CastRay(q, hits);
        w.grounded = !hits.empty();
        wc.grounded_ = w.grounded;
        wc.hitCollider_ = nullptr;
        if (!w.grounded) {
            // In the air the wheel hangs at full travel, and with no load it has no grip either.
            wc.suspensionLength_ = travel;
            w.load = 0;
            w.ground = nullptr;
            continue;
        }
        const RayResult& hit = hits[0];
        const float distance = hit.fraction * (travel + radius);
        // Negative when the ground is closer than the radius. With travel 0.3 and radius 0.4, a
        // fraction of 0.8 gives 0.56 - 0.4 = 0.16; a fraction of 0.5 gives -0.05, so the length is
        // 0 and the bump stop takes 0.05.
        const float rawLength = distance - radius;
        const float length = std::clamp(rawLength, 0.0f, travel);
        wc.suspensionLength_ = length;
        w.point = hit.point;
        w.normal = hit.normal.length2() > 0 ? hit.normal : up;
        // Where forces act, as an offset from the centre of mass. Raising it towards that height
        // shortens the lever of side forces, so the body leans less in turns.
        w.rel = w.point + up * wc.forceAppPointDistance() - com;
        w.ground = nullptr;
        // Ground without a body leaves this null, and ContactVelocity then treats it as standing
        // still.
        if (hit.slot && hit.slot->owner && hit.slot->owner->body && hit.slot->owner != &body_)
            w.ground = hit.slot->owner->body.get();
        wc.hitCollider_ = hit.slot ? hit.slot->collider : nullptr;

        // Spring and damper, integrated implicitly over the wheel's sprung mass so stiff springs
        // on light bodies stay stable: the extra force E above the wheel's share of the weight W
        // solves E = k s - (k dt + c) u' with u' the speed the step leaves.
        const JointSpring& spring = wc.suspensionSpring();
        const float k = std::max(spring.spring, 0.0f);
        const float c = std::max(spring.damper, 0.0f);
        const float sprung = std::max(wc.sprungMass(), 1e-3f);
        const float weight = sprung * std::max(0.0f, -gravity.dot(up));
        // Compression beyond the target position. At zero and at rest the force is just the weight
        // share, so the car settles at its target height whatever the spring's strength: travel
        // 0.3, target 0.5 and length 0.1 give 0.2 - 0.15 = 0.05.
        const float deviation = (travel - length) - std::clamp(spring.targetPosition, 0.0f, 1.0f) * travel;
        // Past full compression the wheel is on its bump stop, four times as stiff.
        const float bump = rawLength < 0 ? -rawLength : 0.0f;
        const float stiffness = k + (bump > 0 ? 4 * k : 0.0f);
        const float rising = ContactVelocity(w).dot(up);
        const float soft = stiffness * step + c;
        // Follows from putting u' = u + E dt / m into the equation above. With spring 20000,
        // damper 2000, step 0.02, 300 kg, deviation 0.05 and no motion, soft is 2400 and the extra
        // force 1000 / 1.16, about 862.
        const float extra = (k * deviation + 4 * k * bump - soft * rising) / (1 + soft * step / sprung);
        // The suspension can push but not pull, so a quickly extending wheel doesn't drag the body
        // down.
        const float force = std::max(weight + extra, 0.0f);
        w.load = force;
        if (!kinematic) Push(w, w.normal * (force * step));

        // The tyre's frame on the ground.
        btVector3 fwd = forward - w.normal * forward.dot(w.normal);
        // When the wheel's forward axis lies along the normal its projection vanishes, and the
        // rolling direction is taken from the right axis instead.
        if (fwd.length2() < 1e-8f) fwd = w.normal.cross(right);
        // Ground at right angles to the wheel gives no rolling direction: no tyre forces this step.
        w.tyreFrame = fwd.length2() >= 1e-8f;
        if (w.tyreFrame) {
            fwd.normalize();
            w.fwd = fwd;
            w.side = w.normal.cross(fwd).normalized();
        } else {
            w.fwd = w.side = btVector3(0, 0, 0);
            w.gripLong = w.gripLat = 0;
        }
    }

    // Tyres: sequential impulses over all wheels, so four contacts on one body share the work.
    for (Wheel& w : wheels_) {
        WheelCollider& wc = *w.slot->wheel;
        // The solver clamps running totals, so they have to start from zero each step.
        w.accLong = w.accLat = 0;
        w.drive = 0;
        if (!w.grounded || !w.tyreFrame) continue;
        const float radius = std::max(wc.radius(), 0.01f);
        const btVector3 v = ContactVelocity(w);
        const float vLong = v.dot(w.fwd), vLat = v.dot(w.side);
        // Uses the spin left by the previous step. At 10 m/s a tyre surface moving at 12 gives
        // 0.2; the speed floor keeps the ratio finite at a standstill.
        const float slipRatio = std::fabs(vLong - w.omega * radius) / std::max(std::fabs(vLong), kSlipSpeedFloor);
        const float slipAngle = std::atan2(std::fabs(vLat), std::max(std::fabs(vLong), kSlipSpeedFloor));
        // Grip times load is a force; times the step it is the largest impulse the tyre can pass
        // on, the unit the solver works in.
        w.gripLong = wc.forwardFriction().Grip(slipRatio) * std::max(wc.forwardFriction().stiffness, 0.0f) * w.load * step;
        w.gripLat = wc.sidewaysFriction().Grip(slipAngle) * std::max(wc.sidewaysFriction().stiffness, 0.0f) * w.load * step;
        // Velocity gained per unit of impulse at this point. A ground body adds its own share,
        // since it gives way too.
        w.kLong = chassis->computeImpulseDenominator(w.rel + com, w.fwd);
        w.kLat = chassis->computeImpulseDenominator(w.rel + com, w.side);
        if (w.ground) {
            w.kLong += w.ground->computeImpulseDenominator(w.point, w.fwd);
            w.kLat += w.ground->computeImpulseDenominator(w.point, w.side);
        }
        const float demand = wc.motorTorque() / radius * step;
        // Torque beyond the grip isn't passed to the road; the last loop turns the excess into
        // wheelspin.
        w.drive = std::clamp(demand, -w.gripLong, w.gripLong);
        const float holding = (wc.brakeTorque() / radius + kRollingResistance * w.load +
                               wc.wheelDampingRate() * std::fabs(w.omega) / radius) * step;
        // Braking and resistance get only the grip that the drive left: grip 100, drive 60 and
        // holding 80 allow 40.
        w.longLimit = std::max(0.0f, std::min(holding, w.gripLong - std::fabs(w.drive)));
        if (!kinematic && w.drive != 0) Push(w, w.fwd * w.drive);
    }
    if (!kinematic) {
        for (int iter = 0; iter < kIterations; ++iter)
            for (Wheel& w : wheels_) {
                if (!w.grounded || !w.tyreFrame) continue;
                btVector3 v = ContactVelocity(w);
                // Aim at what gravity will undo during the coming integration.
                float target = -gravity.dot(w.fwd) * step;
                if (w.kLong > 0 && w.longLimit > 0) {
                    float delta = (target - v.dot(w.fwd)) / w.kLong;
                    // Clamps the total rather than the change, so a later pass can take back what
                    // an earlier one gave too much. With limit 10 and 8 already applied, a delta
                    // of 5 pushes just 2.
                    float next = std::clamp(w.accLong + delta, -w.longLimit, w.longLimit);
                    Push(w, w.fwd * (next - w.accLong));
                    w.accLong = next;
                    // The push along the wheel can also alter the sideways speed, so it is read
                    // afresh.
                    v = ContactVelocity(w);
                }
                if (w.kLat > 0 && w.gripLat > 0) {
                    float used = w.gripLong > 0 ? std::min(1.0f, std::fabs(w.drive + w.accLong) / w.gripLong) : 0.0f;
                    // Grip is shared between the two directions: using 0.6 of it lengthwise leaves
                    // 0.8 sideways. The floor of 0.25 under the root keeps at least half.
                    float limit = w.gripLat * std::sqrt(std::max(0.25f, 1 - used * used));
                    float sideTarget = -gravity.dot(w.side) * step;
                    float delta = (sideTarget - v.dot(w.side)) / w.kLat;
                    float next = std::clamp(w.accLat + delta, -limit, limit);
                    Push(w, w.side * (next - w.accLat));
                    w.accLat = next;
                }
            }
    }

    // Wheel spin, slips and what the game reads.
    for (Wheel& w : wheels_) {
        WheelCollider& wc = *w.slot->wheel;
        const float radius = std::max(wc.radius(), 0.01f);
        const float inertia = std::max(0.5f * wc.mass() * radius * radius, 1e-4f);
        if (w.grounded) {
            const btVector3 v = ContactVelocity(w) + gravity * step;  // as it will be after integration
            const float vLong = v.dot(w.fwd), vLat = v.dot(w.side);
            const float demand = wc.motorTorque() / radius * step;
            const float brakeDemand = wc.brakeTorque() / radius * step;
            if (std::fabs(demand) > std::fabs(w.drive) + 1e-6f) {
                // The tyre could not pass on all the torque: the wheel spins up.
                w.spin += Sign(demand) * (std::fabs(demand) - std::fabs(w.drive)) / step * radius / inertia * step;
                w.spin = std::clamp(w.spin, -400.0f, 400.0f);
            } else {
                // At a step of 0.02 this keeps exp(-0.4), about 67%, of the wheelspin per step.
                w.spin *= std::exp(-kSpinRecovery * step);
            }
            // The wheel stops turning when the brakes ask for more than the grip while the car
            // still moves. The next step then sees a high slip ratio and reads the grip curve
            // there.
            const bool locked = brakeDemand > w.gripLong + 1e-6f && std::fabs(vLong) > 0.5f && wc.motorTorque() == 0;
            if (locked) {
                w.spin = 0;
                w.omega = 0;
            } else {
                w.omega = vLong / radius + w.spin;
            }
            WheelHit& hit = wc.hit_;
            hit.point = ToEngine(w.point);
            hit.normal = ToEngine(w.normal);
            hit.forwardDir = ToEngine(w.fwd);
            hit.sidewaysDir = ToEngine(w.side);
            hit.force = w.load;
            // Negative when the tyre runs faster than the road: 10 m/s against a surface speed of
            // 12 gives -0.2. The floor of 1 keeps it bounded near standstill.
            hit.forwardSlip = std::clamp((vLong - w.omega * radius) / std::max(std::fabs(vLong), 1.0f), -10.0f, 10.0f);
            hit.sidewaysSlip = std::atan2(vLat, std::max(std::fabs(vLong), 0.5f));
            hit.collider = nullptr;
        } else {
            w.spin = 0;
            w.omega += wc.motorTorque() / inertia * step;
            float slow = (wc.brakeTorque() / inertia + wc.wheelDampingRate() / inertia * std::fabs(w.omega)) * step;
            // Braking and damping can stop a free wheel but not reverse it: if they would remove
            // more than its speed, it ends at zero.
            w.omega = std::fabs(w.omega) <= slow ? 0.0f : w.omega - Sign(w.omega) * slow;
        }
        wc.rpm_ = w.omega * 60.0f / (2 * kPi);
        wc.spinAngle_ = std::fmod(wc.spinAngle_ + w.omega * step * 180.0f / kPi, 360.0f);
        // fmod keeps the sign of its input, so a wheel rolling backwards needs the shift to stay
        // between 0 and 360.
        if (wc.spinAngle_ < 0) wc.spinAngle_ += 360.0f;
        // Mirrors the results into the base class's record of the same index, so code reading the
        // Bullet vehicle sees this step's wheels.
        btWheelInfo& info = m_wheelInfo[static_cast<int>(&w - wheels_.data())];
        info.m_raycastInfo.m_isInContact = w.grounded;
        info.m_raycastInfo.m_suspensionLength = wc.suspensionLength_;
        info.m_raycastInfo.m_contactPointWS = w.point;
        info.m_raycastInfo.m_contactNormalWS = w.normal;
        info.m_wheelsSuspensionForce = w.load;
        info.m_steering = wc.steerAngle() * kPi / 180.0f;
        info.m_engineForce = wc.motorTorque() / radius;
        info.m_brake = wc.brakeTorque() / radius;
    }
}

}  // namespace engine::physics_detail
