//  lighting_model_test.cpp
//  The lighting model's terms, vectors and cosines at points whose lighting
//  is known by hand, and the term views' names and order; with several
//  lights, that light 1 alone is the one-light model to the bit, that the
//  lights' shares add up, each kind's factors in the terms, and the terms in
//  linear light against the sRGB curve worked out here.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/lighting_model.h"
#include "tests/math_expectations.h"

namespace {

constexpr Vec3 white{1.0f, 1.0f, 1.0f};
// The three channels differ, so a swapped channel or a term that wrongly includes or omits the
// surface colour changes an expected value. With the white light and the intensities below, a
// fully lit point also has channels on both sides of 1, which the clamping test needs.
constexpr Vec3 surface{1.0f, 0.5f, 0.25f};
constexpr Vec3 black{0.0f, 0.0f, 0.0f};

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
    // The point is the origin, so the direction to the light is exactly (sin a, 0, cos a) whatever
    // the distance. With the normal and the eye direction both +z, the angle alone fixes every
    // cosine: n.l and r.v are cos(a), and n.h is cos(a / 2) because the halfway vector bisects the
    // angle between light and eye.
    const LightSettings light{.position = Vec3{std::sin(a), 0.0f, std::cos(a)} * 10000.0f, .color = white};
    return lightSurfacePoint({.position = black, .normal = {0.0f, 0.0f, 1.0f}, .color = surface},
                             paramsOfType(type, shininess), light, {0.0f, 0.0f, 10000.0f});
}

// Puts light and eye on the normal so that geometry drops out and only the choice of terms per
// type remains. Type 1 gives the surface colour unscaled as its ambient term, type 2 scales it by
// the ambient intensity, type 3 adds the diffuse term, and types 4 to 7 add a specular term that
// takes the light's colour and not the surface's.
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
        // The sum is compared before clamping: for type 4 its red channel is 0.1 + 1.0 + 0.5 =
        // 1.6.
        expectVecNear(terms.sum, row.ambient + row.diffuse + row.specular, 1e-6);
        EXPECT_NEAR(terms.normalDotLight, 1.0f, 1e-6);
        EXPECT_NEAR(terms.highlightCosine, 1.0f, 1e-6);
        // The tolerance is wider than the cosine's because raising to the 32nd power magnifies a
        // small error in a cosine near 1 about 32 times.
        EXPECT_NEAR(terms.highlight, 1.0f, 1e-5);
    }
}

TEST(LightingModelTest, TheSumIsClampedChannelByChannel) {
    const LightingTerms terms =
        lightSurfacePoint({.position = black, .normal = {0.0f, 0.0f, 1.0f}, .color = surface}, paramsOfType(4),
                          {.position = {0.0f, 0.0f, 2.0f}, .color = white}, {0.0f, 0.0f, 5.0f});
    // Red is 0.1 + 1.0 + 0.5, green 0.05 + 0.5 + 0.5 and blue 0.025 + 0.25 + 0.5. The sum keeps
    // the excess over 1, and the colour cuts it off in red and green while blue stays as it was,
    // so the hue shifts instead of the whole colour being scaled down.
    expectVecNear(terms.sum, {1.6f, 1.05f, 0.775f}, 1e-6);
    expectVecNear(terms.color, {1.0f, 1.0f, 0.775f}, 1e-6);
    // The bytes are made from the unclamped sum, so the conversion itself has to limit 1.6 and
    // 1.05 to 255. Blue shows that it rounds to the nearest byte and does not truncate, which
    // would give 197.
    const ColorBytes bytes = colorBytes(terms.sum);
    EXPECT_EQ(bytes.red, 255);
    EXPECT_EQ(bytes.green, 255);
    EXPECT_EQ(bytes.blue, 198);  // 0.775 * 255 = 197.6
}

