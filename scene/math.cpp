//  math.cpp
//  Vec3 and Mat4 operations in 32-bit float, with sine, cosine, tangent and
//  square root taken in double and rounded back, so every result is reproducible.
#include "scene/math.h"

#include <cmath>

namespace {

// The float nearest to pi / 180.
constexpr float radiansPerDegree = 0.0174532924f;

// Builds transforms as plain values: nothing is shared or changed in place, so calls may come in
// any order. Matrices grow by multiplication from the left, so passing one through applyRotation
// and then applyTranslation turns a point first and moves it second. lookAt turns two points into
// a unit direction and hands it to viewFromDirection, which makes the view's axes with cross and
// normalize and its offsets with dot.
float sinOf(float angle) {
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

float cosOf(float angle) {
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}

}  // namespace

Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 operator*(Vec3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

Mat4 makeIdentity() {
    Mat4 identity{};
    identity.elements[0] = 1.0f;
    identity.elements[5] = 1.0f;
    identity.elements[10] = 1.0f;
    identity.elements[15] = 1.0f;
    return identity;
}

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 normalize(Vec3 v) {
    const float squaredLength = v.x * v.x + v.y * v.y + v.z * v.z;
    const float length = static_cast<float>(std::sqrt(static_cast<double>(squaredLength)));
    // The length must not be zero: a zero vector has no direction to keep.
    const float reciprocal = 1.0f / length;
    return {v.x * reciprocal, v.y * reciprocal, v.z * reciprocal};
}

float toRadians(float degrees) {
    return degrees * radiansPerDegree;
}

Mat4 applyTranslation(Vec3 t, const Mat4& m) {
    const float* in = m.elements;
    const float shift[3] = {t.x, t.y, t.z};
    Mat4 result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Row i of T(t) is the identity's row plus t's component i in the last column, so the
            // product adds that share of m's bottom row. With an affine m, whose bottom row is 0 0
            // 0 1, only elements 3, 7 and 11 change.
            result.elements[4 * row + column] = in[4 * row + column] + shift[row] * in[12 + column];
        }
    }
    for (int column = 0; column < 4; ++column) {
        result.elements[12 + column] = in[12 + column];
    }
    return result;
}

Mat4 applyRotation(float angle, Vec3 axis, const Mat4& m) {
    const float co = cosOf(angle);
    const float si = sinOf(angle);
    const float t = 1.0f - co;
    const float x = axis.x;
    const float y = axis.y;
    const float z = axis.z;
    // The axis-angle formula, which is a pure rotation only for a unit axis. A quarter turn about
    // z has co = 0, si = 1 and t = 1, giving rows (0, -1, 0), (1, 0, 0), (0, 0, 1): x goes to y.
    const float rotation[3][3] = {
        {x * x * t + co, x * y * t - z * si, x * z * t + y * si},
        {x * y * t + z * si, y * y * t + co, y * z * t - x * si},
        {x * z * t - y * si, y * z * t + x * si, z * z * t + co},
    };
    const float* in = m.elements;
    Mat4 result;
    for (int row = 0; row < 3; ++row) {
        const float* r = rotation[row];
        for (int column = 0; column < 4; ++column) {
            result.elements[4 * row + column] = r[0] * in[column] + r[1] * in[4 + column] + r[2] * in[8 + column];
        }
    }
    for (int column = 0; column < 4; ++column) {
        result.elements[12 + column] = in[12 + column];
    }
    return result;
}

Mat4 viewFromDirection(Vec3 eye, Vec3 direction, Vec3 up) {
    // The eye looks along its negative z axis, so the third row is the direction reversed.
    const Vec3 w = {-direction.x, -direction.y, -direction.z};
    // up need not be square to the direction, but must not be parallel to it, or the cross product
    // is zero. For direction -z and up y, w is z, r is x and u is y.
    const Vec3 r = normalize(cross(up, w));
    const Vec3 u = normalize(cross(w, r));
    return {{
        r.x, r.y, r.z, -dot(r, eye),  //
        u.x, u.y, u.z, -dot(u, eye),  //
        w.x, w.y, w.z, -dot(w, eye),  //
        0.0f, 0.0f, 0.0f, 1.0f,       //
    }};
}

Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    return viewFromDirection(eye, normalize(target - eye), up);
}

Mat4 horizontalPerspective(float fovXDegrees, float aspect, float zNear, float zFar) {
    const float halfAngle = (fovXDegrees * radiansPerDegree) * 0.5f;
    const float f = 1.0f / static_cast<float>(std::tan(static_cast<double>(halfAngle)));
    Mat4 projection{};
    projection.elements[0] = f;
    projection.elements[5] = f * aspect;
    projection.elements[10] = -(zFar + zNear) / (zFar - zNear);
    // With element 10 this sends z = -zNear to -1 and z = -zFar to +1 after the division by w,
    // which element 14 sets to -z.
    projection.elements[11] = -2.0f * zFar * zNear / (zFar - zNear);
    projection.elements[14] = -1.0f;
    return projection;
}
