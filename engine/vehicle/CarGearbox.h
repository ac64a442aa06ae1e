#pragma once
// An automatic gearbox: forward gears chosen by engine revolutions, a reverse gear chosen by the
// driver logic, and a short torque cut while a gear changes. Shifts only happen where the engine
// lands inside the shift band afterwards, so ratios and shift points that would make it hunt
// between two gears are harmless.
#include <vector>

namespace engine {

class CarGearbox {
public:
    struct Settings {
        const std::vector<float>* ratios = nullptr;  // forward gears, lowest first
        float finalDrive = 3.6f;
        float reverseRatio = 3.4f;
        float shiftUpRPM = 6200;
        float shiftDownRPM = 3000;
        float shiftTime = 0.2f;
    };

    int gear() const { return gear_; }
    bool reverse() const { return reverse_; }
    bool shifting() const { return shiftLeft_ > 0; }

    // Total ratio (gear × final drive) of the engaged gear, always positive; 0 without gears.
    float Ratio(const Settings& s) const;
    // 0 while a gear changes, else 1.
    float TorqueShare() const { return shifting() ? 0.f : 1.f; }

    // Engages reverse (or first gear again); a change of direction costs one shift time.
    void SetReverse(bool reverse, const Settings& s);
    // Back to first gear at once (the car was stopped or placed).
    void Reset();

    // `engineRPMFromWheels`: the revolutions the driven wheels give in the present gear.
    // Returns true when a shift started.
    bool Step(float dt, float engineRPMFromWheels, const Settings& s);

private:
    float GearRatio(int gear, const Settings& s) const;
    int GearCount(const Settings& s) const;
    int gear_ = 0;
    bool reverse_ = false;
    float shiftLeft_ = 0;
};

}  // namespace engine
