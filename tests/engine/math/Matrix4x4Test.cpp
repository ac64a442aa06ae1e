// 4x4 matrices: TRS and its inverse, projections in OpenGL clip space, LookAt as an object pose.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathAssertions.h"

namespace math_test {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

::testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
    // Checks all 16 elements against 1 on the diagonal and 0 elsewhere, and prints the whole
    // matrix at the first one that is off.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (std::fabs(m(row, column) - (row == column ? 1.0f : 0.0f)) > tolerance)
                return ::testing::AssertionFailure() << "not the identity:\n" << m;
    return ::testing::AssertionSuccess();
}

// The inputs of one TRS matrix; euler is in degrees.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The poses cover the identity, a plain rotation, uneven scale, a mirrored x axis, and a 90 degree
// pitch with tiny scale. The last has a determinant of 0.01 * 0.02 * 0.05 = 0.00001, which the
// inverse must not mistake for singular.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},       {{1, 2, 3}, {30, 45, 60}, {1, 1, 1}},
    {{-5, 0, 12}, {0, 90, 0}, {2, 0.5f, 3}}, {{100, -40, 7}, {-80, 200, 10}, {-1, 1, 1}},
    {{0.1f, 0.2f, 0.3f}, {90, 30, 0}, {0.01f, 0.02f, 0.05f}},
};

// The product is checked in both orders, so an inverse that works on one side only would fail.
TEST(Matrix4x4, TrsTimesItsInverseIsTheIdentity) {
    for (const Pose& p : kPoses) {
        Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        EXPECT_TRUE(NearIdentity(m * m.inverse(), 1e-4f)) << p.position << p.euler << p.scale;
        EXPECT_TRUE(NearIdentity(m.inverse() * m, 1e-4f)) << p.position << p.euler << p.scale;
    }
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    Vector3 point(1, -2, 0.5f);
    for (const Pose& p : kPoses) {
        Quaternion q = Quaternion::Euler(p.euler);
        Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        // The expected point is worked out without a matrix, in the order TRS promises: scale,
        // rotate, then translate. With uneven scale, changing the order would give another point.
        Vector3 expected = q * Vector3::Scale(p.scale, point) + p.position;
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), expected, 1e-3f));
        EXPECT_TRUE(Near(m.MultiplyPoint(point), expected, 1e-3f));
        // MultiplyVector treats its input as a direction: rotation and scale apply, the
        // translation does not.
        EXPECT_TRUE(Near(m.MultiplyVector(point), q * Vector3::Scale(p.scale, point), 1e-3f));
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(expected), point, 1e-3f));
        EXPECT_TRUE(Near(m.GetPosition(), p.position));
    }
}

// The scales are all positive because a mirrored matrix can be split into rotation and scale in
// more than one way. SameRotation is used since the recovered quaternion may have either sign.
TEST(Matrix4x4, RotationAndScaleComeBackOutOfTrs) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), q, Vector3(2, 3, 4));
    EXPECT_TRUE(SameRotation(m.rotation(), q));
    EXPECT_TRUE(Near(m.lossyScale(), Vector3(2, 3, 4)));
    // A rotation has determinant 1, so only the scale counts: 2 * 3 * 4 = 24.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
}

// In a * b, b acts on the point first. The two matrices do not commute, so a swapped product would
// be noticed.
TEST(Matrix4x4, ProductComposesLikeApplyingRightThenLeft) {
    Matrix4x4 a = Matrix4x4::TRS(Vector3(1, 0, 0), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    Matrix4x4 b = Matrix4x4::TRS(Vector3(0, 5, 0), Quaternion::Euler(45, 0, 0), Vector3(1, 3, 1));
    Vector3 p(0.5f, 1, -2);
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    // With w = 1 the vector is a position and picks up the translation. These matrices leave w at
    // 1, so dropping it needs no division.
    Vector4 column = (a * b) * Vector4(p.x, p.y, p.z, 1);
    EXPECT_TRUE(Near(Vector3(column), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
}

// The camera looks along -z, so points in front of it have negative z. The near plane maps to -1
// and the far plane to 1, after MultiplyPoint has divided by w.
TEST(Matrix4x4, PerspectiveMapsTheFrustumToClipSpace) {
    float nearPlane = 0.3f, farPlane = 1000.0f, aspect = 16.0f / 9.0f;
    Matrix4x4 proj = Matrix4x4::Perspective(60, aspect, nearPlane, farPlane);
    EXPECT_NEAR(proj.MultiplyPoint(Vector3(0, 0, -nearPlane)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint(Vector3(0, 0, -farPlane)).z, 1.0f, 1e-4f);
    // 60 degrees is the full vertical angle, so half of it sets the top edge: 10 * tan(30) is
    // about 5.77, and the right edge is 16/9 of that, about 10.26. That corner must land on x = 1
    // and y = 1.
    float depth = 10, halfHeight = depth * std::tan(30 * engine::Mathf::Deg2Rad);
    Vector3 corner = proj.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, -depth));
    EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
    EXPECT_TRUE(NearIdentity(proj * proj.inverse(), 1e-3f));
}

TEST(Matrix4x4, OrthoMapsTheBoxToClipSpace) {
    Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(2, 1, -0.1f)), Vector3(1, 1, -1)));
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(-2, -1, -100)), Vector3(-1, -1, 1)));
    // Depth is linear here, so the midpoint (0.1 + 100) / 2 = 50.05 maps to 0.
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(0, 0, -50.05f)), Vector3(0, 0, 0)));
}

// The matrix places an object and is not a view matrix: it takes local points to the world, with
// local +z towards the target. The offset (3, 0, 4) has length 5, so local (0, 0, 5) must land on
// the target. Both points are at the same height, so local up stays world up.
TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    Vector3 from(1, 2, 3), to(4, 2, 7);
    Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::zero()), from));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3(0, 0, 5)), to));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up()), Vector3::up()));
}

TEST(Matrix4x4, RowsColumnsTransposeAndSingularInverse) {
    Matrix4x4 m;
    EXPECT_TRUE(m.isIdentity());
    // Only row 1 changes, so column 3 holds the last entry of each row: 0, 4, 0 and 1. Transposing
    // turns that column into row 3.
    m.SetRow(1, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m(1, 2), 3.0f);
    EXPECT_TRUE(m.GetColumn(3).Equals(Vector4(0, 4, 0, 1)));
    EXPECT_TRUE(m.transpose().GetRow(3).Equals(Vector4(0, 4, 0, 1)));
    EXPECT_TRUE(m.transpose().transpose() == m);
    // The flat index is row + 4 * column, so row 1, column 2 is element 9.
    EXPECT_EQ(m[1 + 4 * 2], 3.0f);  // column-major storage
    EXPECT_TRUE(m.GetRow(7).Equals(Vector4()));  // out of range reads nothing
    // A zero scale flattens y, which cannot be undone. The determinant is 0, and the inverse is
    // the zero matrix instead of a division by zero.
    Matrix4x4 singular = Matrix4x4::Scale(Vector3(1, 0, 1));
    EXPECT_TRUE(singular.inverse() == Matrix4x4::zero());
    EXPECT_EQ(singular.determinant(), 0.0f);
}

}  // namespace
}  // namespace math_test
