//  lighting_model_test.cpp
//  The lighting model's terms, vectors and cosines at points whose lighting
//  is known by hand, and the term views' names and order.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "scene/lighting_model.h"
#include "tests/math_expectations.h"

namespace {

constexpr Vec3 white{1.0f, 1.0f, 1.0f};
// The three channels differ, so a swapped channel shows, and in the full sum only red and green
// pass 1 while blue stays below it.
constexpr Vec3 surface{1.0f, 0.5f, 0.25f};
constexpr Vec3 black{0.0f, 0.0f, 0.0f};

// With these intensities a fully lit point gets 0.1 of its colour as ambient, the whole colour as
// diffuse and 0.5 of the light's colour as specular. The default shininess serves tests where the
// highlight cosine is 1 and the exponent makes no difference.
LightingParams paramsOfType(int type, float shininess = 32.0f) {
    return {.renderingType = type,
            .ambientIntensity = 0.1f,
            .diffuseIntensity = 1.0f,
            .specularIntensity = 0.5f,
            .specularShinyness = shininess};
}

// A point at the origin facing +z, the eye far up the z axis; the light far
// away at an angle from the normal in the x-z plane.
LightingTerms lightAtAngle(int type, float degrees, float shininess) {
    const float a = degrees * 3.14159265f / 180.0f;
    // The point is the origin, so this position normalised is (sin a, 0, cos a): 30 degrees gives
    // (0.5, 0, 0.866). The eye lies on the normal, which makes the expected cosines simple
    // functions of the angle.
    const LightSettings light{.position = Vec3{std::sin(a), 0.0f, std::cos(a)} * 10000.0f, .color = white};
    return lightSurfacePoint({.position = black, .normal = {0.0f, 0.0f, 1.0f}, .color = surface},
                             paramsOfType(type, shininess), light, {0.0f, 0.0f, 10000.0f});
}

// Type 1 gives the surface colour unscaled by the ambient intensity, type 2 scales it, type 3 adds
// diffuse, and types 4 to 7 add a specular term that takes the light's colour, not the surface's.
TEST(LightingModelTest, TermsOfEachTypeWithTheLightStraightAboveThePoint) {
    struct Row {
        int type;
        Vec3 ambient;
        Vec3 diffuse;
        Vec3 specular;
    };
    // n, l, v and r all (0, 0, 1): every cosine is 1.
    // clang-format off
    const Row rows[] = {
    //   type  ambient                  diffuse                specular
        {1,    surface,                 black,                 black},
        {2,    surface * 0.1f,          black,                 black},
        {3,    surface * 0.1f,          surface,               black},
        {4,    surface * 0.1f,          surface,               white * 0.5f},
        {5,    surface * 0.1f,          surface,               white * 0.5f},
        {6,    surface * 0.1f,          surface,               white * 0.5f},
        {7,    surface * 0.1f,          surface,               white * 0.5f},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        const LightingTerms terms = lightSurfacePoint(
            {.position = black, .normal = {0.0f, 0.0f, 1.0f}, .color = surface}, paramsOfType(row.type),
            {.position = {0.0f, 0.0f, 2.0f}, .color = white}, {0.0f, 0.0f, 5.0f});
        expectVecNear(terms.ambient, row.ambient, 1e-6);
        expectVecNear(terms.diffuse, row.diffuse, 1e-6);
        expectVecNear(terms.specular, row.specular, 1e-6);
        // The sum is kept unclamped: red for type 4 is 0.1 + 1.0 + 0.5 = 1.6.
        expectVecNear(terms.sum, row.ambient + row.diffuse + row.specular, 1e-6);
        // The cosines and the highlight are filled in for every type, even types 1 to 3, whose
        // terms leave some or all of them out.
        EXPECT_NEAR(terms.normalDotLight, 1.0f, 1e-6);
        EXPECT_NEAR(terms.highlightCosine, 1.0f, 1e-6);
        EXPECT_NEAR(terms.highlight, 1.0f, 1e-5);
    }
}

TEST(LightingModelTest, TheSumIsClampedChannelByChannel) {
    const LightingTerms terms =
        lightSurfacePoint({.position = black, .normal = {0.0f, 0.0f, 1.0f}, .color = surface}, paramsOfType(4),
                          {.position = {0.0f, 0.0f, 2.0f}, .color = white}, {0.0f, 0.0f, 5.0f});
    expectVecNear(terms.sum, {1.6f, 1.05f, 0.775f}, 1e-6);
    expectVecNear(terms.color, {1.0f, 1.0f, 0.775f}, 1e-6);
    // The unclamped sum goes in here, so colorBytes has to limit 1.6 and 1.05 to 255 itself; it
    // also rounds to nearest, as truncation would give 197 for blue.
    const ColorBytes bytes = colorBytes(terms.sum);
    EXPECT_EQ(bytes.red, 255);
    EXPECT_EQ(bytes.green, 255);
    EXPECT_EQ(bytes.blue, 198);  // 0.775 * 255 = 197.6
}

TEST(LightingModelTest, HighlightIsTheCosineRaisedToTheShininess) {
    struct Row {
        int type;
        float degrees;
        float shininess;
        // Types 4 and 7 are held to r.v, type 5 to n.h. At 30 degrees and shininess 8 that gives
        // 0.866^8 = 0.32 against 0.966^8 = 0.76, so using the wrong cosine fails clearly.
        float cosine;  // r.v is cos(angle) here; n.h is cos(angle / 2)
    };
    // clang-format off
    const Row rows[] = {
    //   type  angle   s       cosine
        {4,    30.0f,  2.0f,   0.8660254f},
        {4,    30.0f,  8.0f,   0.8660254f},
        {4,    60.0f,  32.0f,  0.5f},
        {7,    20.0f,  256.0f, 0.9396926f},
        {5,    30.0f,  8.0f,   0.9659258f},
        {5,    60.0f,  64.0f,  0.8660254f},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type) + ", " + std::to_string(row.degrees) + " degrees, s " +
                     std::to_string(row.shininess));
        const LightingTerms terms = lightAtAngle(row.type, row.degrees, row.shininess);
        EXPECT_NEAR(terms.highlightCosine, row.cosine, 2e-5);
        // The tolerance is wider than the cosine's because raising to a power can magnify a small
        // error in the base.
        EXPECT_NEAR(terms.highlight, std::pow(row.cosine, row.shininess), 2e-4);
        // This uses the computed highlight, so it checks only the scaling by specular intensity
        // and light colour.
        expectVecNear(terms.specular, white * (0.5f * terms.highlight), 1e-6);
        EXPECT_NEAR(terms.normalDotLight, std::cos(row.degrees * 3.14159265f / 180.0f), 2e-5);
    }
}

