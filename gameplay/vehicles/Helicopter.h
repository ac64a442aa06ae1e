#pragma once
// The player's helicopter: its flight model. A rotor power that must spin up before take-off,
// lift, forward and sideways pushes and yaw (accelerations, mass-independent), a visual tilt of
// the body, a weak self-righting change of angular velocity, a height ceiling and a speed cap,
// landing by a short downward probe, damage from hits on the upper hull and the break-apart.
// All motion runs in the fixed step. A template that lacks the body's "Center" or "Up", the rigid
// body or the "ParkCube" probe is reported once and never flies.
#include <memory>
#include <vector>

#include "engine/core/EventAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/vehicles/HelicoperState.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class Helicopter : public engine::MonoBehaviour {
    PR_TYPE(Helicopter, engine::MonoBehaviour)
public:
    bool isCanUse = false;  // the player controls it
    bool isEasyMode = false;  // "Horizontal" yaws and there is no sideways push
    int hp = 3;               // hits left
    float maxHeight = 80;
    float powerSpeed = 0.1f;  // rotor power change per second while landed
    float powerValue = 0;     // rotor power, 0 to 1; a landing pad waits for it to run down to 0
    float upAcceleration = 200;
    float sideAcceleration = 200;
    float forwardAcceleration = 200;
    float maxSpeed = 10;  // speed cap; the vehicle record overwrites it
    float stableValue = 0.0001f;
    float landDetectDistance = 1;
    engine::Vector3 bodyAngle;  // visual tilt of the body, degrees
    engine::Handle<engine::Rigidbody> rigibody;
    engine::Handle<engine::Transform> body;
    HelicoperState state = HelicoperState::Land;
    std::shared_ptr<engine::Template> hitEffect, fireEffct, expoEffct;
    std::vector<engine::Handle<engine::GameObject>> breakBodys;  // wreck pieces
    engine::Handle<engine::Transform> uper;    // its colliders take the damage
    engine::Handle<engine::Transform> center;  // where fire and explosion appear
    float landTime = 0;  // seconds of tolerated tilt while landed

    engine::EventAction onHit, onCrash, onTakeOff, onLand;

    static constexpr float kWreckMass = 2000;
    static constexpr float kBreakApartDelay = 2;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

    void OpenColliders();
    void CloseColliders();
    // Starts the break-apart (fire, then SetDestory 2 s later). Acts once per helicopter.
    void StartDestory();
    // The wreck: explosion, crash event, pieces, the helicopter gone. Acts once per helicopter.
    void SetDestory();
    // The template had every part the flight model needs.
    bool isComplete() const { return complete_; }

private:
    void Stabilize();
    // Solid ground within `landDetectDistance` below: what a landing rests on.
    bool GroundBelow() const;
    static constexpr float kFallingSpeed = 0.1f;  // m/s down: a body sinking this fast is not at rest
    void TakeOff();
    void StartBob();
    void StopBob();
    void SetGravity(bool on);
    float Axis(const char* name) const;

    bool complete_ = true;
    bool destroyStarted_ = false;
    bool destroyed_ = false;
    engine::TweenHandle bob_;
};
