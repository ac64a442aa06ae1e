/*
 * Builds, combines, inverts and applies matrices over the flat array m, where a column is four
 * neighbouring floats and a row steps by 4. TRS is the base of the placement builders: its first
 * three columns are the rotated, scaled axes and the fourth is the position. rotation, lossyScale
 * and the point and vector transforms read that same layout back. MultiplyPoint divides by w,
 * while the Vector4 product leaves the divide to the caller.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <ostream>

#include "engine/math/MathText.h"

namespace engine {

namespace {
bool ValidIndex(int index) { return index >= 0 && index < 4; }
}  // namespace

// An index outside 0..3 gives Vector4(), the vector zero() is made of, rather than reading the
// wrong elements.
Vector4 Matrix4x4::GetColumn(int index) const {
    if (!ValidIndex(index)) return Vector4();
    return {m[4 * index], m[4 * index + 1], m[4 * index + 2], m[4 * index + 3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (!ValidIndex(index)) return Vector4();
    return {m[index], m[index + 4], m[index + 8], m[index + 12]};
}

void Matrix4x4::SetColumn(int index, const Vector4& c) {
    if (!ValidIndex(index)) return;
    m[4 * index] = c.x;
    m[4 * index + 1] = c.y;
    m[4 * index + 2] = c.z;
    m[4 * index + 3] = c.w;
}

void Matrix4x4::SetRow(int index, const Vector4& r) {
    if (!ValidIndex(index)) return;
    m[index] = r.x;
    m[index + 4] = r.y;
    m[index + 8] = r.z;
    m[index + 12] = r.w;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // Each axis is scaled before q turns it, so the scale acts along the object's own axes. The
    // bottom row is 0, 0, 0, 1, which keeps w at 1 for points.
    Vector3 right = q * Vector3(s.x, 0.0f, 0.0f);
    Vector3 up = q * Vector3(0.0f, s.y, 0.0f);
    Vector3 forward = q * Vector3(0.0f, 0.0f, s.z);
    return {Vector4(right.x, right.y, right.z, 0.0f), Vector4(up.x, up.y, up.z, 0.0f),
            Vector4(forward.x, forward.y, forward.z, 0.0f), Vector4(p.x, p.y, p.z, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
Matrix4x4 Matrix4x4::Scale(const Vector3& v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad / 2.0f);
    float deltaZ = zNear - zFar;
    // Starts from zero, not the identity, since (3, 3) must be 0 here.
    Matrix4x4 r = zero();
    r(0, 0) = cotangent / aspect;
    r(1, 1) = cotangent;
    r(2, 2) = (zFar + zNear) / deltaZ;
    r(2, 3) = 2.0f * zNear * zFar / deltaZ;
    // Makes w equal to -z, so the view looks down -z. With zNear 1 and zFar 3, row 2 gives -2z -
    // 3: z = -1 maps to -1 / 1 = -1 and z = -3 to 3 / 3 = 1.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    // Moves the middle of the box to 0: left 0 and right 800 give x * 2 / 800 - 1, so 0 maps to -1
    // and 800 to 1.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // LookRotation normalises the direction and gives the identity when both points coincide,
    // which leaves a plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactors from the 2x2 minors of the top and bottom row pairs, in double for accuracy.
    auto a = [this](int row, int column) { return double(m[row + 4 * column]); };
    // s0..s5 come from rows 0 and 1, c0..c5 from rows 2 and 3; the determinant pairs each minor
    // with the one over the other two columns. For Scale(2, 4, 5), s0 is 8, c5 is 5 and det is 40,
    // so (0, 0) becomes 4 * 5 / 40 = 0.5.
    double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero counts as singular; a nearly singular matrix still gets a result, whose
    // elements can be very large.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    double inv = 1.0 / det;
    Matrix4x4 r;
    // The values passed in are cofactors already transposed, so row and column must not be swapped
    // again.
    auto set = [&r, inv](int row, int column, double v) { r(row, column) = static_cast<float>(v * inv); };
    set(0, 0, a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3);
    set(0, 1, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3);
    set(0, 2, a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3);
    set(0, 3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3);
    set(1, 0, -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1);
    set(1, 1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1);
    set(1, 2, -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1);
    set(1, 3, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1);
    set(2, 0, a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0);
    set(2, 1, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0);
    set(2, 2, a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0);
    set(2, 3, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0);
    set(3, 0, -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0);
    set(3, 1, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0);
    set(3, 2, -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0);
    set(3, 3, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r(row, column) = (*this)(column, row);
    return r;
}

// Uses the same expansion as inverse(), so a change to one belongs in both. The float result can
// be 0 where inverse() still succeeds: a uniform scale of 1e-16 has determinant 1e-48, below the
// smallest float.
float Matrix4x4::determinant() const {
    auto a = [this](int row, int column) { return double(m[row + 4 * column]); };
    double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

Quaternion Matrix4x4::rotation() const {
    Vector3 right = Vector3(m[0], m[1], m[2]).normalized();
    Vector3 up = Vector3(m[4], m[5], m[6]).normalized();
    Vector3 forward = Vector3(m[8], m[9], m[10]).normalized();
    // An odd number of negative scales gives a left-handed basis, which no quaternion can express.
    // The flip charges it to x, so Scale(1, -1, 1) reads back as a half turn about z.
    if (Vector3::Dot(Vector3::Cross(right, up), forward) < 0.0f) right = -right;  // mirrored: not a rotation
    return detail::QuaternionFromBasis(right, up, forward);
}

// Column lengths carry no sign, so a scale of (2, -3, 1) reads back as (2, 3, 1).
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
            Vector3(m[8], m[9], m[10]).magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector3 r = MultiplyPoint3x4(p);
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return r / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out m[12] to m[14], so translation has no effect, as if w were 0.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// The product applies rhs first: Translate(p) * Scale(s) scales a point, then moves it.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    Matrix4x4 r = Matrix4x4::zero();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += lhs(row, k) * rhs(k, column);
            r(row, column) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& lhs, const Vector4& v) {
    return {lhs(0, 0) * v.x + lhs(0, 1) * v.y + lhs(0, 2) * v.z + lhs(0, 3) * v.w,
            lhs(1, 0) * v.x + lhs(1, 1) * v.y + lhs(1, 2) * v.z + lhs(1, 3) * v.w,
            lhs(2, 0) * v.x + lhs(2, 1) * v.y + lhs(2, 2) * v.z + lhs(2, 3) * v.w,
            lhs(3, 0) * v.x + lhs(3, 1) * v.y + lhs(3, 2) * v.z + lhs(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    return true;
}

// Prints by row although m is stored by column; the last row ends with a newline too.
std::string Matrix4x4::ToString() const {
    std::string out;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            out += MathText::Fixed((*this)(row, column), 5);
            out += column < 3 ? '\t' : '\n';
        }
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& matrix) { return os << matrix.ToString(); }

}  // namespace engine
