#include "engine/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"
#include "engine/vehicle/SkidMarks.h"

namespace engine {

CarController::AudioSourceFactory CarController::audioSourceFactory;

PR_REGISTER(CarController) {
    type.Field("canControl", &CarController::canControl);
    type.Field("steerAngle", &CarController::steerAngle);
    type.Field("maxspeed", &CarController::maxspeed);
    type.Method("StartStopEngine", &CarController::StartStopEngine);

    type.Field("FrontLeftWheelCollider", &CarController::FrontLeftWheelCollider);
    type.Field("FrontRightWheelCollider", &CarController::FrontRightWheelCollider);
    type.Field("RearLeftWheelCollider", &CarController::RearLeftWheelCollider);
    type.Field("RearRightWheelCollider", &CarController::RearRightWheelCollider);
    type.Field("FrontLeftWheelTransform", &CarController::FrontLeftWheelTransform);
    type.Field("FrontRightWheelTransform", &CarController::FrontRightWheelTransform);
    type.Field("RearLeftWheelTransform", &CarController::RearLeftWheelTransform);
    type.Field("RearRightWheelTransform", &CarController::RearRightWheelTransform);
    // Short names for the same references.
    type.Field("wheelFL", &CarController::FrontLeftWheelCollider);
    type.Field("wheelFR", &CarController::FrontRightWheelCollider);
    type.Field("wheelRL", &CarController::RearLeftWheelCollider);
    type.Field("wheelRR", &CarController::RearRightWheelCollider);
    type.Field("wheelModelFL", &CarController::FrontLeftWheelTransform);
    type.Field("wheelModelFR", &CarController::FrontRightWheelTransform);
    type.Field("wheelModelRL", &CarController::RearLeftWheelTransform);
    type.Field("wheelModelRR", &CarController::RearRightWheelTransform);
    type.Field("COM", &CarController::COM);
    type.Field("driveWheels", &CarController::driveWheels);

    type.Field("engineTorque", &CarController::engineTorque);
    type.Field("engineTorqueCurve", &CarController::engineTorqueCurve);
    type.Field("minEngineRPM", &CarController::minEngineRPM);
    type.Field("maxEngineRPM", &CarController::maxEngineRPM);
    type.Field("engineInertia", &CarController::engineInertia);
    type.Field("runEngineAtAwake", &CarController::runEngineAtAwake);
    type.Field("engineStartDuration", &CarController::engineStartDuration);

    type.Field("gearRatios", &CarController::gearRatios);
    type.Field("finalDriveRatio", &CarController::finalDriveRatio);
    type.Field("reverseGearRatio", &CarController::reverseGearRatio);
    type.Field("gearShiftUpRPM", &CarController::gearShiftUpRPM);
    type.Field("gearShiftDownRPM", &CarController::gearShiftDownRPM);
    type.Field("gearShiftingTime", &CarController::gearShiftingTime);
    type.Field("clutchEngageRPM", &CarController::clutchEngageRPM);

    type.Field("brakeTorque", &CarController::brakeTorque);
    type.Field("handbrakeTorque", &CarController::handbrakeTorque);
    type.Field("holdSpeed", &CarController::holdSpeed);
    type.Field("coastBrake", &CarController::coastBrake);
    type.Field("coastBrakeSpeed", &CarController::coastBrakeSpeed);
    type.Field("maxReverseSpeed", &CarController::maxReverseSpeed);

    type.Field("highSpeedSteerShare", &CarController::highSpeedSteerShare);
    type.Field("highSpeedSteerAtSpeed", &CarController::highSpeedSteerAtSpeed);
    type.Field("steeringSpeed", &CarController::steeringSpeed);

    type.Field("tractionControl", &CarController::tractionControl);
    type.Field("antiLockBrakes", &CarController::antiLockBrakes);
    type.Field("stabilityAssist", &CarController::stabilityAssist);
    type.Field("downforce", &CarController::downforce);
    type.Field("airDrag", &CarController::airDrag);
    type.Field("engineBraking", &CarController::engineBraking);
    type.Field("antiRollFront", &CarController::antiRollFront);
    type.Field("antiRollRear", &CarController::antiRollRear);

    type.Field("headLightsOn", &CarController::headLightsOn);

    type.Field("engineClipIdle", &CarController::engineClipIdle);
    type.Field("engineClipRunning", &CarController::engineClipRunning);
    type.Field("engineStartClip", &CarController::engineStartClip);
    type.Field("skidClip", &CarController::skidClip);
    type.Field("minEngineSoundPitch", &CarController::minEngineSoundPitch);
    type.Field("maxEngineSoundPitch", &CarController::maxEngineSoundPitch);
    type.Field("minEngineSoundVolume", &CarController::minEngineSoundVolume);
    type.Field("maxEngineSoundVolume", &CarController::maxEngineSoundVolume);
    type.Field("maxSkidSoundVolume", &CarController::maxSkidSoundVolume);
    type.Field("audioMinDistance", &CarController::audioMinDistance);
    type.Field("audioMaxDistance", &CarController::audioMaxDistance);

    type.Field("useSkidMarks", &CarController::useSkidMarks);
    type.Field("skidMarkSlip", &CarController::skidMarkSlip);
    type.Field("skidMarkWidth", &CarController::skidMarkWidth);
}

namespace {

constexpr float kMsToKmh = 3.6f;
// Reverse is chosen, and forward again, only below this speed (km/h).
constexpr float kDirectionChangeSpeed = 2.0f;
// The limiter fades torque out over this many km/h below the top speed.
constexpr float kLimiterBand = 4.0f;
// Share of a tyre's peak grip the driver aids let the wheel use.
constexpr float kAidShare = 0.92f;
// Torques sized for a car when not set, per kilogram of mass and metre of wheel radius: about
// 315 N·m of engine and 2400 N·m of brake per wheel for a 1200 kg saloon on 0.35 m wheels.
constexpr float kEngineTorquePerKgMetre = 0.75f;
// Sizing for the top speed: rolling resistance as a share of the weight, and the spare pull
// (tyre slip, the limiter's fade, the gearbox's torque share) beyond the resistance there.
constexpr float kRollingResistance = 0.015f;
constexpr float kTopSpeedTorqueMargin = 1.6f;
constexpr float kBrakeTorquePerKgMetre = 5.7f;
constexpr float kHandbrakeTorquePerKgMetre = 9.7f;
// Beyond this a written steering lock makes no sense (degrees).
constexpr float kMaxSteerAngle = 75;
// Sideways acceleration (in g) the stability assist takes the tyres to hold.
constexpr float kAssistGrip = 1.1f;

float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

CarEngine::Settings EngineSettings(const CarController& c) {
    CarEngine::Settings s;
    s.maxTorque = c.EffectiveEngineTorque();
    s.minRPM = std::max(0.f, Finite(c.minEngineRPM));
    s.maxRPM = std::max(s.minRPM + 1, Finite(c.maxEngineRPM, 7000));
    s.inertia = std::max(0.f, Finite(c.engineInertia));
    s.startDuration = std::max(0.f, Finite(c.engineStartDuration));
    s.torqueCurve = &c.engineTorqueCurve;
    return s;
}

CarGearbox::Settings GearboxSettings(const CarController& c) {
    CarGearbox::Settings s;
    s.ratios = &c.gearRatios;
    s.finalDrive = Finite(c.finalDriveRatio, 1);
    s.reverseRatio = Finite(c.reverseGearRatio, 3);
    s.shiftUpRPM = Finite(c.gearShiftUpRPM, 6000);
    s.shiftDownRPM = Finite(c.gearShiftDownRPM, 3000);
    s.shiftTime = std::max(0.f, Finite(c.gearShiftingTime));
    return s;
}

}  // namespace

// ---- Audio ----

AudioSource* CarController::DefaultAudioSource(GameObject* owner, const std::string& name, float minDistance,
                                               float maxDistance, float volume,
                                               const std::shared_ptr<AudioClip>& clip, bool loop, bool playNow,
                                               bool destroyWhenFinished) {
    if (!owner) return nullptr;
    GameObject* go = GameObject::Create(name);
    Transform* parent = owner->transform();
    if (Transform* all = owner->transform()->Find("All Audio Sources")) parent = all;
    go->transform()->SetPositionAndRotation(owner->transform()->position(), owner->transform()->rotation());
    go->transform()->SetParent(parent, true);
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetUpSpatialSound(minDistance, maxDistance, volume, clip, loop, playNow, destroyWhenFinished);
    return source;
}

AudioSource* CarController::MakeSource(const std::string& name, const std::shared_ptr<AudioClip>& clip, float volume,
                                       bool loop, bool playNow, bool destroyWhenFinished) {
    if (!clip) return nullptr;
    const AudioSourceFactory& make = audioSourceFactory;
    if (make) return make(gameObject(), name, audioMinDistance, audioMaxDistance, volume, clip, loop, playNow,
                          destroyWhenFinished);
    return DefaultAudioSource(gameObject(), name, audioMinDistance, audioMaxDistance, volume, clip, loop, playNow,
                              destroyWhenFinished);
}

void CarController::CreateSounds() {
    if (soundsMade_) return;
    soundsMade_ = true;
    engineSoundIdle = MakeSource("Engine Sound Idle", engineClipIdle, 0, true, true, false);
    engineSoundRunning = MakeSource("Engine Sound", engineClipRunning, 0, true, true, false);
    skidSound = MakeSource("Skid Sound", skidClip, 0, true, true, false);
}

// ---- Lifecycle ----

void CarController::Start() {
    if (auto* rb = body()) {
        if (COM) rb->set_centerOfMass(transform()->InverseTransformPoint(COM->position()));
    } else {
        Log::Warning("CarController on " + gameObject()->name() + " has no Rigidbody; it cannot drive", this);
    }
    auto all = wheels();
    if (std::count(all.begin(), all.end(), nullptr) > 0)
        Log::Warning("CarController on " + gameObject()->name() + " is missing wheel colliders", this);

    // The wheel models keep whatever turn they have against their collider's pose (a cylinder laid
    // on its side, say).
    Transform* models[4] = {FrontLeftWheelTransform.get(), FrontRightWheelTransform.get(),
                            RearLeftWheelTransform.get(), RearRightWheelTransform.get()};
    Handle<Transform>* modelFields[4] = {&FrontLeftWheelTransform, &FrontRightWheelTransform,
                                         &RearLeftWheelTransform, &RearRightWheelTransform};
    auto ws = wheels();
    for (int i = 0; i < 4; ++i) {
        modelOffset_[i] = Quaternion::identity();
        if (!models[i] || !ws[i]) continue;
        // Moving the collider's own object would carry its suspension away with it.
        if (ws[i]->transform()->IsChildOf(models[i])) {
            Log::Warning("CarController on " + gameObject()->name() + ": wheel model " + models[i]->name() +
                             " holds its wheel collider; it is not moved",
                         this);
            *modelFields[i] = nullptr;
            continue;
        }
        Vector3 p;
        Quaternion q;
        ws[i]->GetWorldPose(p, q);
        modelOffset_[i] = Quaternion::Inverse(q) * models[i]->rotation();
    }

    // Wheelbase from the axles' middles, for the stability assist.
    if (ws[0] && ws[1] && ws[2] && ws[3]) {
        auto local = [&](WheelCollider* w) { return transform()->InverseTransformPoint(w->transform()->position()); };
        Vector3 front = (local(ws[0]) + local(ws[1])) * 0.5f, rear = (local(ws[2]) + local(ws[3])) * 0.5f;
        wheelbase_ = std::max(0.5f, std::fabs(front.z - rear.z));
    }

    auto es = EngineSettings(*this);
    if (runEngineAtAwake && !engineToggled_) engine_.StartInstantly(es);
    engineRunning = engine_.running();
    engineStarting = engine_.starting();
    engineRPM = engine_.rpm();
    CreateSounds();
}

std::array<WheelCollider*, 4> CarController::wheels() const {
    return {FrontLeftWheelCollider.get(), FrontRightWheelCollider.get(), RearLeftWheelCollider.get(),
            RearRightWheelCollider.get()};
}

Rigidbody* CarController::body() const { return GetComponent<Rigidbody>(); }

float CarController::SizingMassTimesRadius() const {
    // Unset torques are sized for the car: a bus needs far more than a hatchback.
    const Rigidbody* rb = body();
    float mass = rb ? rb->mass() : 1200.f;
    float radius = 0;
    int n = 0;
    for (const WheelCollider* w : wheels())
        if (w) radius += w->radius(), ++n;
    radius = n ? radius / n : 0.35f;
    return std::max(mass, 1.f) * std::max(radius, 0.05f);
}

float CarController::EffectiveEngineTorque() const {
    float t = Finite(engineTorque);
    if (t > 0) return t;
    // Sized for the car, and never too weak to reach its top speed: upgrades raise `maxspeed`,
    // and the engine must still pull there in top gear.
    return std::max(kEngineTorquePerKgMetre * SizingMassTimesRadius(), TorqueForTopSpeed());
}

float CarController::TorqueForTopSpeed() const {
    const Rigidbody* rb = body();
    const float mass = std::max(rb ? rb->mass() : 1200.f, 1.f);
    const float v = std::max(0.f, Finite(maxspeed)) / kMsToKmh;
    float radius = 0;
    int n = 0;
    for (const WheelCollider* w : wheels())
        if (w) radius += w->radius(), ++n;
    radius = std::max(n ? radius / n : 0.35f, 0.05f);
    const float top = gearRatios.empty() ? 1.f : std::max(Finite(gearRatios.back(), 1), 0.1f);
    const float reduction = top * std::max(Finite(finalDriveRatio, 1), 0.1f);
    // Where the engine turns at that speed, and what share of its peak it gives there.
    const float rpm = v / (2 * 3.14159265f * radius) * 60 * reduction;
    const float x = std::clamp(rpm / std::max(Finite(maxEngineRPM, 7000), 1.f), 0.f, 1.f);
    const float share = std::max(engineTorqueCurve.length() > 0 ? engineTorqueCurve.Evaluate(x)
                                                                : CarEngine::DefaultTorqueCurve().Evaluate(x),
                                 0.1f);
    // What holds the car back at that speed: the air, the body's drag and the tyres' rolling.
    const float resistance = std::max(airDrag, 0.f) * v * v + mass * std::max(rb ? rb->drag() : 0.f, 0.f) * v +
                             kRollingResistance * mass * 9.81f;
    return kTopSpeedTorqueMargin * resistance * radius / (reduction * share);
}

float CarController::EffectiveBrakeTorque() const {
    float t = Finite(brakeTorque);
    return t > 0 ? t : kBrakeTorquePerKgMetre * SizingMassTimesRadius();
}

float CarController::EffectiveHandbrakeTorque() const {
    float t = Finite(handbrakeTorque);
    return t > 0 ? t : kHandbrakeTorquePerKgMetre * SizingMassTimesRadius();
}

void CarController::StartStopEngine() {
    auto es = EngineSettings(*this);
    bool wasOff = engine_.state() == CarEngine::State::Off;
    if (!engine_.Toggle(es)) return;
    engineToggled_ = true;
    engineRunning = engine_.running();
    engineStarting = engine_.starting();
    if (wasOff && engineStartClip) MakeSource("Engine Start Sound", engineStartClip, 1, false, true, true);
}

// ---- Driving ----

void CarController::ReadInput(float& vertical, float& horizontal, bool& handbrake) const {
    vertical = std::clamp(Finite(VirtualJoystick::GetAxis("Vertical")), -1.f, 1.f);
    horizontal = std::clamp(Finite(VirtualJoystick::GetAxis("Horizontal")), -1.f, 1.f);
    handbrake = VirtualJoystick::GetAxis("Jump") > 0.5f || VirtualJoystick::GetButton("Jump");
}

float CarController::DrivenWheelRPM() const {
    auto ws = wheels();
    float sum = 0;
    int n = 0;
    int first = driveWheels == CarDriveWheels::RWD ? 2 : 0;
    int last = driveWheels == CarDriveWheels::FWD ? 2 : 4;
    for (int i = first; i < last; ++i)
        if (ws[i]) {
            sum += std::fabs(Finite(ws[i]->rpm()));
            ++n;
        }
    return n ? sum / n : 0;
}

void CarController::FixedUpdate() {
    Rigidbody* rb = body();
    if (!rb) return;
    float dt = Time::fixedDeltaTime();

    Vector3 v = rb->velocity();
    speed = v.magnitude() * kMsToKmh;
    forwardSpeed = Vector3::Dot(v, transform()->forward()) * kMsToKmh;

    float vertical = 0, horizontal = 0;
    bool handbrake = false;
    if (canControl) ReadInput(vertical, horizontal, handbrake);
    Drive(vertical, horizontal, handbrake, dt);
    ApplyStability();
}

void CarController::Drive(float vertical, float horizontal, bool handbrake, float dt) {
    auto ws = wheels();
    auto es = EngineSettings(*this);
    auto gs = GearboxSettings(*this);

    // Which way the driver wants to go, and what that makes of the pedals.
    float throttleRequest = std::max(vertical, 0.f);
    float brakeRequest = std::max(-vertical, 0.f);
    if (!reversing && brakeRequest > 0.05f && throttleRequest <= 0 && forwardSpeed < kDirectionChangeSpeed) {
        reversing = true;
        gearbox_.SetReverse(true, gs);
    } else if (reversing && throttleRequest > 0.05f && forwardSpeed > -kDirectionChangeSpeed) {
        reversing = false;
        gearbox_.SetReverse(false, gs);
    }
    float throttle = reversing ? brakeRequest : throttleRequest;
    float brake = reversing ? throttleRequest : brakeRequest;
    if (!engine_.running()) throttle = 0;
    if (handbrake) throttle = 0;
    bool driving = throttle >= 0.02f;  // what the driver asks for, before the limiter

    // Top speed: fade the torque out just below it, brake gently above it.
    float limit = reversing ? std::max(0.f, Finite(maxReverseSpeed)) : std::max(0.f, Finite(maxspeed));
    float along = reversing ? -forwardSpeed : forwardSpeed;
    float limiter = std::clamp((limit - along) / kLimiterBand, 0.f, 1.f);
    throttle *= limiter;
    if (along > limit + 1) brake = std::max(brake, std::min(1.f, (along - limit - 1) / 10));

    // Off the pedals at parking speeds the car slows by itself, so it stops where the driver
    // lets go; still or nearly so it is held where it is.
    if (throttleRequest < 0.02f && brakeRequest < 0.02f && coastBrake > 0)
        brake = std::max(brake, coastBrake * std::clamp((coastBrakeSpeed - std::fabs(forwardSpeed)) / 5, 0.f, 1.f));
    bool hold = !driving && std::fabs(forwardSpeed) < holdSpeed;
    if (!canControl) {
        throttle = 0;
        brake = 1;
        handbrake = false;
        hold = true;
    }
    if (hold) brake = std::max(brake, 1.f);

    throttleInput = throttle;
    brakeInput = brake;
    handbrakeInput = handbrake;

    // Gearbox and engine.
    float ratio = gearbox_.Ratio(gs);
    float wheelRPM = DrivenWheelRPM();
    float fromWheels = wheelRPM * ratio;
    gearbox_.Step(dt, fromWheels, gs);
    ratio = gearbox_.Ratio(gs);
    fromWheels = wheelRPM * ratio;
    currentGear = gearbox_.gear();
    changingGear = gearbox_.shifting();

    // Pulling away the clutch slips, holding the revolutions up while the wheels catch up.
    float launch = es.minRPM + (std::max(clutchEngageRPM, es.minRPM) - es.minRPM) * throttle;
    clutchInput = fromWheels < launch && launch > 0 ? std::clamp(1 - fromWheels / launch, 0.f, 1.f) : 0.f;
    if (changingGear) clutchInput = 1;
    float target = std::max(fromWheels, launch);
    if (changingGear) target = std::max(fromWheels, es.minRPM);
    engine_.Step(dt, target, es);
    engineRunning = engine_.running();
    engineStarting = engine_.starting();
    engineRPM = engine_.rpm();

    // Torque at the driven wheels.
    float wheelTorque = engine_.Torque(throttle, es) * ratio * gearbox_.TorqueShare();
    if (reversing) wheelTorque = -wheelTorque;
    int first = driveWheels == CarDriveWheels::RWD ? 2 : 0;
    int last = driveWheels == CarDriveWheels::FWD ? 2 : 4;
    int driven = 0;
    for (int i = first; i < last; ++i) driven += ws[i] != nullptr;
    float perWheel = driven ? wheelTorque / driven : 0;

    float brakeEach = EffectiveBrakeTorque() * std::clamp(brake, 0.f, 1.f);
    // Off the throttle with a gear engaged, the engine holds the driven wheels back, more at high
    // revolutions.
    float engineDrag = 0;
    if (throttle < 0.02f && engine_.running() && !changingGear && clutchInput < 0.5f)
        engineDrag = std::max(0.f, Finite(engineBraking)) * es.maxTorque * std::clamp(engineRPM / es.maxRPM, 0.f, 1.f) *
                     ratio / std::max(driven, 1);
    float handbrakeEach = handbrake ? EffectiveHandbrakeTorque() : 0.f;

    // Steering.
    steerLock = CarSteering::Lock(speed, std::clamp(Finite(steerAngle), 0.f, kMaxSteerAngle), highSpeedSteerShare,
                                  highSpeedSteerAtSpeed);
    steerInput = steering_.Step(canControl ? horizontal : 0.f, dt, steeringSpeed);
    float steer = steerInput * steerLock;

    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = ws[i];
        if (!w) continue;
        bool front = i < 2;
        bool drivenWheel = i >= first && i < last;
        // Driver aids keep the tyres just under their grip peak: no wheelspin, no locked wheels
        // (the handbrake still locks the rear).
        float grip = (tractionControl || antiLockBrakes) ? GripTorque(w) * kAidShare : 0.f;
        float motor = drivenWheel ? perWheel : 0.f;
        if (tractionControl && w->isGrounded()) {
            // A tyre that is cornering keeps grip for it: drive takes only what the friction
            // circle leaves.
            WheelHit hit;
            w->GetGroundHit(hit);
            float peak = std::max(w->sidewaysFriction().extremumSlip, 1e-3f);
            float cornering = std::clamp(std::fabs(Finite(hit.sidewaysSlip)) / peak, 0.f, 1.f);
            float room = std::max(0.3f, std::sqrt(1 - cornering * cornering));
            motor = std::clamp(motor, -grip * room, grip * room);
        }
        w->set_motorTorque(motor);
        float b = brakeEach + (drivenWheel ? engineDrag : 0.f);
        // At a standstill a full brake holds whatever the load (a parked car on a slope).
        if (antiLockBrakes && w->isGrounded() && std::fabs(forwardSpeed) > holdSpeed) {
            b = std::min(b, grip);
            // A wheel that locked anyway (the load moved off it) is let go until it turns again.
            WheelHit hit;
            const WheelFrictionCurve& f = w->forwardFriction();
            if (w->GetGroundHit(hit) && hit.forwardSlip * (forwardSpeed < 0 ? -1.f : 1.f) > f.extremumSlip)
                b = std::min(b, grip * 0.8f * f.asymptoteValue / std::max(f.extremumValue, 1e-3f));
        }
        if (!front) b = std::max(b, handbrakeEach);
        w->set_brakeTorque(b);
        if (front) w->set_steerAngle(steer);
    }
}

