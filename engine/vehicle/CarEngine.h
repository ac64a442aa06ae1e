#pragma once
// The engine of a car: off, starting (the starter turns it up to idle), running. Its revolutions
// follow a target with some inertia; its torque is the peak torque scaled by a curve over
// revolutions / maxRPM and by the throttle, cut above maxRPM (the limiter).
#include "engine/tween/AnimationCurve.h"

namespace engine {

class CarEngine {
public:
    enum class State { Off, Starting, Running };

    struct Settings {
        float maxTorque = 320;       // N·m at the curve's peak
        float minRPM = 800;          // idle
        float maxRPM = 7000;         // the limiter
        float inertia = 0.12f;       // seconds to close most of the gap to the target
        float startDuration = 1;     // seconds of starting phase
        const AnimationCurve* torqueCurve = nullptr;  // null: DefaultTorqueCurve
    };

    State state() const { return state_; }
    bool running() const { return state_ == State::Running; }
    bool starting() const { return state_ == State::Starting; }
    float rpm() const { return rpm_; }
    // Seconds left of the starting phase.
    float startTimeLeft() const { return startLeft_; }

    // Off -> Starting; a zero duration starts at once. Does nothing unless the engine is off.
    void BeginStart(const Settings& s);
    // Running -> Off at once; a starting engine cannot be stopped this way.
    void Stop();
    // Runs the engine at idle now (a car that spawns with its engine on).
    void StartInstantly(const Settings& s);
    // The toggle: stops a running engine, starts a stopped one, ignores a starting one.
    // True when it changed something.
    bool Toggle(const Settings& s);

    // Advances the starting phase and the revolutions towards `targetRPM` (what wheels and clutch
    // ask for; a running engine never drops below idle nor passes the limiter by much).
    void Step(float dt, float targetRPM, const Settings& s);

    // Torque at the crank for `throttle` 0..1 at the present revolutions; 0 unless running.
    float Torque(float throttle, const Settings& s) const;
    // The curve's share (0..1) at `rpm`.
    static float CurveShare(float rpm, const Settings& s);

    // A petrol engine's shape over revolutions / maxRPM: strong from low revs, peak near 0.65,
    // falling off towards the limiter.
    static AnimationCurve DefaultTorqueCurve();

private:
    State state_ = State::Off;
    float rpm_ = 0;
    float startLeft_ = 0;
};

}  // namespace engine