// Separates the two ways of forming the highlight cosine. At 30 degrees and shininess 8, type 4
// raises cos(30) to the 8th power and gets about 0.316, while type 5 raises cos(15) and gets about
// 0.758, so a mix-up of the reflected and halfway vectors cannot pass.
TEST(LightingModelTest, HighlightIsTheCosineRaisedToTheShininess) {
    struct Row {
        int type;
        float degrees;
        float shininess;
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
        EXPECT_NEAR(terms.highlight, std::pow(row.cosine, row.shininess), 2e-4);
        // The 0.5 is the specular intensity from paramsOfType. Only the white light's colour is
        // scaled, so all three channels are equal even though the surface's are not.
        expectVecNear(terms.specular, white * (0.5f * terms.highlight), 1e-6);
        EXPECT_NEAR(terms.normalDotLight, std::cos(row.degrees * 3.14159265f / 180.0f), 2e-5);
    }
}

// With the light 30 degrees off the normal towards +x, the reflected vector mirrors the light
// about the normal, so only its x changes sign, and the halfway vector lies at 15 degrees: (sin
// 15, 0, cos 15).
TEST(LightingModelTest, TheVectorsAtThePoint) {
    const LightingTerms terms = lightAtAngle(4, 30.0f, 32.0f);
    expectVecNear(terms.normal, {0.0f, 0.0f, 1.0f}, 1e-6);
    expectVecNear(terms.toLight, {0.5f, 0.0f, 0.8660254f}, 1e-5);
    expectVecNear(terms.toEye, {0.0f, 0.0f, 1.0f}, 1e-6);
    expectVecNear(terms.reflected, {-0.5f, 0.0f, 0.8660254f}, 1e-5);
    expectVecNear(terms.halfway, {0.2588190f, 0.0f, 0.9659258f}, 1e-5);
}

TEST(LightingModelTest, ALightBehindTheSurfaceLeavesOnlyTheAmbientTerm) {
    for (const int type : {3, 4, 5, 7}) {
        SCOPED_TRACE("type " + std::to_string(type));
        // 100 degrees from the normal: the light is below the surface, while
        // r.v alone would still be positive.
        const LightingTerms terms = lightAtAngle(type, 100.0f, 2.0f);
        // For type 5 the halfway vector is only 50 degrees from the normal, so n.h is about 0.64
        // and its square about 0.41. The zero highlight asked for below therefore has to follow
        // from n.l being negative, not from the highlight cosine.
        EXPECT_LT(terms.normalDotLight, 0.0f);
        // A tolerance of 0.0 asks for exact zeros here and in the specular term: the terms must be
        // switched off, not merely small.
        expectVecNear(terms.diffuse, black, 0.0);
        EXPECT_EQ(terms.highlight, 0.0f);
        expectVecNear(terms.specular, black, 0.0);
        expectVecNear(terms.sum, surface * 0.1f, 1e-7);
    }
}

// --- Several lights --------------------------------------------------------------

LightSlots onlyLightOne(const LightSettings& settings) {
    LightSlots lights = lightsAtStart();
    lights[0].position = settings.position;
    lights[0].color = settings.color;
    return lights;
}

// Gives a light that is switched on, with its kind, falloff and cones still at their start values.
// Callers change those afterwards as needed; the spot and grey tests leave the falloff alone and
// expect such a light not to fade with distance.
Light lightAt(Vec3 position, Vec3 color) {
    Light light = lightAtStart(2);
    light.on = true;
    light.position = position;
    light.color = color;
    return light;
}

