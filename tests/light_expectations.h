//  light_expectations.h
//  Test helpers for lights: every setting of a light, and of every slot,
//  compared exactly.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "scene/lights.h"
#include "tests/math_expectations.h"

// Compares lights field by field without tolerance, so even a tiny drift in a light that should be
// untouched fails. The checks are expectations and not assertions, so one difference does not hide
// the others; a field added to a light is compared only once it has a line here.
inline void expectLightEq(const Light& actual, const Light& expected) {
    EXPECT_EQ(actual.on, expected.on);
    EXPECT_EQ(actual.kind, expected.kind);
    expectVecEq(actual.position, expected.position);
    expectVecEq(actual.direction, expected.direction);
    expectVecEq(actual.color, expected.color);
    EXPECT_EQ(actual.falloff, expected.falloff);
    EXPECT_EQ(actual.rangeRow, expected.rangeRow);
    EXPECT_EQ(actual.ownFalloff.constant, expected.ownFalloff.constant);
    EXPECT_EQ(actual.ownFalloff.linear, expected.ownFalloff.linear);
    EXPECT_EQ(actual.ownFalloff.quadratic, expected.ownFalloff.quadratic);
    EXPECT_EQ(actual.innerConeDegrees, expected.innerConeDegrees);
    EXPECT_EQ(actual.outerConeDegrees, expected.outerConeDegrees);
}

inline void expectLightsEq(const LightSlots& actual, const LightSlots& expected) {
    for (std::size_t index = 0; index < actual.size(); ++index) {
        // Counts from 1, so a failure at index 0 reads "light 1".
        SCOPED_TRACE("light " + std::to_string(index + 1));
        expectLightEq(actual[index], expected[index]);
    }
}
