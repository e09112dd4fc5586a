//  vertex_lighting_test.cpp
//  Per-vertex shading's model: the pixel's weights for a triangle's
//  corners, the blend held to the arithmetic of the one-light vertex stage
//  (the diffuse cosine and the highlight interpolated, then weighed), the
//  corners' own colours, and where the blend and per-pixel lighting part.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/vertex_lighting.h"
#include "tests/math_expectations.h"

namespace {

// Full-strength ambient light, used below for type 1, where neither the light's colour nor the
// ambient intensity dims the surface.
constexpr Vec3 white{1.0f, 1.0f, 1.0f};
// Three unequal channels, so that a swapped or forgotten channel changes the result.
constexpr Vec3 surface{0.9f, 0.5f, 0.3f};

// The three intensities differ from one another, so a term weighed by the wrong one misses its
// expected value.
LightingParams paramsOfType(int type, float shininess = 32.0f) {
    return {.renderingType = type,
            .ambientIntensity = 0.2f,
            .diffuseIntensity = 0.8f,
            .specularIntensity = 0.6f,
            .specularShinyness = shininess};
}

// A plain weighted sum that neither checks nor normalizes its weights. Weights that add up to 1
// give a point in the triangle's plane, and a negative one puts it beyond the edge opposite that
// corner.
Vec3 blendOf(const std::array<Vec3, 3>& corners, std::array<float, 3> weights) {
    return corners[0] * weights[0] + corners[1] * weights[1] + corners[2] * weights[2];
}

// A round trip: each point is built from known weights, and triangleWeights has to recover them
// from the position alone.
TEST(VertexLightingTest, ThePixelsWeightsAreItsPlaceInTheTriangle) {
    // The plane is tilted against all three axes, so weights reckoned by dropping a coordinate or
    // assuming constant depth get no help from the layout.
    const std::array<Vec3, 3> triangle = {Vec3{0.5f, -1.0f, -2.0f}, Vec3{2.0f, 0.5f, -3.0f}, Vec3{-1.0f, 1.5f, -2.5f}};
    struct Case {
        std::string what;
        std::array<float, 3> weights;
    };
    // Each row adds up to 1, which makes its weights the only answer. The last row does so with a
    // negative weight (-0.2 + 0.6 + 0.6), so clamping weights to 0..1 would fail it.
    const std::vector<Case> cases = {
        {"the first corner", {1.0f, 0.0f, 0.0f}},       {"the second corner", {0.0f, 1.0f, 0.0f}},
        {"the third corner", {0.0f, 0.0f, 1.0f}},       {"the middle", {1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}},
        {"an edge's middle", {0.5f, 0.0f, 0.5f}},       {"inside", {0.21f, 0.47f, 0.32f}},
        {"outside, past an edge", {-0.2f, 0.6f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<float, 3> weights = triangleWeights(triangle, blendOf(triangle, c.weights));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(weights[k], c.weights[k], 1e-6) << "corner " << k;
        }
        EXPECT_NEAR(weights[0] + weights[1] + weights[2], 1.0f, 1e-6);
    }
    // A point off the triangle's plane has the weights of its foot on it.
    const Vec3 foot = blendOf(triangle, {0.2f, 0.3f, 0.5f});
    // Unit length makes the 0.01 below a true distance. The offset is perpendicular to both edges,
    // so it must leave the weights unchanged.
    const Vec3 normal = normalize(cross(triangle[1] - triangle[0], triangle[2] - triangle[0]));
    const std::array<float, 3> weights = triangleWeights(triangle, foot + normal * 0.01f);
    EXPECT_NEAR(weights[0], 0.2f, 1e-5);
    EXPECT_NEAR(weights[1], 0.3f, 1e-5);
    EXPECT_NEAR(weights[2], 0.5f, 1e-5);
}

// The one-light vertex stage hands on (max(n.l, 0), highlight) per corner;
// the fragment stage interpolates them and weighs them as it weighs its own.
TEST(VertexLightingTest, WithOneLightTheBlendIsTheInterpolatedCosineAndHighlight) {
    // The same light is given twice: on its own for the expected values, and in slot 0 for the
    // blend. The expected sum counts this light alone, so the other slots from lightsAtStart must
    // add nothing.
    const LightSettings light{.position = {0.5f, 1.0f, 1.5f}, .color = {0.95f, 0.9f, 0.8f}};
    LightSlots lights = lightsAtStart();
    lights[0].position = light.position;
    lights[0].color = light.color;
    const Vec3 eye{0.2f, 0.1f, 4.0f};
    // A piece of a sphere: normals that differ between the corners.
    const std::array<TriangleCorner, 3> corners = {
        TriangleCorner{{0.0f, 0.0f, 0.5f}, normalize({0.0f, 0.0f, 1.0f})},
        TriangleCorner{{0.4f, 0.0f, 0.3f}, normalize({0.8f, 0.0f, 0.6f})},
        TriangleCorner{{0.0f, 0.4f, 0.3f}, normalize({0.0f, 0.8f, 0.6f})},
    };
    const std::array<float, 3> weightsToTry[] = {{0.2f, 0.5f, 0.3f}, {0.9f, 0.05f, 0.05f}};
    for (int type = 1; type <= 7; ++type) {
        for (const std::array<float, 3>& w : weightsToTry) {
            SCOPED_TRACE("type " + std::to_string(type) + ", weights " + std::to_string(w[0]));
            // An exponent of 8 instead of the default 32 widens the highlight, so more of it
            // reaches the corners.
            const LightingParams params = paramsOfType(type, 8.0f);
            const Vec3 pixel = blendOf({corners[0].position, corners[1].position, corners[2].position}, w);
            const BlendedLighting blend =
                blendCornerLighting(corners, pixel, surface, params, lights, light.color, eye, ColorSpace::Stored);
            float diffuseAmount = 0.0f;
            float highlightAmount = 0.0f;
            for (int k = 0; k < 3; ++k) {
                const LightingTerms at =
                    lightSurfacePoint({.position = corners[k].position, .normal = corners[k].normal, .color = surface},
                                      params, light, eye);
                // The cosine is clamped at each corner, before weighing. Cosines of 0.5 and -0.5
                // at equal weights of 0.5 give 0.25 this way; clamping after the sum would give 0.
                diffuseAmount += w[k] * std::max(at.normalDotLight, 0.0f);
                highlightAmount += w[k] * at.highlight;
            }
            // Types 1 and 2 show ambient light only, type 3 adds the diffuse term, and types 4 to
            // 7 add the highlight as well.
            const float diffuseWeight = type >= 3 ? params.diffuseIntensity : 0.0f;
            const float specularWeight = type >= 4 ? params.specularIntensity : 0.0f;
            const Vec3 diffuseLight = light.color * (diffuseWeight * diffuseAmount);
            const Vec3 diffuse{diffuseLight.x * surface.x, diffuseLight.y * surface.y, diffuseLight.z * surface.z};
            // Unlike the ambient and diffuse terms, the highlight keeps the light's colour and
            // isn't multiplied by the surface's.
            const Vec3 specular = light.color * (specularWeight * highlightAmount);
            // In red, type 1 gives 1.0 * 0.9 = 0.9, while the other types give 0.95 * 0.2 * 0.9 =
            // 0.171.
            const Vec3 ambientLight = type == 1 ? white : light.color * params.ambientIntensity;
            const Vec3 ambient{ambientLight.x * surface.x, ambientLight.y * surface.y, ambientLight.z * surface.z};
            expectVecNear(blend.ambient, ambient, 1e-7);
            expectVecNear(blend.diffuse, diffuse, 1e-6);
            expectVecNear(blend.specular, specular, 1e-6);
            expectVecNear(blend.sum, ambient + diffuse + specular, 1e-6);
            // The clamp comes after the three terms are added; sum above stays unclamped.
            expectVecNear(blend.shown, clampColor(ambient + diffuse + specular), 1e-6);
            EXPECT_NEAR(blend.weights[0], w[0], 1e-6);
            EXPECT_NEAR(blend.weights[1], w[1], 1e-6);
            EXPECT_NEAR(blend.weights[2], w[2], 1e-6);
        }
    }
}

// At a corner the pixel shows that corner's colour, and each corner's
// colour is its lighting with the pixel's surface colour.
TEST(VertexLightingTest, AtACornerThePixelShowsThatCornersColour) {
    LightSlots lights = lightsAtStart();
    // Index 3 is the fourth slot, hence the 4 passed here.
    lights[3] = lightAtStart(4);
    lights[3].on = true;
    lights[3].kind = LightKind::Spot;
    lights[3].position = {0.0f, 0.0f, 3.0f};
    // The spot looks straight down from z = 3. The farthest corners lie about 13 degrees off its
    // axis, within the 30 degree cone, so a second light reaches them all.
    lights[3].direction = {0.0f, 0.0f, -1.0f};
    lights[3].outerConeDegrees = 30.0f;
    const std::array<TriangleCorner, 3> corners = {
        TriangleCorner{{-0.5f, -0.5f, 0.0f}, normalize({-0.3f, -0.3f, 1.0f})},
        TriangleCorner{{0.5f, -0.5f, 0.0f}, normalize({0.3f, -0.3f, 1.0f})},
        TriangleCorner{{0.0f, 0.5f, 0.0f}, normalize({0.0f, 0.4f, 1.0f})},
    };
    const Vec3 eye{0.0f, 0.0f, 5.0f};
    for (const ColorSpace space : {ColorSpace::Stored, ColorSpace::Linear}) {
        SCOPED_TRACE(colorSpaceName(space));
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("corner " + std::to_string(k));
            // The pixel sits exactly on corner k, so its weight is 1 there and 0 at the other two.
            const BlendedLighting blend = blendCornerLighting(corners, corners[k].position, surface, paramsOfType(4),
                                                              lights, lightColor, eye, space);
            const PointLighting atCorner =
                lightPointByLights({.position = corners[k].position, .normal = corners[k].normal, .color = surface},
                                   paramsOfType(4), lights, lightColor, eye, space);
            expectVecNear(blend.shown, atCorner.shown, 1e-6);
            expectVecNear(blend.corners[k].shown, atCorner.shown, 1e-6);
            EXPECT_EQ(blend.corners[k].space, space);
        }
    }
}

// Where every corner gets the same light (a flat face, a directional
// light, no highlight) the blend is per-pixel lighting; a highlight in the
// middle of a large face, which no corner sees, is lost by the blend.
TEST(VertexLightingTest, TheBlendIsPerPixelLightingOnlyWhereTheCornersAgree) {
    const Vec3 up{0.0f, 0.0f, 1.0f};
    const std::array<TriangleCorner, 3> face = {
        TriangleCorner{{-2.0f, -2.0f, 0.0f}, up},
        TriangleCorner{{2.0f, -2.0f, 0.0f}, up},
        TriangleCorner{{0.0f, 2.0f, 0.0f}, up},
    };
    // Not the centroid, but well inside the face: its weights are 0.3125, 0.3125 and 0.375.
    const Vec3 middle{0.0f, -0.5f, 0.0f};
    const Vec3 eye{0.0f, -0.5f, 3.0f};
    const SurfacePoint pixel{.position = middle, .normal = up, .color = surface};

    LightSlots directional = lightsAtStart();
    directional[0].kind = LightKind::Directional;
    directional[0].direction = {0.3f, 0.2f, -1.0f};
    for (const ColorSpace space : {ColorSpace::Stored, ColorSpace::Linear}) {
        SCOPED_TRACE(colorSpaceName(space));
        // Type 3 leaves out the highlight, which would vary with the direction to the eye even
        // under a directional light. With equal corner colours, it makes no difference whether
        // blending comes before or after the colour space conversion.
        const BlendedLighting blend =
            blendCornerLighting(face, middle, surface, paramsOfType(3), directional, lightColor, eye, space);
        const PointLighting perPixel = lightPointByLights(pixel, paramsOfType(3), directional, lightColor, eye, space);
        expectVecNear(blend.sum, perPixel.sum, 1e-6);
        expectVecNear(blend.shown, perPixel.shown, 1e-6);
    }

    // A point light straight above the middle, mirrored into the eye there.
    LightSlots above = lightsAtStart();
    // The light and the eye both stand on the normal through the middle, so the mirrored ray goes
    // straight back to the eye.
    above[0].position = {0.0f, -0.5f, 1.0f};
    const BlendedLighting blend =
        blendCornerLighting(face, middle, surface, paramsOfType(4, 64.0f), above, lightColor, eye, ColorSpace::Stored);
    const PointLighting perPixel =
        lightPointByLights(pixel, paramsOfType(4, 64.0f), above, lightColor, eye, ColorSpace::Stored);
    EXPECT_GT(perPixel.specular.x, 0.5f);
    EXPECT_LT(blend.specular.x, 0.01f);
    // All three corners see the light at a cosine of about 0.37 (1 / 2.69), while the middle sees
    // it at 1. Blending three equal low values cannot bring back the bright centre.
    EXPECT_LT(blend.diffuse.x, perPixel.diffuse.x);
}

}  // namespace
