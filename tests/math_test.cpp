//  math_test.cpp
//  Vec3 and Mat4 operations against values worked out by hand or in double
//  precision, and the projection elements the frame relies on to the bit.
#include <cmath>

#include <gtest/gtest.h>

#include "scene/math.h"
#include "tests/math_expectations.h"

namespace {

constexpr double pi = 3.14159265358979323846;

void expectMatNear(const Mat4& actual, const float (&expected)[16], double tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.elements[i], expected[i], tolerance) << "element " << i;
    }
}

// A general matrix with no zero and a bottom row that is not (0, 0, 0, 1),
// so that every element of the operand takes part in the result.
Mat4 sampleMatrix() {
    return {{
        1.0f, 2.0f, 3.0f, 4.0f,      //
        -5.0f, 6.0f, -7.0f, 8.0f,    //
        9.0f, -10.0f, 11.0f, 12.0f,  //
        0.5f, -0.25f, 0.125f, 2.0f,  //
    }};
}

TEST(Vec3Test, ComponentWiseOperators) {
    const Vec3 a{1.0f, 2.0f, 3.0f};
    const Vec3 b{4.0f, -5.0f, 6.5f};
    expectVecNear(a + b, {5.0f, -3.0f, 9.5f}, 0.0);
    expectVecNear(a - b, {-3.0f, 7.0f, -3.5f}, 0.0);
    expectVecNear(b * 2.5f, {10.0f, -12.5f, 16.25f}, 0.0);
    expectVecNear(b * -1.0f, {-4.0f, 5.0f, -6.5f}, 0.0);
}

TEST(Vec3Test, DotAndCross) {
    struct Case {
        Vec3 a, b;
        float dot;
        Vec3 cross;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 0.0f, {0, 0, 1}},    {{0, 1, 0}, {0, 0, 1}, 0.0f, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, 0.0f, {0, 1, 0}},    {{0, 1, 0}, {1, 0, 0}, 0.0f, {0, 0, -1}},
        {{1, 2, 3}, {4, 5, 6}, 32.0f, {-3, 6, -3}}, {{2, -1, 0.5f}, {2, -1, 0.5f}, 5.25f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a = (" << c.a.x << ", " << c.a.y << ", " << c.a.z << ")");
        EXPECT_EQ(dot(c.a, c.b), c.dot);
        expectVecNear(cross(c.a, c.b), c.cross, 0.0);
        // The cross product is perpendicular to both factors.
        EXPECT_EQ(dot(cross(c.a, c.b), c.a), 0.0f);
        EXPECT_EQ(dot(cross(c.a, c.b), c.b), 0.0f);
    }
}

TEST(Vec3Test, NormalizeGivesUnitLengthInTheSameDirection) {
    const Vec3 cases[] = {
        {3, 4, 0}, {0, 0, -5}, {1, 1, 1}, {-2, 3, 6}, {1e-3f, -2e-3f, 5e-4f}, {1000, 0.001f, -250},
    };
    for (const Vec3& v : cases) {
        SCOPED_TRACE(testing::Message() << "v = (" << v.x << ", " << v.y << ", " << v.z << ")");
        const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
        // A few units in the last place of a component below 1.
        expectVecNear(normalize(v), {float(v.x / length), float(v.y / length), float(v.z / length)}, 2.5e-7);
    }
}

TEST(Vec3Test, NormalizeOfZeroIsNotFinite) {
    const Vec3 n = normalize({0, 0, 0});
    EXPECT_FALSE(std::isfinite(n.x));
    EXPECT_FALSE(std::isfinite(n.y));
    EXPECT_FALSE(std::isfinite(n.z));
}

TEST(MathTest, ToRadians) {
    const float degrees[] = {0.0f, 1.0f, 45.0f, 90.0f, 180.0f, -270.0f, 360.0f};
    for (float d : degrees) {
        // Relative: one float rounding of the constant and one of the product.
        EXPECT_NEAR(toRadians(d), d * pi / 180.0, 2e-7 * std::fabs(d * pi / 180.0)) << d << " degrees";
    }
    // The factor is the float nearest to pi / 180.
    EXPECT_EQ(bitsOf(toRadians(1.0f)), bitsOf(static_cast<float>(pi / 180.0)));
    EXPECT_EQ(bitsOf(toRadians(1.0f)), 0x3C8EFA35u);
}