// Demands equality to the bit, not closeness, between the several-light result and the one-light
// model. This holds only when light 1 is the sole light, its factors are exactly 1 and the colours
// are added as stored, since only then is the shown colour the same as the clamped one.
void expectTermsEq(const PointLighting& lit, const LightingTerms& one) {
    expectVecEq(lit.normal, one.normal);
    expectVecEq(lit.toEye, one.toEye);
    expectVecEq(lit.ambient, one.ambient);
    expectVecEq(lit.diffuse, one.diffuse);
    expectVecEq(lit.specular, one.specular);
    expectVecEq(lit.sum, one.sum);
    expectVecEq(lit.color, one.color);
    expectVecEq(lit.shown, one.color);
    const LightTerms& first = lit.lights[0];
    expectVecEq(first.toLight, one.toLight);
    expectVecEq(first.reflected, one.reflected);
    expectVecEq(first.halfway, one.halfway);
    // Comparing the bits is stricter than comparing floats, because 0.0 and -0.0 are equal as
    // floats but have different bits.
    EXPECT_EQ(bitsOf(first.normalDotLight), bitsOf(one.normalDotLight));
    EXPECT_EQ(bitsOf(first.highlightCosine), bitsOf(one.highlightCosine));
    EXPECT_EQ(bitsOf(first.highlight), bitsOf(one.highlight));
    expectVecEq(first.diffuse, one.diffuse);
    expectVecEq(first.specular, one.specular);
    // Multiplying by exactly 1 leaves a float unchanged, which is what lets the shares above match
    // to the bit.
    EXPECT_EQ(first.falloff, 1.0f);
    EXPECT_EQ(first.spot, 1.0f);
}

// Runs 2 lights, 2 eyes, 6 points, 7 types and 3 shininess values, 504 cases in all. They include
// a light behind the surface: from the fourth point to the moved light is (-0.7, 2.5, 2.0), whose
// dot product with (0.1, -0.9, 0.3) is -1.72.
TEST(LightingModelTest, LightOneAloneIsTheOneLightModelBitForBit) {
    // clang-format off
    const SurfacePoint points[] = {
    //   position                     normal                                    colour
        {{0.0f, 0.0f, 0.0f},          {0.0f, 0.0f, 1.0f},                       objectColor},
        {{0.3f, -0.2f, -1.5f},        normalize({0.2f, 0.5f, 0.8f}),            {0.2f, 0.7f, 0.9f}},
        {{2.4f, -0.4f, -3.5f},        normalize({-1.0f, 0.3f, 0.2f}),           objectColor},
        {{-1.3f, 1.0f, -1.5f},        normalize({0.1f, -0.9f, 0.3f}),           {1.0f, 1.0f, 1.0f}},
        {{1.15f, 0.9f, 1.5f},         normalize({0.1f, 0.2f, 0.97f}),           {0.05f, 0.5f, 0.95f}},
        {{-3.8f, -2.0f, -12.3f},      normalize({0.4f, 0.4f, 0.82f}),           objectColor},
    };
    // clang-format on
    const LightSettings moved{.position = {-2.0f, 3.5f, 0.5f}, .color = {0.9f, 0.3f, 0.6f}};
    for (const LightSettings& light : {LightSettings{.position = lightPosition, .color = lightColor}, moved}) {
        const LightSlots lights = onlyLightOne(light);
        for (const Vec3 eye : {Vec3{0.0f, 0.0f, 5.0f}, Vec3{-2.5f, 1.0f, 3.0f}}) {
            for (const SurfacePoint& point : points) {
                for (int type = 1; type <= 7; ++type) {
                    for (const float shininess : {2.0f, 32.0f, 256.0f}) {
                        SCOPED_TRACE("type " + std::to_string(type) + ", s " + std::to_string(shininess) +
                                     ", point at x " + std::to_string(point.position.x) + ", eye at x " +
                                     std::to_string(eye.x) + ", light at x " + std::to_string(light.position.x));
                        LightingParams params = paramsOfType(type, shininess);
                        params.ambientIntensity = 0.3f;
                        // The several-light model takes the ambient colour as an argument of its
                        // own, whereas the one-light model scales its ambient term by the light's
                        // colour. Passing light.color here makes the two ambient terms comparable;
                        // another colour would break the equality.
                        const PointLighting lit =
                            lightPointByLights(point, params, lights, light.color, eye, ColorSpace::Stored);
                        expectTermsEq(lit, lightSurfacePoint(point, params, light, eye));
                        for (std::size_t other = 1; other < lights.size(); ++other) {
                            EXPECT_FALSE(lit.lights[other].on);
                        }
                    }
                }
            }
        }
    }
}

