#pragma once
// The car's driving model, a component on the car's root next to its Rigidbody, driving four
// WheelColliders (front left/right, rear left/right) and turning the wheel models from the
// colliders' poses.
//
// Each fixed step it reads the joystick layer ("Vertical": + throttle / - brake, "Horizontal":
// steering, "Jump": handbrake) while `canControl` is set, runs the engine (torque curve over
// revolutions, start/stop with a starting phase), the automatic gearbox (clutch at pull-away,
// up/down shifts by revolutions), brakes and handbrake, speed-sensitive steering and the top-speed
// limiter, and keeps the car still at rest. Each frame it updates the wheel models, the engine and
// skid sounds and the skid marks. Lights follow it through CarLight components.
//
//   Without control the brakes are held and no input is read.
//   "Vertical" < 0 brakes while moving forward and reverses once the car has stopped; in reverse
//   "Vertical" > 0 brakes until it stops, then drives forward again.
//
// Every sound source it makes goes through `audioSourceFactory` (the game installs its own at
// start-up; the default makes a child object with an AudioSource).
//
// A car template: the root carries a Rigidbody (mass ~1000-2000, a low "centerOfMass"), the body's
// colliders on children, four children with a WheelCollider each (the wheel object sits at the top
// of the suspension travel; its "radius" and "suspensionDistance" set the ride height) and the
// wheel models (any objects but the wheel collider objects themselves or their parents, since
// the models are moved; children of the wheel collider objects are fine). CarController's fields
// are its members below under the same names; wheels and models are references:
//   {"type": "CarController", "fields": {"maxspeed": 160, "steerAngle": 38, "driveWheels": 1,
//     "FrontLeftWheelCollider": {"ref": "car1/WheelFL", "component": "WheelCollider"}, ...
//     "FrontLeftWheelTransform": {"ref": "car1/ModelFL"}, ...,
//     "engineClipRunning": "Sounds/Engine"}}
// ("wheelFL" ... "wheelRR" and "wheelModelFL" ... "wheelModelRR" are accepted for the same
// references.)
// Lamps are children with a CarLight (see CarLight.h).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/vehicle/CarEngine.h"
#include "engine/vehicle/CarGearbox.h"
#include "engine/vehicle/CarSteering.h"

namespace engine {

class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;

enum class CarDriveWheels { FWD = 0, RWD = 1, AWD = 2 };

class CarController : public MonoBehaviour {
    PR_TYPE(CarController, MonoBehaviour)
public:
    // owner, name, minDistance, maxDistance, volume, clip, loop, playNow, destroyWhenFinished.
    using AudioSourceFactory =
        std::function<AudioSource*(GameObject* owner, const std::string& name, float minDistance, float maxDistance,
                                   float volume, const std::shared_ptr<AudioClip>& clip, bool loop, bool playNow,
                                   bool destroyWhenFinished)>;
    // The seam every sound source of a car is made through. An empty function means the default.
    static AudioSourceFactory audioSourceFactory;
    // The default: a child object `name` of `owner` with a 3D AudioSource.
    static AudioSource* DefaultAudioSource(GameObject* owner, const std::string& name, float minDistance,
                                           float maxDistance, float volume, const std::shared_ptr<AudioClip>& clip,
                                           bool loop, bool playNow, bool destroyWhenFinished);

    // ---- What the game uses ----
    // Written: the player may drive this car. Without it the brakes are held and no input is read.
    bool canControl = true;
    // Read (refreshed every step): the engine runs / is starting.
    bool engineRunning = false;
    bool engineStarting = false;
    // Read: ground speed in km/h (never negative) and engine revolutions per minute.
    float speed = 0;
    float engineRPM = 0;
    // Written: the steering lock at low speed (degrees) and the top speed (km/h).
    float steerAngle = 40;
    float maxspeed = 180;
    // Stops a running engine, starts a stopped one; does nothing while it is starting.
    void StartStopEngine();

    // ---- Set-up (serialised) ----
    Handle<WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider;
    Handle<WheelCollider> RearLeftWheelCollider, RearRightWheelCollider;
    // Wheel models placed and spun from the colliders' world poses (may be empty).
    Handle<Transform> FrontLeftWheelTransform, FrontRightWheelTransform;
    Handle<Transform> RearLeftWheelTransform, RearRightWheelTransform;
    // Centre of mass of the body, when set (else the Rigidbody's own).
    Handle<Transform> COM;
    CarDriveWheels driveWheels = CarDriveWheels::RWD;

    // Engine: peak crank torque (N·m) scaled by the curve over revolutions / maxEngineRPM; 0 sizes
    // it for the car's mass and wheels and for pulling up to maxspeed (see EffectiveEngineTorque).
    float engineTorque = 0;
    AnimationCurve engineTorqueCurve = CarEngine::DefaultTorqueCurve();
    float minEngineRPM = 800;
    float maxEngineRPM = 7000;
    // Seconds the revolutions take to follow their target (higher: a heavier flywheel).
    float engineInertia = 0.12f;
    bool runEngineAtAwake = true;
    // Length of the starting phase, seconds.
    float engineStartDuration = 1;
    // Engine braking off the throttle: this share of the engine's torque holds the driven wheels
    // back at the limiter, less at lower revolutions.
    float engineBraking = 0.3f;