TEST(Mat4Test, IdentityLeavesPointsAlone) {
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expectMatNear(makeIdentity(), expected, 0.0);
    expectVecNear(transformPoint(makeIdentity(), {3, -4, 5}), {3, -4, 5}, 0.0);
}

TEST(Mat4Test, Translation) {
    {
        SCOPED_TRACE("on the identity");
        const Mat4 m = applyTranslation({2, 5, -15}, makeIdentity());
        const float expected[16] = {1, 0, 0, 2, 0, 1, 0, 5, 0, 0, 1, -15, 0, 0, 0, 1};
        expectMatNear(m, expected, 0.0);
        expectVecNear(transformPoint(m, {0, 0, 0}), {2, 5, -15}, 0.0);
    }
    {
        SCOPED_TRACE("twice adds up");
        const Mat4 m = applyTranslation({1, 2, 3}, applyTranslation({10, 20, 30}, makeIdentity()));
        const float expected[16] = {1, 0, 0, 11, 0, 1, 0, 22, 0, 0, 1, 33, 0, 0, 0, 1};
        expectMatNear(m, expected, 0.0);
    }
    {
        // Row r gains t[r] times row 3, so a non-affine bottom row spreads
        // into every column.
        SCOPED_TRACE("on a general matrix");
        const Mat4 m = applyTranslation({1, -2, 4}, sampleMatrix());
        const float expected[16] = {
            1.5f,  1.75f,  3.125f, 6.0f,   //
            -6.0f, 6.5f,   -7.25f, 4.0f,   //
            11.0f, -11.0f, 11.5f,  20.0f,  //
            0.5f,  -0.25f, 0.125f, 2.0f,   //
        };
        expectMatNear(m, expected, 0.0);
    }
}