// Each light's share is the one-light model's for that light, scaled by its
// falloff and spot factors, and the shares add up to the sum.
TEST(LightingModelTest, TheLightsSharesAddUpToTheSum) {
    // Sets up one light of each sort beside light 1: a point light fading by a range row, a spot
    // with its own falloff factors, and a directional light. All of them are in front of the
    // surface, so each has a share to check.
    LightSlots lights = lightsAtStart();
    lights[1] = lightAt({-2.0f, 1.0f, 2.0f}, {0.3f, 0.5f, 1.0f});
    lights[1].falloff = FalloffChoice::Range;
    lights[1].rangeRow = *falloffRangeRow(7);
    lights[4] = lightAt({0.5f, 0.2f, 3.0f}, {1.0f, 0.8f, 0.2f});
    lights[4].kind = LightKind::Spot;
    lights[4].direction = {-0.1f, 0.0f, -1.0f};
    // The point lies about 6 degrees off the spot's axis, between the inner cone's 3 and the outer
    // cone's 20, so the spot factor is a true fraction. Moving the light or the point may push it
    // out of that band and fail the checks on the factor below.
    lights[4].innerConeDegrees = 3.0f;
    lights[4].outerConeDegrees = 20.0f;
    lights[4].falloff = FalloffChoice::Own;
    lights[4].ownFalloff = {.constant = 0.5f, .linear = 0.1f, .quadratic = 0.05f};
    lights[6] = lightAt({}, {0.6f, 0.6f, 0.6f});
    lights[6].kind = LightKind::Directional;
    lights[6].direction = {0.2f, -0.3f, -1.0f};
    const Vec3 eye{0.3f, 0.4f, 5.0f};
    const SurfacePoint point{
        .position = {0.1f, -0.1f, 0.0f}, .normal = normalize({0.1f, 0.1f, 1.0f}), .color = surface};
    // Starts at type 3, the first with a diffuse term; types 1 and 2 would fail the check that
    // each light's diffuse share is above zero.
    for (int type = 3; type <= 7; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const LightingParams params = paramsOfType(type, 16.0f);
        const PointLighting lit = lightPointByLights(point, params, lights, white, eye, ColorSpace::Stored);
        // The ambient term goes in once, before the loop, because it belongs to the whole point
        // and not to any one light.
        Vec3 added = lit.ambient;
        for (std::size_t index = 0; index < lights.size(); ++index) {
            const Light& light = lights[index];
            const LightTerms& share = lit.lights[index];
            // Stops the test on a mismatch, since the comparisons that follow make sense only if
            // the model and the settings agree on which lights are on.
            ASSERT_EQ(share.on, light.on) << "light " << index + 1;
            if (!light.on) {
                continue;
            }
            SCOPED_TRACE("light " + std::to_string(index + 1));
            EXPECT_TRUE(share.reaches);
            // Without this, a light that gave nothing would pass the comparisons below as zero
            // against zero.
            EXPECT_GT(dot(share.diffuse, share.diffuse), 0.0f);
            // A directional light as a point light very far against its direction.
            const Vec3 place = light.kind == LightKind::Directional
                                   ? point.position - normalize(light.direction) * 1.0e6f
                                   : light.position;
            // The one-light model knows neither falloff nor cones, so it gives the unscaled terms
            // that the factor below is applied to. Its ambient term is left out of the comparison.
            const LightingTerms alone =
                lightSurfacePoint(point, params, {.position = place, .color = light.color}, eye);
            const float factor = share.falloff * share.spot;
            expectVecNear(share.toLight, alone.toLight, 1e-5);
            expectVecNear(share.diffuse, alone.diffuse * factor, 1e-5);
            expectVecNear(share.specular, alone.specular * factor, 1e-5);
            added = added + share.diffuse + share.specular;
        }
        // Makes sure the factors really scaled something: had the falloff or the spot factor been
        // 1, the comparisons above would not have tested them.
        EXPECT_LT(lit.lights[1].falloff, 0.5f);
        EXPECT_GT(lit.lights[4].spot, 0.0f);
        EXPECT_LT(lit.lights[4].spot, 1.0f);
        expectVecNear(lit.sum, added, 1e-6);
        expectVecNear(lit.color, clampColor(added), 1e-6);
    }
}