float CarController::GripTorque(const WheelCollider* w) const {
    // What the tyre can pass on at its grip peak under its present load, N·m.
    WheelHit hit;
    if (!w->GetGroundHit(hit)) return 0;
    const WheelFrictionCurve& f = w->forwardFriction();
    return std::max(0.f, hit.force * f.extremumValue * std::max(f.stiffness, 0.f) * w->radius());
}

void CarController::ApplyStability() {
    Rigidbody* rb = body();
    if (!rb) return;
    // At rest nothing is added: any force would wake a sleeping body.
    if (speed < 3) return;
    auto ws = wheels();
    // Anti-roll bars: an axle's wheels share their travel, so the body leans less in corners.
    auto axle = [&](WheelCollider* left, WheelCollider* right, float stiffness) {
        if (!left || !right || stiffness <= 0) return;
        auto travel = [](WheelCollider* w, bool& grounded) {
            WheelHit hit;
            grounded = w->GetGroundHit(hit);
            if (!grounded) return 1.f;
            float dist = std::max(w->suspensionDistance(), 1e-3f);
            float local = w->center().y - w->transform()->InverseTransformPoint(hit.point).y - w->radius();
            return std::clamp(local / dist, 0.f, 1.f);
        };
        bool gl = false, gr = false;
        float tl = travel(left, gl), tr = travel(right, gr);
        float force = (tl - tr) * stiffness;
        Vector3 up = transform()->up();
        if (gl) rb->AddForceAtPosition(up * -force, left->transform()->position());
        if (gr) rb->AddForceAtPosition(up * force, right->transform()->position());
    };
    axle(ws[0], ws[1], Finite(antiRollFront));
    axle(ws[2], ws[3], Finite(antiRollRear));

    // Stability: a body turning faster than its steering and its tyres allow (oversteer, a spin)
    // is turned back towards that rate. Off while the handbrake is pulled, so it still slides.
    float along = forwardSpeed / kMsToKmh;
    if (stabilityAssist > 0 && !handbrakeInput && std::fabs(along) > 5) {
        Vector3 up = transform()->up();
        float r = Vector3::Dot(rb->angularVelocity(), up);
        float steer = ws[0] ? ws[0]->steerAngle() : ws[1] ? ws[1]->steerAngle() : 0.f;
        float asked = along * std::tan(steer * 0.0174533f) / std::max(wheelbase_, 0.5f);
        float sustainable = kAssistGrip * 9.81f / std::fabs(along);
        float target = std::clamp(asked, -sustainable, sustainable);
        if (std::fabs(r) > std::fabs(target) || r * target < 0) {
            float gain = 10 * std::clamp(stabilityAssist, 0.f, 1.f);
            rb->AddTorque(up * (-(r - target) * gain), ForceMode::Acceleration);
        }
    }

    // Downforce and air drag grow with the square of speed.
    float ms = speed / kMsToKmh;
    if (downforce > 0) rb->AddForce(transform()->up() * (-downforce * ms * ms));
    if (airDrag > 0 && ms > 0) rb->AddForce(rb->velocity().normalized() * (-airDrag * ms * ms));
}