    // Gearbox: forward ratios lowest first, the final drive, reverse; shift points in rpm.
    std::vector<float> gearRatios{3.5f, 2.2f, 1.55f, 1.2f, 0.95f};
    float finalDriveRatio = 3.6f;
    float reverseGearRatio = 3.4f;
    float gearShiftUpRPM = 6200;
    float gearShiftDownRPM = 3000;
    // Torque is cut for this long while a gear changes, seconds.
    float gearShiftingTime = 0.2f;
    // Revolutions the slipping clutch holds while pulling away at full throttle.
    float clutchEngageRPM = 2600;

    // Brakes (N·m per wheel); the handbrake acts on the rear wheels. 0 sizes them for the car.
    float brakeTorque = 0;
    float handbrakeTorque = 0;
    // Below this speed (km/h) without throttle the car is held by its brakes.
    float holdSpeed = 1.5f;
    // Off the pedals below coastBrakeSpeed (km/h) this share of the brakes slows the car, so it
    // stops close to where the driver lets go.
    float coastBrake = 0.2f;
    float coastBrakeSpeed = 15;
    // Top speed in reverse, km/h.
    float maxReverseSpeed = 35;

    // Steering: the lock narrows from steerAngle at standstill to steerAngle × highSpeedSteerShare
    // at highSpeedSteerAtSpeed (km/h) and above; the wheel turns at most steeringSpeed full locks
    // per second.
    float highSpeedSteerShare = 0.3f;
    float highSpeedSteerAtSpeed = 120;
    float steeringSpeed = 3;

    // Driver aids: traction control keeps a driven wheel's torque, anti-lock braking a wheel's
    // brake, under what its tyre can hold (the handbrake still locks).
    bool tractionControl = true;
    bool antiLockBrakes = true;
    // 0..1: how firmly a car turning faster than its steering asks is turned back (no spins).
    float stabilityAssist = 0.6f;

    // Stability: downforce (N per (m/s)²) and anti-roll bars (N per unit of travel difference).
    float downforce = 1.2f;
    float antiRollFront = 6000;
    float antiRollRear = 4000;
    // Air resistance, N per (m/s)².
    float airDrag = 0.45f;

    // Lights (CarLight components read these).
    bool headLightsOn = true;

    // Sounds (all optional): a loop at idle, a loop under load, the starter, tyre squeal.
    std::shared_ptr<AudioClip> engineClipIdle;
    std::shared_ptr<AudioClip> engineClipRunning;
    std::shared_ptr<AudioClip> engineStartClip;
    std::shared_ptr<AudioClip> skidClip;
    float minEngineSoundPitch = 0.8f;
    float maxEngineSoundPitch = 1.9f;
    float minEngineSoundVolume = 0.15f;
    float maxEngineSoundVolume = 0.85f;
    float maxSkidSoundVolume = 0.7f;
    float audioMinDistance = 5;
    float audioMaxDistance = 100;

    // Skid marks (and tyre squeal) where a grounded wheel slides over the ground, past its tyre's
    // grip peak, faster than skidMarkSlip (m/s).
    bool useSkidMarks = true;
    float skidMarkSlip = 1.5f;
    float skidMarkWidth = 0.25f;

    // ---- State (read) ----
    float throttleInput = 0;   // 0..1 after the drive logic
    float brakeInput = 0;      // 0..1, also while held at rest
    float steerInput = 0;      // -1..1, smoothed
    bool handbrakeInput = false;
    bool reversing = false;    // reverse gear engaged
    int currentGear = 0;       // forward gear index, 0 the lowest
    bool changingGear = false;
    float clutchInput = 0;     // 0 engaged, 1 fully open
    float forwardSpeed = 0;    // km/h along the car, negative backwards
    float steerLock = 0;       // the steering lock at the present speed, degrees
    // Sources made through the factory (null when their clip is missing).
    Handle<AudioSource> engineSoundIdle, engineSoundRunning, skidSound;

    // The wheel colliders FL, FR, RL, RR (nulls for missing ones).
    std::array<WheelCollider*, 4> wheels() const;
    Rigidbody* body() const;
    // The torques in use: the set ones, or for 0 ones sized from the Rigidbody's mass and the
    // wheels' radius (a 1200 kg car on 0.35 m wheels: about 315 N·m engine, 2400 N·m brakes).
    float EffectiveEngineTorque() const;
    float EffectiveBrakeTorque() const;
    float EffectiveHandbrakeTorque() const;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void ReadInput(float& vertical, float& horizontal, bool& handbrake) const;
    void Drive(float vertical, float horizontal, bool handbrake, float dt);
    float GripTorque(const WheelCollider* w) const;
    float SizingMassTimesRadius() const;
    // The crank torque that still pulls in top gear at `maxspeed`.
    float TorqueForTopSpeed() const;
    void ApplyStability();
    void UpdateWheelModels();
    void UpdateSounds();
    void UpdateSkidMarks();
    void CreateSounds();
    AudioSource* MakeSource(const std::string& name, const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                            bool playNow, bool destroyWhenFinished);
    float DrivenWheelRPM() const;

    CarEngine engine_;
    CarGearbox gearbox_;
    CarSteering steering_;
    float maxSlip_ = 0;
    int lastSkid_[4] = {-1, -1, -1, -1};
    Quaternion modelOffset_[4];
    float wheelbase_ = 2.5f;
    bool soundsMade_ = false;
    bool engineToggled_ = false;  // StartStopEngine ran before Start: keep what it chose
};

}  // namespace engine
