//  scene_test.cpp
//  The scene's instance tables against the numbers they were given as, the
//  pose they give each object, and the projection's aspect ratio for a
//  framebuffer size.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "scene/scene.h"
#include "tests/math_expectations.h"

namespace {

TEST(SceneTest, InstanceTables) {
    struct Row {
        Vec3 position;
        Vec3 axis;
    };
    // clang-format off
    const Row rows[objectCount] = {
        {{ 0.0f,  0.0f,   0.0f}, {-0.618f,  0.471f,  0.63f }},
        {{ 2.0f,  5.0f, -15.0f}, { 0.061f, -0.979f,  0.193f}},
        {{-1.5f, -2.2f,  -2.5f}, {-0.061f,  0.988f, -0.141f}},
        {{-3.8f, -2.0f, -12.3f}, { 0.849f, -0.328f,  0.413f}},
        {{ 2.4f, -0.4f,  -3.5f}, { 0.201f,  0.933f,  0.298f}},
        {{-1.7f,  3.0f,  -7.5f}, {-0.488f,  0.859f, -0.154f}},
        {{ 1.3f, -2.0f,  -2.5f}, {-0.439f, -0.57f,  -0.695f}},
        {{ 1.5f,  2.0f,  -2.5f}, {-0.157f,  0.793f, -0.589f}},
        {{ 1.5f,  0.2f,  -1.5f}, { 0.424f,  0.727f,  0.541f}},
        {{-1.3f,  1.0f,  -1.5f}, {-0.461f,  0.384f,  0.8f  }},
    };
    // clang-format on
    for (unsigned int i = 0; i < objectCount; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        expectVecEq(objectPositions[i], rows[i].position);
        expectVecEq(rotationAxes[i], rows[i].axis);
        // Every axis is a unit vector rounded to three decimals; the furthest
        // from length 1 is axis 3 at 0.99948.
        const Vec3 a = rotationAxes[i];
        EXPECT_NEAR(std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z), 1.0, 0.0006);
    }
}

TEST(SceneTest, EachObjectSpinsAtOneRadianASecondTwentyDegreesAheadOfTheOneBefore) {
    // At t = -20 i degrees object i has turned back to no rotation at all:
    // its model is the move to its place alone. Half a turn later it has
    // turned by pi about its axis, which leaves the axis where it was.
    const Mat4 identity = makeIdentity();
    for (unsigned int i = 0; i < objectCount; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        const float unturned = -toRadians(20.0f * static_cast<float>(i));
        expectMatNear(objectModel(identity, i, unturned), applyTranslation(objectPositions[i], identity), 1e-6);
        const Mat4 halfTurn = objectModel(identity, i, unturned + 3.14159265f);
        const Vec3 axis = rotationAxes[i];
        const Vec3 turnedAxis{
            halfTurn.elements[0] * axis.x + halfTurn.elements[1] * axis.y + halfTurn.elements[2] * axis.z,
            halfTurn.elements[4] * axis.x + halfTurn.elements[5] * axis.y + halfTurn.elements[6] * axis.z,
            halfTurn.elements[8] * axis.x + halfTurn.elements[9] * axis.y + halfTurn.elements[10] * axis.z};
        expectVecNear(turnedAxis, axis, 2e-3);
        EXPECT_NEAR(halfTurn.elements[0] + halfTurn.elements[5] + halfTurn.elements[10], -1.0, 5e-3);
    }
}

TEST(SceneTest, AspectFollowsTheFramebufferAndKeepsFourThirdsExact) {
    struct Case {
        int width;
        int height;
        float expected;
    };
    const Case cases[] = {
        {800, 600, 1.333333f}, {1600, 1200, 1.333333f}, {4, 3, 1.333333f}, {1000, 500, 2.0f},
        {600, 800, 0.75f},     {0, 600, 1.5f},          {800, 0, 1.5f},    {0, 0, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(aspectForFramebuffer(c.width, c.height, 1.5f), c.expected) << c.width << "x" << c.height;
    }
}

}  // namespace
