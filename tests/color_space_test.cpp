//  color_space_test.cpp
//  The sRGB curves against published values of the standard's curve, their
//  knee, their ends and their round trips, and the colour spaces' names.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "scene/color_space.h"

namespace {

TEST(ColorSpaceTest, TheCurvesGiveTheStandardsValues) {
    struct Row {
        double stored;
        double linear;
    };
    // clang-format off
    const Row rows[] = {
    //   stored          linear
        {0.0,            0.0},
        {0.01,           0.000773994},   // the straight part: / 12.92
        {0.04,           0.003095975},
        {0.04045,        0.0031308},     // the knee, where both parts meet
        {0.1,            0.010022826},
        {0.25,           0.050876088},
        {0.5,            0.214041140},
        {128.0 / 255.0,  0.215860500},
        {0.75,           0.522521554},
        {0.9,            0.787412289},
        {1.0,            1.0},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE("stored " + std::to_string(row.stored));
        EXPECT_NEAR(decodeSrgb(static_cast<float>(row.stored)), row.linear, 2e-7 + 1e-6 * row.linear);
        EXPECT_NEAR(encodeSrgb(static_cast<float>(row.linear)), row.stored, 2e-7 + 1e-6 * row.stored);
    }
}

TEST(ColorSpaceTest, TheEndsAreExactAndOutsideValuesAreClamped) {
    EXPECT_EQ(decodeSrgb(0.0f), 0.0f);
    EXPECT_EQ(decodeSrgb(1.0f), 1.0f);
    EXPECT_EQ(encodeSrgb(0.0f), 0.0f);
    EXPECT_EQ(encodeSrgb(1.0f), 1.0f);
    EXPECT_EQ(decodeSrgb(-0.5f), 0.0f);
    EXPECT_EQ(decodeSrgb(3.0f), 1.0f);
    EXPECT_EQ(encodeSrgb(-1.0f), 0.0f);
    EXPECT_EQ(encodeSrgb(1.7f), 1.0f);
}

// A power of 2.2 is the curve's usual stand-in; it is off by most near
// black, where the real curve is a straight line.
TEST(ColorSpaceTest, TheCurveIsNotAPowerOfTwoPointTwo) {
    EXPECT_GT(std::fabs(decodeSrgb(0.5f) - std::pow(0.5, 2.2)), 0.003);
    EXPECT_GT(decodeSrgb(0.02f) / std::pow(0.02, 2.2), 3.0);
}

TEST(ColorSpaceTest, EveryByteComesBackFromLinearLight) {
    float previous = -1.0f;
    for (int byte = 0; byte <= 255; ++byte) {
        SCOPED_TRACE("byte " + std::to_string(byte));
        const float linear = decodeSrgb(static_cast<float>(byte) / 255.0f);
        EXPECT_GT(linear, previous);  // each byte its own linear value
        previous = linear;
        EXPECT_EQ(std::lround(encodeSrgb(linear) * 255.0f), byte);
    }
    for (const float linear : {0.0001f, 0.0031308f, 0.02f, 0.3f, 0.77f, 0.999f}) {
        SCOPED_TRACE("linear " + std::to_string(linear));
        EXPECT_NEAR(decodeSrgb(encodeSrgb(linear)), linear, 1e-6);
    }
}

TEST(ColorSpaceTest, ColoursAreTakenChannelByChannel) {
    const Vec3 decoded = decodeSrgb(Vec3{0.0f, 0.5f, 1.0f});
    EXPECT_EQ(decoded.x, 0.0f);
    EXPECT_EQ(decoded.y, decodeSrgb(0.5f));
    EXPECT_EQ(decoded.z, 1.0f);
    const Vec3 encoded = encodeSrgb(Vec3{0.214041140f, 1.0f, 0.0031308f});
    EXPECT_EQ(encoded.x, encodeSrgb(0.214041140f));
    EXPECT_EQ(encoded.y, 1.0f);
    EXPECT_EQ(encoded.z, encodeSrgb(0.0031308f));
}

TEST(ColorSpaceTest, TheSpacesNamesAndTheKeysSwitch) {
    EXPECT_STREQ(colorSpaceName(ColorSpace::Stored), "stored");
    EXPECT_STREQ(colorSpaceName(ColorSpace::Linear), "linear");
    EXPECT_EQ(otherColorSpace(ColorSpace::Stored), ColorSpace::Linear);
    EXPECT_EQ(otherColorSpace(ColorSpace::Linear), ColorSpace::Stored);
}

// Stored, a colour reaches the lighting bit for bit as it is, so the frame
// uploads what it always uploaded; linear, decoded.
TEST(ColorSpaceTest, TheLightingTakesAColourAsStoredOrDecoded) {
    const Vec3 colour{0.969401896f, 0.498726815f, 0.310568005f};
    const Vec3 stored = lightingValue(colour, ColorSpace::Stored);
    EXPECT_EQ(stored.x, colour.x);
    EXPECT_EQ(stored.y, colour.y);
    EXPECT_EQ(stored.z, colour.z);
    const Vec3 linear = lightingValue(colour, ColorSpace::Linear);
    EXPECT_EQ(linear.x, decodeSrgb(colour.x));
    EXPECT_EQ(linear.y, decodeSrgb(colour.y));
    EXPECT_EQ(linear.z, decodeSrgb(colour.z));
}

}  // namespace