// Only the diffuse terms are compared between the two points. The direction to the eye differs
// from point to point, so the type 4 highlight may differ although the light's direction does not.
TEST(LightingModelTest, ADirectionalLightLightsTwoFacesWithTheSameNormalEqually) {
    LightSlots lights = lightsAtStart();
    lights[0].kind = LightKind::Directional;
    lights[0].direction = {0.5f, -1.0f, -2.0f};
    lights[0].color = {0.9f, 0.8f, 0.7f};
    const Vec3 n = normalize({0.0f, 0.6f, 0.8f});
    const Vec3 eye{0.0f, 0.0f, 5.0f};
    const LightingParams params = paramsOfType(4);
    const PointLighting near = lightPointByLights({.position = {0.0f, 0.0f, 0.0f}, .normal = n, .color = surface},
                                                  params, lights, white, eye, ColorSpace::Stored);
    const PointLighting far = lightPointByLights({.position = {-3.8f, -2.0f, -12.3f}, .normal = n, .color = surface},
                                                 params, lights, white, eye, ColorSpace::Stored);
    expectVecEq(near.diffuse, far.diffuse);
    // The normal (0, 0.6, 0.8) already has length 1, so only the light's direction needs dividing
    // by its length, the root of 5.25. That gives 2.2 / 2.291 = 0.960, and a red diffuse term of
    // 0.9 * 0.960 * 1.0 = 0.864. The direction's x plays no part because the normal's x is 0.
    const double facing = -(0.6 * -1.0 + 0.8 * -2.0) / std::sqrt(0.25 + 1.0 + 4.0);
    expectVecNear(near.diffuse,
                  {static_cast<float>(0.9 * facing * surface.x), static_cast<float>(0.8 * facing * surface.y),
                   static_cast<float>(0.7 * facing * surface.z)},
                  1e-6);
}

TEST(LightingModelTest, ASpotGivesNoLightOutsideItsOuterConeAndFullLightInsideItsInner) {
    const Vec3 spotPlace{0.0f, 0.0f, 3.0f};
    LightSlots lights = lightsAtStart();
    // Light 1 must be off, or its share would remain outside the cone and the sum would not come
    // down to the ambient term.
    lights[0].on = false;
    lights[2] = lightAt(spotPlace, white);
    lights[2].kind = LightKind::Spot;
    lights[2].direction = {0.0f, 0.0f, -1.0f};
    lights[2].innerConeDegrees = 10.0f;
    lights[2].outerConeDegrees = 15.0f;
    const Vec3 eye{0.0f, 1.0f, 5.0f};
    // The cone angles are measured from the axis, so from height 3 the radii are 3 * tan(10) =
    // 0.529 and 3 * tan(15) = 0.804.
    const double inner = 3.0 * std::tan(10.0 * 3.14159265358979 / 180.0);  // the cones' radii on z = 0
    const double outer = 3.0 * std::tan(15.0 * 3.14159265358979 / 180.0);
    struct Case {
        float x;
        bool inside;
    };
    // The two middle cases sit 0.01 inside the inner circle and 0.01 outside the outer one, at
    // about 0.519 and 0.814, so that rounding in the cone's cosines cannot decide the outcome.
    for (const Case c : {Case{0.0f, true}, Case{static_cast<float>(inner) - 0.01f, true},
                         Case{static_cast<float>(outer) + 0.01f, false}, Case{2.0f, false}}) {
        SCOPED_TRACE("x = " + std::to_string(c.x));
        const SurfacePoint point{.position = {c.x, 0.0f, 0.0f}, .normal = {0.0f, 0.0f, 1.0f}, .color = surface};
        for (int type = 3; type <= 7; ++type) {
            const LightingParams params = paramsOfType(type);
            const PointLighting lit = lightPointByLights(point, params, lights, white, eye, ColorSpace::Stored);
            const LightingTerms full = lightSurfacePoint(point, params, {.position = spotPlace, .color = white}, eye);
            EXPECT_EQ(lit.lights[2].reaches, c.inside);
            if (c.inside) {
                EXPECT_EQ(lit.lights[2].spot, 1.0f);
                // Exact equality works here because the spot factor is exactly 1 and the light
                // does not fade; any blending inside the inner cone would show up.
                expectVecEq(lit.diffuse, full.diffuse);
                expectVecEq(lit.specular, full.specular);
            } else {
                EXPECT_EQ(lit.lights[2].spot, 0.0f);
                expectVecEq(lit.diffuse, black);
                expectVecEq(lit.specular, black);
                // The cone limits the spot's own share only, so the ambient term is still there
                // outside it.
                expectVecEq(lit.sum, lit.ambient);
            }
        }
    }
}

