/*
 * Filters sound one sample at a time from the last two inputs and outputs. The factories work out
 * coefficients, already divided by a0, and return a filter with zeroed history; the run methods
 * feed a buffer through it in place. History carries over between calls, so separate sounds need
 * separate filters.
 */
#include "tools/assetgen/Biquad.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

struct Terms {
    double cosw, alpha;
};

Terms TermsFor(double frequency, double q) {
    // Staying below half the sample rate keeps the sine, and so alpha, above zero; the floor on q
    // below prevents division by zero.
    const double f = std::clamp(frequency, 10.0, SoundBuffer::kRate * 0.49);
    const double w = 2.0 * 3.14159265358979 * f / SoundBuffer::kRate;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

Biquad Biquad::LowPass(double frequency, double q) {
    const Terms t = TermsFor(frequency, q);
    const double a0 = 1 + t.alpha;
    Biquad f;
    // A constant input passes at gain 1: both the b terms and 1 + a1 + a2 come to 2(1 - cosw) /
    // a0.
    f.b0_ = (1 - t.cosw) / 2 / a0;
    f.b1_ = (1 - t.cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * t.cosw / a0;
    f.a2_ = (1 - t.alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(double frequency, double q) {
    const Terms t = TermsFor(frequency, q);
    const double a0 = 1 + t.alpha;
    Biquad f;
    f.b0_ = (1 + t.cosw) / 2 / a0;
    // The three b terms sum to zero, so a constant offset is removed.
    f.b1_ = -(1 + t.cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * t.cosw / a0;
    f.a2_ = (1 - t.alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(double frequency, double q) {
    const Terms t = TermsFor(frequency, q);
    const double a0 = 1 + t.alpha;
    Biquad f;
    f.b0_ = t.alpha / a0;
    f.b1_ = 0;
    f.b2_ = -t.alpha / a0;
    f.a1_ = -2 * t.cosw / a0;
    f.a2_ = (1 - t.alpha) / a0;
    return f;
}

void Biquad::Retune(const Biquad& o) {
    b0_ = o.b0_;
    b1_ = o.b1_;
    b2_ = o.b2_;
    a1_ = o.a1_;
    a2_ = o.a2_;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move first, or x1_ would be lost.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void Biquad::Run(SoundBuffer& buffer) {
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = Process(buffer[i]);
}

void Biquad::RunLoop(SoundBuffer& buffer) {
    // A first pass leaves the filter in the state the loop's end would give it.
    for (size_t i = 0; i < buffer.size(); ++i) Process(buffer[i]);
    Run(buffer);
}

}  // namespace assetgen
