//  math_expectations.h
//  Test helpers for vectors and matrices: exact comparisons by bit pattern
//  and near comparisons with a stated tolerance.
#pragma once

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "scene/math.h"

inline std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float floatFromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void expectVecNear(Vec3 actual, Vec3 expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectVecEq(Vec3 actual, Vec3 expected) {
    EXPECT_EQ(bitsOf(actual.x), bitsOf(expected.x));
    EXPECT_EQ(bitsOf(actual.y), bitsOf(expected.y));
    EXPECT_EQ(bitsOf(actual.z), bitsOf(expected.z));
}

inline void expectMatEq(const Mat4& actual, const Mat4& expected) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(bitsOf(actual.elements[i]), bitsOf(expected.elements[i])) << "element " << i;
    }
}
