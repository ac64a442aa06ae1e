/*
 * Gives the math tests comparisons that allow for float rounding and return an AssertionResult, so
 * they sit inside EXPECT_TRUE and print both values on failure. Near measures the largest
 * difference in any single component, and the Vector2 form hands its work to the Vector3 one.
 * SameRotation instead measures the angle between two quaternions in degrees and accepts either
 * sign. Use it when only the rotation matters, and Near when the exact components do.
 */
#pragma once
// Tolerant comparisons for math values, with readable failure messages.
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace math_test {

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
    // This is the largest single difference, not the distance: being off by 1e-4 on all three axes
    // gives d = 1e-4, not 1.7e-4.
    float d = std::fmax(std::fabs(actual.x - expected.x),
                        std::fmax(std::fabs(actual.y - expected.y), std::fabs(actual.z - expected.z)));
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format("({}, {}, {}) differs from ({}, {}, {}) by {}", actual.x,
                                                        actual.y, actual.z, expected.x, expected.y, expected.z, d);
}

inline ::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                       float tolerance = 1e-4f) {
    // Both sides are widened in the same way, so the comparison is unaffected, but a failure
    // message shows three components.
    return Near(engine::Vector3(actual), engine::Vector3(expected), tolerance);
}

// Component by component (the sign matters).
inline ::testing::AssertionResult Near(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                       float tolerance = 1e-4f) {
    // A quaternion and its negation turn things alike but fail here: w = 1 against w = -1 gives d
    // = 2.
    float d = std::fmax(std::fmax(std::fabs(actual.x - expected.x), std::fabs(actual.y - expected.y)),
                        std::fmax(std::fabs(actual.z - expected.z), std::fabs(actual.w - expected.w)));
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format("({}, {}, {}, {}) differs from ({}, {}, {}, {}) by {}",
                                                        actual.x, actual.y, actual.z, actual.w, expected.x,
                                                        expected.y, expected.z, expected.w, d);
}

// The same rotation, either sign.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                               float toleranceDegrees = 0.01f) {
    // From the chord between the two (nearer sign), which stays accurate for tiny angles; the dot
    // product's acos does not, and Quaternion::Angle reads anything under ~0.16 degrees as 0.
    auto chord = [&](double sign) {
        // The double sign promotes the arithmetic to double, which keeps tiny differences from
        // being lost.
        double dx = actual.x - sign * expected.x, dy = actual.y - sign * expected.y;
        double dz = actual.z - sign * expected.z, dw = actual.w - sign * expected.w;
        return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    };
    // The expected quaternion is tried as given and negated, and the shorter chord wins.
    double d = std::fmin(chord(1.0), chord(-1.0));
    // For unit quaternions a rotation by angle A gives a chord of 2 * sin(A / 4), hence the 4 *
    // asin(d / 2). A 90 degree turn against the identity has d of about 0.765; asin(0.383) is 22.5
    // degrees, times 4 is 90. The fmin keeps the argument within asin's domain.
    double angle = 4.0 * std::asin(std::fmin(d / 2.0, 1.0)) * 180.0 / 3.14159265358979323846;
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format("({}, {}, {}, {}) is {} degrees from ({}, {}, {}, {})",
                                                        actual.x, actual.y, actual.z, actual.w, angle, expected.x,
                                                        expected.y, expected.z, expected.w);
}

}  // namespace math_test