TEST(Mat4Test, RotationByHand) {
    const float q = static_cast<float>(pi / 2);
    const float h = static_cast<float>(pi);
    const float third = static_cast<float>(2 * pi / 3);
    const float s = static_cast<float>(1 / std::sqrt(3.0));
    struct Case {
        const char* name;
        float angle;
        Vec3 axis;
        float expected[16];
    };
    const Case cases[] = {
        {"quarter turn about +z", q, {0, 0, 1}, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"quarter turn about -z", q, {0, 0, -1}, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"quarter turn about +x", q, {1, 0, 0}, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
        {"quarter turn about +y", q, {0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
        {"half turn about +x", h, {1, 0, 0}, {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}},
        // Carries x to y, y to z and z to x.
        {"third turn about the diagonal", third, {s, s, s}, {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
        {"no turn", 0.0f, {0.6f, 0, 0.8f}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // The axis is used as given: length 2 scales the plane by 2 and the axis by 4.
        {"quarter turn about a long axis", q, {0, 0, 2}, {0, -2, 0, 0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // cos of the float nearest pi / 2 is about -4.4e-8, not 0.
        expectMatNear(applyRotation(c.angle, c.axis, makeIdentity()), c.expected, 5e-7);
    }
}

// R(angle, axis) * m in double: Rodrigues' formula applied to each column of m.
Mat4 referenceRotation(double angle, Vec3 axis, const Mat4& m) {
    const double k[3] = {axis.x, axis.y, axis.z};
    const double co = std::cos(angle);
    const double si = std::sin(angle);
    Mat4 result = m;
    for (int column = 0; column < 4; ++column) {
        const double v[3] = {m.elements[column], m.elements[4 + column], m.elements[8 + column]};
        const double kv = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
        const double kxv[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
        for (int row = 0; row < 3; ++row) {
            result.elements[4 * row + column] =
                static_cast<float>(v[row] * co + kxv[row] * si + k[row] * kv * (1 - co));
        }
    }
    return result;
}

TEST(Mat4Test, RotationOfAGeneralMatrixMatchesDoublePrecision) {
    struct Case {
        float angle;
        Vec3 axis;
    };
    const Case cases[] = {
        {0.3f, {1.0f, 0.0f, 0.0f}},
        {-1.2f, {0.0f, 0.6f, 0.8f}},
        {2.5f, {0.267261f, 0.534522f, 0.801784f}},
        {10.0f, {-0.707107f, 0.0f, 0.707107f}},
    };
    const Mat4 m = sampleMatrix();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        const Mat4 expected = referenceRotation(c.angle, c.axis, m);
        // Elements up to about 15 in size, a few float roundings each.
        expectMatNear(applyRotation(c.angle, c.axis, m), expected.elements, 1e-5);
    }
}

TEST(Mat4Test, RotationActsAfterTheMatrixItIsAppliedTo) {
    const float q = static_cast<float>(pi / 2);
    // Rotation first, then translation: (1, 0, 0) turns to (0, 1, 0), then moves by (2, 0, 0).
    const Mat4 turnThenMove = applyTranslation({2, 0, 0}, applyRotation(q, {0, 0, 1}, makeIdentity()));
    expectVecNear(transformPoint(turnThenMove, {1, 0, 0}), {2, 1, 0}, 1e-6);
    // Translation first, then rotation: the offset is turned too.
    const Mat4 moveThenTurn = applyRotation(q, {0, 0, 1}, applyTranslation({2, 0, 0}, makeIdentity()));
    expectVecNear(transformPoint(moveThenTurn, {1, 0, 0}), {0, 3, 0}, 1e-6);
    EXPECT_NEAR(moveThenTurn.elements[7], 2.0f, 1e-6);
    EXPECT_NEAR(moveThenTurn.elements[3], 0.0f, 1e-6);
}

TEST(Mat4Test, LookAtTheStartView) {
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -5, 0, 0, 0, 1};
    // The distance to the target does not matter, only its direction.
    const Vec3 targets[] = {{0, 0, 4}, {0, 0, -100}, {0, 0, 4.9f}};
    for (const Vec3& target : targets) {
        SCOPED_TRACE(testing::Message() << "target z " << target.z);
        expectMatNear(lookAt({0, 0, 5}, target, {0, 1, 0}), expected, 0.0);
    }
    expectMatNear(viewFromDirection({0, 0, 5}, {0, 0, -1}, {0, 1, 0}), expected, 0.0);
}

TEST(Mat4Test, LookAtAlongMinusX) {
    // Eye at (3, 0, 0) looking at the origin: right is -z, up is +y, backward is +x.
    const float expected[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, -3, 0, 0, 0, 1};
    const Mat4 view = lookAt({3, 0, 0}, {0, 0, 0}, {0, 1, 0});
    expectMatNear(view, expected, 0.0);
    expectVecNear(transformPoint(view, {0, 0, 0}), {0, 0, -3}, 0.0);
}

TEST(Mat4Test, ViewPutsTheEyeAtTheOriginLookingDownMinusZ) {
    struct Case {
        Vec3 eye, target, up;
    };
    const Case cases[] = {
        {{1, 2, 3}, {-4, 0.5f, 1}, {0, 1, 0}},
        {{0, 0, 5}, {0.3f, 0.2f, 4}, {0, 1, 0}},
        {{-7, 3, -2}, {0, 0, 0}, {0, 0.6f, 0.8f}},
        {{0, 10, 0}, {0.001f, 0, 0.002f}, {0, 1, 0}},  // almost straight down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye (" << c.eye.x << ", " << c.eye.y << ", " << c.eye.z << ")");
        const Mat4 view = lookAt(c.eye, c.target, c.up);
        const Vec3 d = c.target - c.eye;
        const double distance = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        expectVecNear(transformPoint(view, c.eye), {0, 0, 0}, 1e-5);
        expectVecNear(transformPoint(view, c.target), {0, 0, static_cast<float>(-distance)}, 1e-5 * distance);
        // Rows 0 to 2 form a right-handed orthonormal basis: right x up = backward.
        const Vec3 r{view.elements[0], view.elements[1], view.elements[2]};
        const Vec3 u{view.elements[4], view.elements[5], view.elements[6]};
        const Vec3 w{view.elements[8], view.elements[9], view.elements[10]};
        EXPECT_NEAR(dot(r, r), 1.0f, 1e-6);
        EXPECT_NEAR(dot(u, u), 1.0f, 1e-6);
        EXPECT_NEAR(dot(w, w), 1.0f, 1e-6);
        EXPECT_NEAR(dot(r, u), 0.0f, 1e-6);
        EXPECT_NEAR(dot(r, w), 0.0f, 1e-6);
        EXPECT_NEAR(dot(u, w), 0.0f, 1e-6);
        expectVecNear(cross(r, u), w, 1e-6);
        // The camera's up leans towards the given up, and right is level with it.
        EXPECT_GT(dot(u, c.up), 0.0f);
        EXPECT_NEAR(dot(r, c.up), 0.0f, 1e-6);
        const float bottom[4] = {view.elements[12], view.elements[13], view.elements[14], view.elements[15]};
        EXPECT_EQ(bottom[0], 0.0f);
        EXPECT_EQ(bottom[1], 0.0f);
        EXPECT_EQ(bottom[2], 0.0f);
        EXPECT_EQ(bottom[3], 1.0f);
    }
}

TEST(Mat4Test, HorizontalPerspective) {
    const float aspect = 1.333333f;
    ASSERT_EQ(bitsOf(aspect), 0x3FAAAAA8u);
    const float fieldsOfView[] = {45.0f, 1.0f, 120.0f, 90.0f};
    for (float fov : fieldsOfView) {
        SCOPED_TRACE(testing::Message() << "fov " << fov);
        const Mat4 p = horizontalPerspective(fov, aspect, 0.1f, 100.0f);
        const double f = 1.0 / std::tan(fov * pi / 360.0);
        EXPECT_NEAR(p.elements[0], f, 1e-6 * f);
        // The aspect ratio multiplies the vertical scale.
        EXPECT_NEAR(p.elements[5], f * 1.333333, 1e-6 * f);
        EXPECT_EQ(bitsOf(p.elements[10]), 0xBF80419Au);
        EXPECT_EQ(bitsOf(p.elements[11]), 0xBE4D0148u);
        EXPECT_EQ(p.elements[14], -1.0f);
        for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15}) {
            EXPECT_EQ(p.elements[i], 0.0f) << "element " << i;
        }
        // Depth -1 at the near plane and +1 at the far plane.
        EXPECT_NEAR(transformPoint(p, {0, 0, -0.1f}).z, -1.0f, 1e-5);
        EXPECT_NEAR(transformPoint(p, {0, 0, -100.0f}).z, 1.0f, 1e-5);
    }
    EXPECT_FLOAT_EQ(floatFromBits(0xBF80419Au), -1.002002f);
    EXPECT_FLOAT_EQ(floatFromBits(0xBE4D0148u), -0.2002002f);
    EXPECT_GT(horizontalPerspective(45, aspect, 0.1f, 100).elements[0], 2.4f);
    EXPECT_LT(horizontalPerspective(120, aspect, 0.1f, 100).elements[0], 1.0f);
}

TEST(MathTest, EveryInputMayBeTheOutput) {
    const float angle = 0.7f;
    const Vec3 axis{0.0f, 0.6f, 0.8f};
    const Vec3 t{1.5f, -2.0f, 3.0f};

    Mat4 m = sampleMatrix();
    const Mat4 rotated = applyRotation(angle, axis, sampleMatrix());
    m = applyRotation(angle, axis, m);
    expectMatEq(m, rotated);

    const Mat4 moved = applyTranslation(t, rotated);
    m = applyTranslation(t, m);
    expectMatEq(m, moved);

    Vec3 v{3, 4, 12};
    v = normalize(v);
    expectVecNear(v, {3.0f / 13, 4.0f / 13, 12.0f / 13}, 1e-7);
    Vec3 a{1, 2, 3};
    a = cross(a, {4, 5, 6});
    expectVecNear(a, {-3, 6, -3}, 0.0);
    a = a + a;
    expectVecNear(a, {-6, 12, -6}, 0.0);
    a = a - a * 0.5f;
    expectVecNear(a, {-3, 6, -3}, 0.0);
}

}  // namespace
