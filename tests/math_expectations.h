//  math_expectations.h
//  Test helpers for vectors and matrices: exact comparisons by bit pattern,
//  near comparisons with a stated tolerance, and transforming a point.
#pragma once

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "scene/math.h"

// Feeds vectors and matrices into gtest checks one component or element at a time, so a mismatch
// shows which part differs and the remaining parts are still compared. The Eq helpers go through
// bitsOf, which tells +0 from -0 and accepts a NaN with the same bits. The Near helpers compare
// values, so even a tolerance of 0.0 accepts -0 for +0. The Vec3 from transformPoint can go
// straight into either vector check.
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

inline void expectMatNear(const Mat4& actual, const Mat4& expected, double tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.elements[i], expected.elements[i], tolerance) << "element " << i;
    }
}

// p' = M * (p, 1) in double, then the divide by w.
inline Vec3 transformPoint(const Mat4& m, Vec3 p) {
    const double in[4] = {p.x, p.y, p.z, 1.0};
    double out[4] = {};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Rows are stored one after another: element 7 is row 1, column 3, which adds to y.
            out[row] += static_cast<double>(m.elements[4 * row + column]) * in[column];
        }
    }
    return {static_cast<float>(out[0] / out[3]), static_cast<float>(out[1] / out[3]),
            static_cast<float>(out[2] / out[3])};
}
