/*
 * Picks forward gears from engine revolutions and holds each change for shiftTime, during which
 * TorqueShare is 0. Step first runs down that timer, then compares the revolutions with the shift
 * points and checks where the neighbouring gear would put them. SetReverse starts the same timer,
 * while Reset clears it.
 */
#include "engine/vehicle/CarGearbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

int CarGearbox::GearCount(const Settings& s) const { return s.ratios ? static_cast<int>(s.ratios->size()) : 0; }

float CarGearbox::GearRatio(int gear, const Settings& s) const {
    int n = GearCount(s);
    if (n == 0) return 0;
    float r = (*s.ratios)[std::clamp(gear, 0, n - 1)];
    return std::isfinite(r) && r > 0 ? r : 0;
}

float CarGearbox::Ratio(const Settings& s) const {
    float r = reverse_ ? s.reverseRatio : GearRatio(gear_, s);
    float total = r * s.finalDrive;
    return std::isfinite(total) && total > 0 ? total : 0;
}

void CarGearbox::SetReverse(bool reverse, const Settings& s) {
    if (reverse == reverse_) return;
    reverse_ = reverse;
    // Both directions begin at the lowest gear, so returning from reverse never resumes a high
    // one.
    gear_ = 0;
    shiftLeft_ = std::max(s.shiftTime, 0.f);
}

void CarGearbox::Reset() {
    gear_ = 0;
    reverse_ = false;
    shiftLeft_ = 0;
}

bool CarGearbox::Step(float dt, float rpm, const Settings& s) {
    if (shiftLeft_ > 0) {
        shiftLeft_ = std::max(0.f, shiftLeft_ - dt);
        return false;
    }
    int n = GearCount(s);
    if (reverse_ || n == 0) return false;
    gear_ = std::clamp(gear_, 0, n - 1);
    float here = GearRatio(gear_, s);
    // A gear without a usable ratio would make the divisions below meaningless.
    if (here <= 0) return false;
    if (rpm > s.shiftUpRPM && gear_ + 1 < n) {
        // Revolutions scale with the ratio: 6300 going from 3.0 to 2.0 gives 4200, above 3000, so
        // the shift is taken.
        float after = rpm * GearRatio(gear_ + 1, s) / here;
        if (after > s.shiftDownRPM) {
            ++gear_;
            shiftLeft_ = std::max(s.shiftTime, 0.f);
            return true;
        }
    } else if (rpm < s.shiftDownRPM && gear_ > 0) {
        float after = rpm * GearRatio(gear_ - 1, s) / here;
        if (after < s.shiftUpRPM) {
            --gear_;
            shiftLeft_ = std::max(s.shiftTime, 0.f);
            return true;
        }
    }
    return false;
}

}  // namespace engine
