// Sums and products of saved counters stop at the type's limits; costs never push a negative
// balance further down.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Saturating.h"

using namespace engine;

TEST(SaturatingTest, AddMultiplyAndCastStopAtTheLimits) {
    // INT_MIN + INT_MAX = -1 and INT_MAX - 5 + 5 fit exactly, so they must come through unclamped.
    struct Add {
        int a, b, sum;
    } adds[] = {
        {1, 2, 3}, {INT_MAX, 1, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MAX, -1}, {INT_MAX - 5, 5, INT_MAX}, {INT_MIN, 350, INT_MIN + 350},
    };
    for (const Add& c : adds) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;

    // The limit follows the sign of the true product: INT_MAX * -2 stops at INT_MIN, -INT_MAX * -2
    // at INT_MAX.
    struct Mul {
        int a, b, product;
    } muls[] = {{100, 3, 300}, {INT_MAX, 3, INT_MAX}, {INT_MIN, 2, INT_MIN}, {INT_MAX, -2, INT_MIN}, {-INT_MAX, -2, INT_MAX}};
    for (const Mul& c : muls) EXPECT_EQ(SaturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;

    // Fractions are cut towards zero, so -37.8 gives -37 and not -38. NaN has no nearest limit and
    // becomes 0.
    struct Cast {
        double value;
        int count;
    } casts[] = {{37.8, 37}, {-37.8, -37}, {1e300, INT_MAX}, {-1e300, INT_MIN},
                 {std::numeric_limits<double>::infinity(), INT_MAX}, {std::nan(""), 0}, {2147483647.5, INT_MAX}};
    for (const Cast& c : casts) EXPECT_EQ(SaturatingCast<int>(c.value), c.count) << c.value;
}

TEST(SaturatingTest, ACostLeavesANegativeBalanceAsItIs) {
    // A cost may take a positive balance below zero once, 10 - 30 = -20, but a balance already at
    // -5 stays there. Gains still apply: -5 + 30 = 25.
    struct Case {
        int amount, change, after;
    } cases[] = {{100, -30, 70}, {-5, -30, -5}, {INT_MIN, -1, INT_MIN}, {-5, 30, 25}, {INT_MAX, 1, INT_MAX}, {10, -30, -20}};
    for (const Case& c : cases) EXPECT_EQ(SaturatingCredit(c.amount, c.change), c.after) << c.amount << " " << c.change;
}