// ---- Per frame: wheel models, sounds, skid marks ----

void CarController::Update() {
    UpdateWheelModels();
    UpdateSounds();
    UpdateSkidMarks();
}

void CarController::UpdateWheelModels() {
    Transform* models[4] = {FrontLeftWheelTransform.get(), FrontRightWheelTransform.get(),
                            RearLeftWheelTransform.get(), RearRightWheelTransform.get()};
    auto ws = wheels();
    for (int i = 0; i < 4; ++i) {
        if (!models[i] || !ws[i]) continue;
        Vector3 p;
        Quaternion q;
        ws[i]->GetWorldPose(p, q);
        models[i]->SetPositionAndRotation(p, q * modelOffset_[i]);
    }
}

void CarController::UpdateSounds() {
    auto es = EngineSettings(*this);
    float span = std::max(es.maxRPM - es.minRPM, 1.f);
    float n = std::clamp((engineRPM - es.minRPM) / span, 0.f, 1.f);
    // A starting or stopping engine fades with its revolutions.
    float alive = es.minRPM > 0 ? std::clamp(engineRPM / es.minRPM, 0.f, 1.f) : (engineRunning ? 1.f : 0.f);
    float pitch = minEngineSoundPitch + (maxEngineSoundPitch - minEngineSoundPitch) * n;
    pitch = std::max(pitch * (0.5f + 0.5f * alive), 0.05f);
    float load = std::max(throttleInput, n * 0.6f);
    float running = (minEngineSoundVolume + (maxEngineSoundVolume - minEngineSoundVolume) * load) * alive;

    AudioSource* idle = engineSoundIdle.get();
    AudioSource* main = engineSoundRunning.get();
    if (idle && main) {
        // Cross-fade: the idle loop fades as revolutions and load rise.
        float idleShare = std::clamp(1 - std::max(n * 2, throttleInput), 0.f, 1.f);
        idle->volume = maxEngineSoundVolume * 0.6f * idleShare * alive;
        idle->pitch = pitch;
        main->volume = running * (1 - idleShare * 0.8f);
        main->pitch = pitch;
    } else if (AudioSource* only = idle ? idle : main) {
        only->volume = running;
        only->pitch = pitch;
    }
    if (AudioSource* skid = skidSound.get()) {
        float excess = skidMarkSlip > 0 ? std::clamp((maxSlip_ - skidMarkSlip) / skidMarkSlip, 0.f, 1.f) : 0.f;
        skid->volume = maxSkidSoundVolume * excess;
    }
}

