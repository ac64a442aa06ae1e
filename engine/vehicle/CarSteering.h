#pragma once
// Steering: the lock narrows with speed (full lock when parking, a share of it at speed), and the
// wheel turns towards the driver's input at a limited rate, so a keyboard's all-or-nothing input
// still steers smoothly.
namespace engine {

class CarSteering {
public:
    // The lock (degrees) at `speedKmh`: `lowSpeedLock` at standstill down to
    // lowSpeedLock × highSpeedShare at `atSpeedKmh` and above.
    static float Lock(float speedKmh, float lowSpeedLock, float highSpeedShare, float atSpeedKmh);

    // Moves the steering (-1..1) towards `target` by at most `rate` × dt; returns it.
    float Step(float target, float dt, float rate);
    float value() const { return value_; }
    void Reset() { value_ = 0; }

private:
    float value_ = 0;
};

}  // namespace engine