TEST(LightingModelTest, APointLightsFalloffScalesItsTerms) {
    LightSlots lights = lightsAtStart();
    lights[0].falloff = FalloffChoice::Range;
    lights[0].rangeRow = *falloffRangeRow(20);
    const LightingParams params = paramsOfType(4);
    // The eye is farther up the axis than the light at its farthest, 15, so light and eye stay on
    // the normal and distance is the only thing that changes.
    const Vec3 eye{0.0f, 0.0f, 30.0f};
    for (const float d : {0.5f, 2.0f, 6.0f, 15.0f}) {
        SCOPED_TRACE("distance " + std::to_string(d));
        lights[0].position = {0.0f, 0.0f, d};
        const SurfacePoint point{.position = black, .normal = {0.0f, 0.0f, 1.0f}, .color = surface};
        const PointLighting lit = lightPointByLights(point, params, lights, lightColor, eye, ColorSpace::Stored);
        // The factors 1, 0.22 and 0.20 are those expected of the row for range 20. At distance 2
        // they give 1 / (1 + 0.44 + 0.8) = 0.446, and at 15 about 0.020.
        const double expected = 1.0 / (1.0 + 0.22 * d + 0.20 * d * d);
        EXPECT_NEAR(lit.lights[0].falloff, expected, 1e-3);
        const LightingTerms unfaded = lightSurfacePoint(point, params, {lights[0].position, lights[0].color}, eye);
        expectVecNear(lit.diffuse, unfaded.diffuse * static_cast<float>(expected), 1e-6);
        expectVecNear(lit.specular, unfaded.specular * static_cast<float>(expected), 1e-6);
        // The ambient light does not fade.
        expectVecEq(lit.ambient, unfaded.ambient);
    }
}

TEST(LightingModelTest, WithEveryLightOffOnlyTheAmbientTermIsLeft) {
    LightSlots lights = lightsAtStart();
    lights[0].on = false;
    const SurfacePoint point{.position = black, .normal = {0.0f, 0.0f, 1.0f}, .color = surface};
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const PointLighting lit = lightPointByLights(point, paramsOfType(type), lights, {0.5f, 1.0f, 0.2f},
                                                     {0.0f, 0.0f, 5.0f}, ColorSpace::Stored);
        expectVecEq(lit.sum, lit.ambient);
        // Type 1 ignores the ambient colour and intensity and keeps the surface colour. For the
        // others the value is 0.1 * ambient colour * surface, channel by channel: 0.1 * 0.5 * 1,
        // 0.1 * 1 * 0.5 and 0.1 * 0.2 * 0.25.
        expectVecNear(lit.ambient, type == 1 ? surface : Vec3{0.05f, 0.05f, 0.005f}, 1e-7);
    }
}