void CarController::UpdateSkidMarks() {
    Rigidbody* rb = body();
    auto ws = wheels();
    maxSlip_ = 0;
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = ws[i];
        WheelHit hit;
        if (!rb || !w || !w->GetGroundHit(hit)) {
            lastSkid_[i] = -1;
            continue;
        }
        // How fast the tyre slides over the ground past its grip peak, m/s: slip up to the peak is
        // the tyre working, not skidding.
        Vector3 pv = rb->GetPointVelocity(hit.point);
        float ground = Vector3::ProjectOnPlane(pv, hit.normal).magnitude();
        float sideExcess = std::fabs(Finite(hit.sidewaysSlip)) - std::max(w->sidewaysFriction().extremumSlip, 0.f);
        float fwdExcess = std::fabs(Finite(hit.forwardSlip)) - std::max(w->forwardFriction().extremumSlip, 0.f);
        float side = std::sin(std::clamp(sideExcess, 0.f, 1.5708f)) * ground;
        float along = std::clamp(fwdExcess, 0.f, 1.f) * ground;
        float slide = std::sqrt(side * side + along * along);
        maxSlip_ = std::max(maxSlip_, slide);
        if (!useSkidMarks || slide <= skidMarkSlip) {
            lastSkid_[i] = -1;
            continue;
        }
        float intensity = std::clamp((slide - skidMarkSlip) / std::max(skidMarkSlip, 0.1f), 0.1f, 1.f);
        SkidMarks* marks = SkidMarks::Instance();
        marks->markWidth = skidMarkWidth;
        lastSkid_[i] = marks->AddSkidMark(hit.point, hit.normal, intensity, lastSkid_[i]);
    }
}

}  // namespace engine