TEST(LightingModelTest, TheVectorsAtThePoint) {
    const LightingTerms terms = lightAtAngle(4, 30.0f, 32.0f);
    expectVecNear(terms.normal, {0.0f, 0.0f, 1.0f}, 1e-6);
    expectVecNear(terms.toLight, {0.5f, 0.0f, 0.8660254f}, 1e-5);
    expectVecNear(terms.toEye, {0.0f, 0.0f, 1.0f}, 1e-6);
    // r is 2(n.l)n - l, which mirrors the light's x and keeps its z.
    expectVecNear(terms.reflected, {-0.5f, 0.0f, 0.8660254f}, 1e-5);
    // h is the normalised l + v, half of 30 degrees from the normal: (sin 15, 0, cos 15). It is
    // filled in although type 4 takes its highlight from r.v.
    expectVecNear(terms.halfway, {0.2588190f, 0.0f, 0.9659258f}, 1e-5);
}

TEST(LightingModelTest, ALightBehindTheSurfaceLeavesOnlyTheAmbientTerm) {
    for (const int type : {3, 4, 5, 7}) {
        SCOPED_TRACE("type " + std::to_string(type));
        // 100 degrees from the normal: the light is below the surface, while
        // r.v alone would still be positive.
        const LightingTerms terms = lightAtAngle(type, 100.0f, 2.0f);
        // The cosine is reported with its sign, about -0.17 here, and not clamped to zero.
        EXPECT_LT(terms.normalDotLight, 0.0f);
        expectVecNear(terms.diffuse, black, 0.0);
        // For type 5, n.h is cos 50 = 0.64, which squared would still give 0.41, so the highlight
        // has to be cut off by the sign of n.l.
        EXPECT_EQ(terms.highlight, 0.0f);
        expectVecNear(terms.specular, black, 0.0);
        expectVecNear(terms.sum, surface * 0.1f, 1e-7);
    }
}

TEST(LightingModelTest, TermViewsStepRoundInTheirOrderAndHaveTheirNames) {
    const char* names[] = {"all", "ambient", "diffuse", "specular", "normals"};
    TermView view = TermView::All;
    // The names array holds five entries, so a larger userTermViewCount needs a new name here, or
    // names[step] reads past the end.
    for (int step = 0; step < userTermViewCount; ++step) {
        EXPECT_STREQ(noteForTermView(view).name, names[step]);
        // The enum values must run from 0 without gaps, in the order nextTermView visits them.
        EXPECT_EQ(static_cast<int>(view), step);
        view = nextTermView(view);
    }
    // Exactly userTermViewCount steps lead back to the start, so the count and the wrap in
    // nextTermView have to change together.
    EXPECT_EQ(view, TermView::All);
}

}  // namespace