// Linear light: the colours decoded, each term formed from the decoded
// values, and the clamped sum encoded as the screen shows it.
TEST(LightingModelTest, InLinearLightTheTermsAreOfDecodedColours) {
    // Written out here in double, separately from the model's own conversion, so that an error in
    // the model's curve cannot cancel itself out in the expected values.
    const auto decode = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto encode = [](double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055; };
    const Vec3 lightColour{0.9f, 0.6f, 0.3f};
    const Vec3 ambientColour{0.4f, 0.5f, 0.6f};
    const LightSlots lights = onlyLightOne({.position = {0.0f, 0.0f, 2.0f}, .color = lightColour});
    const float a = 40.0f * 3.14159265f / 180.0f;
    // The normal is tilted while light and eye stay on the z axis, so n.l is cos(40) = 0.766. Type
    // 4 then has r.v = cos(80) and type 5 has n.h = cos(40), which to the 4th power give about
    // 0.0009 and 0.344.
    const SurfacePoint point{.position = black, .normal = {std::sin(a), 0.0f, std::cos(a)}, .color = surface};
    const Vec3 eye{0.0f, 0.0f, 5.0f};
    for (int type = 3; type <= 5; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const LightingParams params = paramsOfType(type, 4.0f);
        const PointLighting stored = lightPointByLights(point, params, lights, ambientColour, eye, ColorSpace::Stored);
        const PointLighting linear = lightPointByLights(point, params, lights, ambientColour, eye, ColorSpace::Linear);
        EXPECT_EQ(linear.space, ColorSpace::Linear);
        // The cosine and the highlight come from geometry and shininess alone, so the values from
        // the stored-space run serve for the linear one too. Only colours are decoded; the
        // intensities 0.1, 1.0 and 0.5 are used as they are.
        const float facing = stored.lights[0].normalDotLight;
        const float highlight = stored.lights[0].highlight;
        const double channels[3][3] = {{surface.x, lightColour.x, ambientColour.x},
                                       {surface.y, lightColour.y, ambientColour.y},
                                       {surface.z, lightColour.z, ambientColour.z}};
        const float ambient[3] = {linear.ambient.x, linear.ambient.y, linear.ambient.z};
        const float diffuse[3] = {linear.diffuse.x, linear.diffuse.y, linear.diffuse.z};
        const float specular[3] = {linear.specular.x, linear.specular.y, linear.specular.z};
        const float shown[3] = {linear.shown.x, linear.shown.y, linear.shown.z};
        for (int channel = 0; channel < 3; ++channel) {
            SCOPED_TRACE("channel " + std::to_string(channel));
            const double c = decode(channels[channel][0]);
            const double l = decode(channels[channel][1]);
            const double la = decode(channels[channel][2]);
            const double ambientTerm = 0.1 * la * c;
            const double diffuseTerm = 1.0 * facing * l * c;
            const double specularTerm = type >= 4 ? 0.5 * highlight * l : 0.0;
            EXPECT_NEAR(ambient[channel], ambientTerm, 1e-6);
            EXPECT_NEAR(diffuse[channel], diffuseTerm, 1e-6);
            EXPECT_NEAR(specular[channel], specularTerm, 1e-6);
            const double sum = ambientTerm + diffuseTerm + specularTerm;
            // The order matters: the sum is limited to 1 while still linear and only then encoded.
            EXPECT_NEAR(shown[channel], encode(std::fmin(sum, 1.0)), 1e-6);
        }
        // The same pose and light, but the colours added as stored.
        EXPECT_GT(std::fabs(linear.shown.z - stored.shown.z), 0.01f);
    }
}

