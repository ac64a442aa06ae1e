/*
 * Revolutions follow a target through a first-order lag, and a three-state machine decides what
 * that target is. Step counts down the starting phase, enters Running when it ends and updates
 * rpm_; Torque then reads rpm_, so it reflects the latest Step. Settings are passed to each call
 * rather than stored.
 */
#include "engine/vehicle/CarEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CarEngine::BeginStart(const Settings& s) {
    if (state_ != State::Off) return;
    if (s.startDuration <= 0) {
        StartInstantly(s);
        return;
    }
    state_ = State::Starting;
    startLeft_ = s.startDuration;
}

void CarEngine::Stop() {
    // Only the state changes here; rpm_ is left for Step to run down towards 0.
    if (state_ == State::Running) state_ = State::Off;
}

void CarEngine::StartInstantly(const Settings& s) {
    state_ = State::Running;
    startLeft_ = 0;
    // Revolutions still falling from an earlier run are kept if they are above idle.
    rpm_ = std::max(rpm_, s.minRPM);
}

bool CarEngine::Toggle(const Settings& s) {
    switch (state_) {
        case State::Running: Stop(); return true;
        case State::Off: BeginStart(s); return true;
        case State::Starting: return false;
    }
    return false;
}

void CarEngine::Step(float dt, float targetRPM, const Settings& s) {
    if (dt <= 0) return;
    float target = 0;
    switch (state_) {
        case State::Off: target = 0; break;
        case State::Starting: {
            startLeft_ -= dt;
            // The starter winds it up to idle over the phase.
            float done = s.startDuration > 0 ? 1 - std::max(startLeft_, 0.f) / s.startDuration : 1;
            // With 800 idle and a 1 s phase, 0.25 s left gives done = 0.75 and a target of 600.
            target = s.minRPM * done;
            if (startLeft_ <= 0) {
                state_ = State::Running;
                startLeft_ = 0;
                target = s.minRPM;
            }
            break;
        }
        case State::Running: {
            float t = std::isfinite(targetRPM) ? targetRPM : s.minRPM;
            // The 5% headroom lets rpm_ reach maxRPM despite the lag, which is what trips the
            // limiter in Torque.
            target = std::clamp(t, s.minRPM, s.maxRPM * 1.05f);
            break;
        }
    }
    // First-order lag; exact for any step length, so it never overshoots.
    float k = s.inertia > 0 ? 1 - std::exp(-dt / s.inertia) : 1;
    // A step as long as the inertia closes about 63% of the gap.
    rpm_ += (target - rpm_) * k;
    // The lag may still be short of idle when Starting ends, so this lifts it there.
    if (state_ == State::Running) rpm_ = std::max(rpm_, s.minRPM);
}

float CarEngine::CurveShare(float rpm, const Settings& s) {
    if (s.maxRPM <= 0) return 0;
    float x = rpm / s.maxRPM;
    float share = s.torqueCurve && s.torqueCurve->length() > 0 ? s.torqueCurve->Evaluate(x)
                                                                : DefaultTorqueCurve().Evaluate(x);
    return std::clamp(share, 0.f, 1.f);
}

float CarEngine::Torque(float throttle, const Settings& s) const {
    if (state_ != State::Running) return 0;
    throttle = std::clamp(throttle, 0.f, 1.f);
    if (rpm_ >= s.maxRPM) return 0;  // the limiter
    return s.maxTorque * CurveShare(rpm_, s) * throttle;
}

AnimationCurve CarEngine::DefaultTorqueCurve() {
    return AnimationCurve({Keyframe(0, 0.55f, 0, 1.2f), Keyframe(0.35f, 0.85f, 0.8f, 0.8f),
                           Keyframe(0.65f, 1, 0, 0), Keyframe(1, 0.75f, -0.9f, 0)});
}

}  // namespace engine