// Two equal lights from straight above a white surface: each alone shows
// its stored grey g in either space, but together stored colours give the
// bytes added (clamped to 255), where linear light adds the decoded g twice
// and the screen shows the encoding of that: 128 + 128 is 176.
TEST(LightingModelTest, HalfAndHalfInLinearLightIsNotTheirBytesAdded) {
    const auto decode = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto encode = [](double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055; };
    struct Row {
        int alone;  // each light's grey as a byte, and what it shows alone in either space
        int storedBoth;
        int linearBoth;
    };
    // clang-format off
    const Row rows[] = {
    //   alone  both, stored  both, linear
        {128,   255,          176},
        {64,    128,          90},
        {26,    52,           39},
    };
    // clang-format on
    const SurfacePoint point{.position = black, .normal = {0.0f, 0.0f, 1.0f}, .color = white};
    const LightingParams params = paramsOfType(3);
    const Vec3 eye{0.0f, 0.0f, 5.0f};
    for (const Row& row : rows) {
        SCOPED_TRACE("grey " + std::to_string(row.alone));
        const double grey = row.alone / 255.0;
        LightSlots one = lightsAtStart();
        // With a white surface facing the light, type 3's diffuse term is the light's grey itself,
        // and the black ambient colour passed below adds nothing.
        one[0] = lightAt({0.0f, 0.0f, 2.0f}, white * static_cast<float>(grey));
        LightSlots two = one;
        // The second light is twice as far away but in the same direction and without falloff, so
        // its share equals the first one's.
        two[1] = lightAt({0.0f, 0.0f, 4.0f}, white * static_cast<float>(grey));
        const auto byteOf = [&](const LightSlots& lights, ColorSpace space) {
            // Red stands for all three channels, which are equal for a grey light on a white
            // surface. The shown colour is used because in linear light the sum is not yet encoded
            // for the screen.
            return colorBytes(lightPointByLights(point, params, lights, black, eye, space).shown).red;
        };
        EXPECT_EQ(byteOf(one, ColorSpace::Stored), row.alone);
        EXPECT_EQ(byteOf(one, ColorSpace::Linear), row.alone);
        EXPECT_EQ(byteOf(two, ColorSpace::Stored), row.storedBoth);
        EXPECT_EQ(byteOf(two, ColorSpace::Linear), row.linearBoth);
        // Checks the table against the curve and not against the model. For 128 the decoded grey
        // is 0.2159, twice that is 0.4317, and its encoding 0.6885 is 175.6 of 255, rounded to
        // 176.
        EXPECT_EQ(row.linearBoth, std::lround(255.0 * encode(2.0 * decode(grey))));
        // In linear values the two terms add as they are.
        const PointLighting both = lightPointByLights(point, params, two, black, eye, ColorSpace::Linear);
        EXPECT_NEAR(both.lights[0].diffuse.x, decode(grey), 1e-6);
        EXPECT_NEAR(both.sum.x, both.lights[0].diffuse.x + both.lights[1].diffuse.x, 1e-7);
    }
}

// Type 1 and the marker's colour are unlit: linear light decodes and
// encodes them again, and the screen shows the same bytes.
TEST(LightingModelTest, TypeOneShowsTheSameBytesInBothSpaces) {
    const LightSlots lights = lightsAtStart();
    // Colours away from a half step of a byte, which rounding might tip either way.
    for (const Vec3 color : {Vec3{0.0f, 0.6f, 1.0f}, objectColor, Vec3{0.02f, 0.31f, 0.77f}}) {
        const SurfacePoint point{.position = black, .normal = {0.0f, 0.0f, 1.0f}, .color = color};
        const ColorBytes stored = colorBytes(
            lightPointByLights(point, paramsOfType(1), lights, lightColor, {0.0f, 0.0f, 5.0f}, ColorSpace::Stored)
                .shown);
        const ColorBytes linear = colorBytes(
            lightPointByLights(point, paramsOfType(1), lights, lightColor, {0.0f, 0.0f, 5.0f}, ColorSpace::Linear)
                .shown);
        EXPECT_EQ(stored.red, linear.red);
        EXPECT_EQ(stored.green, linear.green);
        EXPECT_EQ(stored.blue, linear.blue);
    }
}

// Ties three things together: the enum's values run from 0 without gaps, the names follow in that
// order, and stepping on from the last view leads back to the first. A new view needs its name
// added at the matching place in this array, which must hold at least userTermViewCount entries.
TEST(LightingModelTest, TermViewsStepRoundInTheirOrderAndHaveTheirNames) {
    const char* names[] = {"all", "ambient", "diffuse", "specular", "normals", "lights"};
    TermView view = TermView::All;
    for (int step = 0; step < userTermViewCount; ++step) {
        EXPECT_STREQ(noteForTermView(view).name, names[step]);
        EXPECT_EQ(static_cast<int>(view), step);
        view = nextTermView(view);
    }
    // Fails if the count is smaller than the real cycle, because the walk would then stop before
    // coming round.
    EXPECT_EQ(view, TermView::All);
}

}  // namespace
