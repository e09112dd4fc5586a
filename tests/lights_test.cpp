//  lights_test.cpp
//  The lights' factors at points whose answer is worked out here from the
//  formulas a course states: the falloff 1 / (c + l d + q d^2) with the
//  usual table, the spot's smoothstep between its cones, the direction to
//  each kind, which lights reach a point, and how far a falloff reaches.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/lights.h"
#include "scene/scene.h"
#include "tests/math_expectations.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// Sets only the switch, the kind and the position over a start light. The other fields keep their
// start values, so a test that needs a falloff, a direction or cones has to set them itself.
Light pointLight(Vec3 position) {
    Light light = lightAtStart(2);
    light.on = true;
    light.kind = LightKind::Point;
    light.position = position;
    return light;
}

// Both cone angles are measured from the axis to the edge, so an outer cone of 20 degrees is 40
// degrees wide. The direction is stored as given, of any length.
Light spotAt(Vec3 position, Vec3 direction, float inner, float outer) {
    Light light = pointLight(position);
    light.kind = LightKind::Spot;
    light.direction = direction;
    light.innerConeDegrees = inner;
    light.outerConeDegrees = outer;
    return light;
}

// The point at this angle from the +z axis, at distance 2 along it, as seen
// from a spot at the origin shining along +z.
Vec3 atAngleFromAxis(double degrees) {
    // Sine goes to x and cosine to z, so 0 degrees gives (0, 0, 2), 90 gives (2, 0, 0), and angles
    // above 90 lie behind the spot.
    const double a = degrees * pi / 180.0;
    return {static_cast<float>(2.0 * std::sin(a)), 0.0f, static_cast<float>(2.0 * std::cos(a))};
}

// A double-precision reckoning of the blend, kept apart from the code under test. The two edges
// must differ, as their difference is the divisor; the test with equal cones therefore writes its
// answers out instead of calling this.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::fmin(std::fmax((x - edge0) / (edge1 - edge0), 0.0), 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// The falloff table of a course on light casters, with c = 1.
struct TableRow {
    // The key that falloffRangeRow looks up. The tests take the row's index from that lookup, so
    // the order of the rows here need not match the one in the scene's code.
    int range;
    double linear;
    double quadratic;
};
// clang-format off
const TableRow usualTable[] = {
//   range  l        q
    {7,     0.7,     1.8},
    {13,    0.35,    0.44},
    {20,    0.22,    0.20},
    {32,    0.14,    0.07},
    {50,    0.09,    0.032},
    {100,   0.045,   0.0075},
    {200,   0.022,   0.0019},
    {3250,  0.0014,  0.000007},
};
// clang-format on

TEST(LightsTest, AFalloffByRangeIsOneOverOnePlusLDPlusQDSquared) {
    for (const TableRow& row : usualTable) {
        const std::optional<int> tableRow = falloffRangeRow(row.range);
        // The lookup gives an empty optional for an unknown range, so the test has to stop here
        // before the value is read below.
        ASSERT_TRUE(tableRow) << row.range;
        Light light = pointLight({0.0f, 0.0f, 0.0f});
        light.falloff = FalloffChoice::Range;
        light.rangeRow = *tableRow;
        // From the light itself, where the factor is 1, out to the range. For range 7 at distance
        // 7 the sum is 1 + 4.9 + 88.2 = 94.1, a factor of about 0.0106.
        for (const double d : {0.0, 0.5, 1.0, 3.7, row.range / 2.0, static_cast<double>(row.range)}) {
            SCOPED_TRACE("range " + std::to_string(row.range) + ", distance " + std::to_string(d));
            const double expected = 1.0 / (1.0 + row.linear * d + row.quadratic * d * d);
            // The same distance in a slanted direction.
            const Vec3 point = Vec3{0.6f, -0.8f, 0.0f} * static_cast<float>(d);
            // The direction (0.6, -0.8, 0) has length 1, so the point lies at distance d. The
            // tolerance is a thousandth of the expected factor, as a fixed one would be too loose
            // for the small factors far out.
            EXPECT_NEAR(falloffFactor(lightValues(light), point), expected, 1e-3 * expected);
        }
    }
}

TEST(LightsTest, OnlyTheTablesRangesHaveARow) {
    // Neighbours of real rows (6 and 8 beside 7, 49 and 51 beside 50, 3249 below 3250) show that
    // the lookup wants an exact match and does not round to the nearest range.
    for (const int range : {0, 6, 8, 49, 51, 3249, -7}) {
        EXPECT_FALSE(falloffRangeRow(range)) << range;
    }
}

TEST(LightsTest, OwnFalloffTermsAndTheLightsThatDoNotFade) {
    struct Case {
        std::string what;
        LightKind kind;
        FalloffChoice falloff;
        // In the order constant, linear, quadratic. The rows without falloff leave them empty,
        // since the choice None must not read them.
        FalloffTerms own;
        double distance;
        double expected;
    };
    // The first row at distance 3 gives 2 + 0.5 * 3 + 0.25 * 9 = 5.75, a factor of about 0.174.
    // The inverse square has a constant of 0, so its point must stay away from the light, where
    // the sum would be 0.
    const std::vector<Case> cases = {
        {"own c, l, q", LightKind::Point, FalloffChoice::Own, {2.0f, 0.5f, 0.25f}, 3.0, 1.0 / (2.0 + 1.5 + 2.25)},
        {"own, inverse square", LightKind::Spot, FalloffChoice::Own, {0.0f, 0.0f, 1.0f}, 4.0, 1.0 / 16.0},
        {"own, linear only", LightKind::Point, FalloffChoice::Own, {1.0f, 1.0f, 0.0f}, 9.0, 0.1},
        {"no falloff, near", LightKind::Point, FalloffChoice::None, {}, 0.0, 1.0},
        {"no falloff, far", LightKind::Spot, FalloffChoice::None, {}, 5000.0, 1.0},
        {"a directional light never fades", LightKind::Directional, FalloffChoice::Own, {1.0f, 1.0f, 1.0f}, 7.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Light light = pointLight({0.0f, 0.0f, 0.0f});
        light.kind = c.kind;
        light.falloff = c.falloff;
        light.ownFalloff = c.own;
        // The light is at the origin, so a point on the z axis lies at just the case's distance.
        const float factor = falloffFactor(lightValues(light), {0.0f, 0.0f, static_cast<float>(c.distance)});
        EXPECT_NEAR(factor, c.expected, 1e-6 * c.expected);
        // An exact comparison works here because the rows that do not fade hold the literal 1.0.
        if (c.expected == 1.0) {
            EXPECT_EQ(factor, 1.0f);  // exactly, so the start light's colour stays as it is
        }
    }
}

TEST(LightsTest, ASpotIsFullInsideItsInnerConeAndDarkOutsideItsOuter) {
    struct Case {
        double degrees;  // from the spot's axis
        double expected;
    };
    const float inner = 12.5f;
    const float outer = 17.5f;
    // The blend runs over cosines, not angles. A cosine falls as the angle grows, so the outer
    // cone has the smaller one and comes first as the lower edge.
    const double cosInner = std::cos(inner * pi / 180.0);
    const double cosOuter = std::cos(outer * pi / 180.0);
    // At 15 degrees the cosine 0.9659 lies between 0.9537 and 0.9763, so t is about 0.54 and the
    // factor 0.54 * 0.54 * (3 - 1.08), about 0.56. Halfway in angle is thus not quite half the
    // light.
    const auto between = [&](double degrees) { return smoothstep(cosOuter, cosInner, std::cos(degrees * pi / 180.0)); };
    const std::vector<Case> cases = {
        {0.0, 1.0},  {5.0, 1.0},  {12.4, 1.0}, {13.0, between(13.0)}, {15.0, between(15.0)}, {17.0, between(17.0)},
        {17.6, 0.0}, {30.0, 0.0}, {90.0, 0.0}, {150.0, 0.0},
    };
    // The direction's length does not matter.
    const Light spot = spotAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, inner, outer);
    const LightValues values = lightValues(spot);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees from the axis");
        const Vec3 point = atAngleFromAxis(c.degrees);
        // The spot's factor takes the direction from the point to the light, the opposite way to
        // the one the spot shines in, so the two calls belong together in this order.
        const float factor = spotFactor(values, directionToLight(values, point));
        // The cosines of the two cones are only about 0.023 apart, and dividing by that gap
        // enlarges float rounding; hence a tolerance for the blend, while the clamped ends below
        // must be exact.
        EXPECT_NEAR(factor, c.expected, 1e-4);
        if (c.expected == 0.0 || c.expected == 1.0) {
            EXPECT_EQ(factor, static_cast<float>(c.expected));
        }
    }
    // Checks the expected values themselves: about 0.98, 0.56 and 0.04 at 13, 15 and 17 degrees.
    // With the edges swapped they would rise with the angle instead.
    EXPECT_GT(between(13.0), between(15.0));
    EXPECT_GT(between(15.0), between(17.0));
}

TEST(LightsTest, ASpotWithEqualConesHasAHardEdgeAndOtherKindsNoCone) {
    // With equal cones the blend has no width, so a plain smoothstep would divide by zero. The
    // points lie a tenth of a degree to either side of the edge, and the edge itself is left
    // untested.
    const LightValues hard = lightValues(spotAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20.0f, 20.0f));
    EXPECT_EQ(spotFactor(hard, directionToLight(hard, atAngleFromAxis(19.9))), 1.0f);
    EXPECT_EQ(spotFactor(hard, directionToLight(hard, atAngleFromAxis(20.1))), 0.0f);
    for (const LightKind kind : {LightKind::Point, LightKind::Directional}) {
        // The cones are left very narrow and the point is behind the light, where a spot would
        // give 0. A factor of 1 therefore shows that the other kinds ignore the cones they still
        // carry.
        Light light = spotAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0f, 2.0f);
        light.kind = kind;
        const LightValues values = lightValues(light);
        EXPECT_EQ(spotFactor(values, directionToLight(values, atAngleFromAxis(120.0))), 1.0f);
    }
}

TEST(LightsTest, TheDirectionToEachKindOfLight) {
    struct Case {
        std::string what;
        LightKind kind;
        Vec3 position;
        Vec3 direction;
        Vec3 point;
        Vec3 expected;
    };
    // Every row fills in both position and direction, and the one its kind must not use would lead
    // to another answer. In the slanted point row (3, 4, 0) has length 5, giving (0.6, 0.8, 0); in
    // the slanted directional one (-3, 0, -4) is turned round and divided by 5.
    const std::vector<Case> cases = {
        {"point, from below",
         LightKind::Point,
         {0.0f, 2.0f, 0.0f},
         {1.0f, 0.0f, 0.0f},
         {0.0f, -1.0f, 0.0f},
         {0.0f, 1.0f, 0.0f}},
        {"point, slanted",
         LightKind::Point,
         {3.0f, 4.0f, 0.0f},
         {1.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, 0.0f},
         {0.6f, 0.8f, 0.0f}},
        {"spot, from its place",
         LightKind::Spot,
         {0.0f, 0.0f, 5.0f},
         {0.0f, 1.0f, 0.0f},
         {0.0f, 0.0f, 1.0f},
         {0.0f, 0.0f, 1.0f}},
        {"directional: against its direction, wherever the point",
         LightKind::Directional,
         {9.0f, 9.0f, 9.0f},
         {0.0f, -2.0f, 0.0f},
         {-40.0f, 3.0f, 1.0f},
         {0.0f, 1.0f, 0.0f}},
        {"directional, slanted",
         LightKind::Directional,
         {0.0f, 0.0f, 0.0f},
         {-3.0f, 0.0f, -4.0f},
         {1.0f, 2.0f, 3.0f},
         {0.6f, 0.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Light light = pointLight(c.position);
        light.kind = c.kind;
        light.direction = c.direction;
        expectVecNear(directionToLight(lightValues(light), c.point), c.expected, 1e-6);
    }
}

TEST(LightsTest, WhichLightsReachAPoint) {
    const Vec3 up{0.0f, 0.0f, 1.0f};
    struct Case {
        std::string what;
        Light light;
        bool reaches;
    };
    // Placed as the first case's light, which does reach, so only the switch can make the
    // difference.
    Light off = pointLight({0.0f, 0.0f, 2.0f});
    off.on = false;
    Light behind = pointLight({0.0f, 0.0f, -2.0f});
    Light grazing = pointLight({5.0f, 0.0f, 0.0f});
    // The row for 50 gives 1 + 0.09 * 80 + 0.032 * 6400 = 213 at distance 80, still under 256, so
    // the light reaches well past its nominal range.
    Light near50 = pointLight({0.0f, 0.0f, 80.0f});
    near50.falloff = FalloffChoice::Range;
    near50.rangeRow = *falloffRangeRow(50);
    // Copied once the falloff is set, so only the distance differs: at 95 the sum is 1 + 8.55 +
    // 288.8, about 298, which is over 256.
    Light far50 = near50;
    far50.position = {0.0f, 0.0f, 95.0f};
    Light directional = pointLight({0.0f, 0.0f, 0.0f});
    directional.kind = LightKind::Directional;
    // It shines downwards, so the direction to the light has a positive z and lies on the lit side
    // of the surface.
    directional.direction = {0.3f, 0.0f, -1.0f};
    directional.falloff = FalloffChoice::Range;
    directional.rangeRow = 0;
    const std::vector<Case> cases = {
        {"a point light above", pointLight({0.0f, 0.0f, 2.0f}), true},
        {"a light that is off", off, false},
        {"a light behind the surface", behind, false},
        {"a light in the surface's plane: n.l = 0", grazing, false},
        {"within its range's reach", near50, true},
        {"beyond its range's reach", far50, false},
        {"a directional light from above, whatever its falloff", directional, true},
        {"a spot aimed at the point", spotAt({0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, -1.0f}, 10.0f, 20.0f), true},
        {"a spot aimed beside the point", spotAt({0.0f, 0.0f, 3.0f}, {1.0f, 0.0f, -1.0f}, 10.0f, 20.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lightReaches(c.light, {0.0f, 0.0f, 0.0f}, up), c.reaches);
    }
}

// Two spots shine down on the plane z = 0 from x = -1 and x = 1; their
// cones of 30 degrees meet in a strip round x = 0.
TEST(LightsTest, TheCountOfLightsReachingIsZeroOneOrTwoWhereConesMeet) {
    LightSlots lights = lightsAtStart();
    // Light 1 starts on and would add to the counts. The other slots start off, so only the two
    // spots set below are counted.
    lights[0].on = false;
    lights[2] = spotAt({-1.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -1.0f}, 25.0f, 30.0f);
    lights[5] = spotAt({1.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -1.0f}, 25.0f, 30.0f);
    // The cones cover x from -2.155 to 0.155 and from -0.155 to 2.155, so both reach only where x
    // is within 0.155 of 0.
    const double edge = 2.0 * std::tan(30.0 * pi / 180.0);  // each cone's radius on the plane, 1.155
    struct Case {
        float x;
        int count;
    };
    // The two computed positions are -2.105, just inside the left cone, and -0.205, just outside
    // the right one. The first is about 28.9 degrees off the axis, between the inner and outer
    // cones, so a partly lit point counts as reached.
    const std::vector<Case> cases = {
        {-3.0f, 0}, {-1.0f - static_cast<float>(edge) + 0.05f, 1}, {-0.5f, 1}, {0.0f, 2},
        {0.1f, 2},  {1.0f - static_cast<float>(edge) - 0.05f, 1},  {2.0f, 1},  {2.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x = " + std::to_string(c.x));
        EXPECT_EQ(lightsReaching(lights, {c.x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), c.count);
    }
    // Seen from below, no light reaches.
    EXPECT_EQ(lightsReaching(lights, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}), 0);
}

TEST(LightsTest, AFalloffReachesWhereItDropsToOneStepOfAByte) {
    for (const TableRow& row : usualTable) {
        SCOPED_TRACE("range " + std::to_string(row.range));
        Light light = pointLight({0.0f, 0.0f, 0.0f});
        light.falloff = FalloffChoice::Range;
        light.rangeRow = *falloffRangeRow(row.range);
        const std::optional<float> reach = falloffReach(light);
        ASSERT_TRUE(reach);
        const double d = *reach;
        // The reach is the distance at which the falloff's divisor comes to 256. For range 7, 1 +
        // 0.7 d + 1.8 d^2 = 256 gives d of about 11.7.
        EXPECT_NEAR(1.0 + row.linear * d + row.quadratic * d * d, 256.0, 1e-3);
        // Further than the range itself, where the light is still 1/256 or more.
        EXPECT_GT(d, row.range);
        const LightValues values = lightValues(light);
        // Tested a thousandth to either side of the reach, because at the reach itself float
        // rounding could put the factor on either side of the limit.
        EXPECT_GE(falloffFactor(values, {static_cast<float>(d * 0.999), 0.0f, 0.0f}), faintestFalloff);
        EXPECT_LT(falloffFactor(values, {static_cast<float>(d * 1.001), 0.0f, 0.0f}), faintestFalloff);
    }
    struct Case {
        std::string what;
        LightKind kind;
        FalloffChoice falloff;
        FalloffTerms own;
        // Empty means that the light has no limit, while 0 means that it is too faint even at its
        // own place; callers must keep the two apart.
        std::optional<float> reach;
    };
    // A constant of 100 keeps the factor at 1/100, above 1/256, at every distance; one of 300 is
    // below it from the start. The last two solve 1 + 5 d = 256, so 51, and 4 d^2 = 256, so 8.
    const std::vector<Case> cases = {
        {"no falloff", LightKind::Point, FalloffChoice::None, {}, std::nullopt},
        {"a directional light", LightKind::Directional, FalloffChoice::Own, {1.0f, 1.0f, 1.0f}, std::nullopt},
        {"a constant that never drops", LightKind::Point, FalloffChoice::Own, {100.0f, 0.0f, 0.0f}, std::nullopt},
        {"a constant below a byte's step everywhere", LightKind::Spot, FalloffChoice::Own, {300.0f, 1.0f, 0.0f}, 0.0f},
        {"linear only", LightKind::Point, FalloffChoice::Own, {1.0f, 5.0f, 0.0f}, 51.0f},
        {"inverse square", LightKind::Point, FalloffChoice::Own, {0.0f, 0.0f, 4.0f}, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Light light = pointLight({0.0f, 0.0f, 0.0f});
        light.kind = c.kind;
        light.falloff = c.falloff;
        light.ownFalloff = c.own;
        const std::optional<float> reach = falloffReach(light);
        // Must stop the test on a mismatch: the check below looks only at the computed reach
        // before it reads both optionals.
        ASSERT_EQ(reach.has_value(), c.reach.has_value());
        if (reach) {
            EXPECT_NEAR(*reach, *c.reach, 1e-4);
        }
    }
}

TEST(LightsTest, LightOneStartsAsTheStartLightAndTheOthersOffApart) {
    const LightSlots lights = lightsAtStart();
    const Light& first = lights[0];
    EXPECT_TRUE(first.on);
    EXPECT_EQ(first.kind, LightKind::Point);
    EXPECT_EQ(first.falloff, FalloffChoice::None);
    expectVecEq(first.position, lightPosition);
    expectVecEq(first.color, lightColor);
    for (int number = 2; number <= lightSlotCount; ++number) {
        SCOPED_TRACE("light " + std::to_string(number));
        // Lights are numbered from 1 and slots from 0, hence the 1 taken off.
        const Light& light = lights[static_cast<std::size_t>(number - 1)];
        EXPECT_FALSE(light.on);
        // Strictly less, so a light switched to a spot starts with a soft edge rather than a hard
        // one.
        EXPECT_LT(light.innerConeDegrees, light.outerConeDegrees);
        for (int other = 1; other < number; ++other) {
            const Vec3 apart = light.position - lights[static_cast<std::size_t>(other - 1)].position;
            // The squared distance over 1 means more than 1 apart. Each light is held against
            // those with lower numbers, so every pair is compared once.
            EXPECT_GT(dot(apart, apart), 1.0f) << "light " << other;
        }
    }
    for (const Light& light : lights) {
        // Each shines at the first object, at the origin.
        expectVecNear(lightValues(light).direction, normalize(light.position * -1.0f), 1e-6);
    }
}

TEST(LightsTest, TheAmbientColourIsTheOneGivenOrLightOnes) {
    LightSlots lights = lightsAtStart();
    // Three unlike channels, so a swapped or dropped one would show.
    lights[0].color = {0.2f, 0.4f, 0.6f};
    expectVecEq(ambientLightColor(lights, std::nullopt), {0.2f, 0.4f, 0.6f});
    // Switching light 1 off must not change the ambient colour: it is read from the slot whether
    // or not the light is on.
    lights[0].on = false;
    expectVecEq(ambientLightColor(lights, std::nullopt), {0.2f, 0.4f, 0.6f});
    expectVecEq(ambientLightColor(lights, Vec3{0.1f, 0.0f, 1.0f}), {0.1f, 0.0f, 1.0f});
}

}  // namespace

namespace {

// Whether a light may reach a sphere, decided from the sphere's nearest
// point to the light and its widest angle from a spot's direction: a light
// that cannot reach any point of it is left out of the object's drawing.
TEST(LightsTest, ALightMayReachASphereWithinItsFalloffsReachAndItsCone) {
    Light ranged = pointLight({0.0f, 0.0f, 0.0f});
    ranged.falloff = FalloffChoice::Range;
    ranged.rangeRow = *falloffRangeRow(7);
    // The light is at the origin, so the centres below lie on x at their distance from it, and the
    // reach can be compared with them directly.
    const double reach = *falloffReach(ranged);  // 11.7
    const Light spot = spotAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f, 20.0f);
    Light directional = lightAtStart(3);
    directional.on = true;
    directional.kind = LightKind::Directional;
    Light off = pointLight({0.0f, 0.0f, 0.0f});
    off.on = false;
    // Like atAngleFromAxis, but at a chosen distance, since the angle a sphere covers as seen from
    // the spot depends on how far away it is.
    const auto along = [](double degrees, double distance) {
        const double a = degrees * pi / 180.0;
        return Vec3{static_cast<float>(distance * std::sin(a)), 0.0f, static_cast<float>(distance * std::cos(a))};
    };
    struct Case {
        const char* what;
        // Held by reference, and one row binds a temporary light. Initialising a plain array with
        // braces keeps that temporary alive as long as the array; in a vector built from a list
        // the reference would dangle.
        const Light& light;
        Vec3 centre;
        float radius;
        bool mayReach;
    };
    // The nearest point decides: a centre 0.4 past the reach with radius 0.5 comes 0.1 inside it,
    // and one 0.6 past stays 0.1 outside. For the cone, the sphere adds 5.7 degrees to the outer
    // 20, so 25 degrees may be reached and 26 not. A sphere 0.3 behind the spot with radius 0.5
    // contains it, so the cone cannot rule it out.
    const Case cases[] = {
        {"inside the reach", ranged, {static_cast<float>(reach) - 0.5f, 0.0f, 0.0f}, 0.1f, true},
        {"its near side inside", ranged, {static_cast<float>(reach) + 0.4f, 0.0f, 0.0f}, 0.5f, true},
        {"wholly beyond", ranged, {static_cast<float>(reach) + 0.6f, 0.0f, 0.0f}, 0.5f, false},
        {"no falloff reaches all", pointLight({0.0f, 0.0f, 0.0f}), {900.0f, 0.0f, 0.0f}, 0.5f, true},
        {"on the spot's axis", spot, along(0.0, 5.0), 0.5f, true},
        {"its edge inside the cone", spot, along(20.0 + 5.0, 5.0), 0.5f, true},  // asin(0.1) = 5.7 degrees
        {"wholly outside the cone", spot, along(20.0 + 6.0, 5.0), 0.5f, false},
        {"behind the spot", spot, along(180.0, 5.0), 0.5f, false},
        {"round the spot itself", spot, along(180.0, 0.3), 0.5f, true},
        {"a directional light", directional, {-500.0f, 40.0f, 3.0f}, 0.5f, true},
        {"a light that is off", off, {0.0f, 0.0f, 1.0f}, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lightMayReachSphere(c.light, c.centre, c.radius), c.mayReach);
    }
}

// Where the sphere test leaves a light out, no point of the sphere is
// reached by it: the pixels lose nothing that lighting them would give.
TEST(LightsTest, NoPointOfASphereALightCannotReachIsReachedByIt) {
    // Off the origin and aimed at a slant, so that a sphere test that forgot the light's place or
    // the direction's length would be caught.
    const Light spot = spotAt({0.3f, -0.2f, 0.1f}, {0.2f, 0.1f, 1.0f}, 12.5f, 17.5f);
    Light ranged = pointLight({0.5f, 0.5f, 0.5f});
    ranged.falloff = FalloffChoice::Range;
    ranged.rangeRow = *falloffRangeRow(13);
    int leftOut = 0;
    // The cast gives both pointers one type, which the braced list needs: the spot is const and
    // the other light is not.
    for (const Light* light : {&spot, static_cast<const Light*>(&ranged)}) {
        for (int step = 0; step < 400; ++step) {
            // Sines, cosines and a remainder spread the centres up to 30 away in x and z and from
            // -3 to 3 in y, the same ones in every run, so a failing step can be repeated.
            const Vec3 centre{static_cast<float>(std::sin(step * 0.37) * 30.0), static_cast<float>(step % 7 - 3),
                              static_cast<float>(std::cos(step * 0.11) * 30.0)};
            constexpr float radius = 0.8660254f;
            // The sphere test may only err towards true. A sphere it keeps can still have no lit
            // point, so nothing is asserted about those.
            if (lightMayReachSphere(*light, centre, radius)) {
                continue;
            }
            ++leftOut;
            for (int k = 0; k < 200; ++k) {
                // Points on and in the sphere, each facing the light.
                const Vec3 offset{static_cast<float>(std::sin(k * 1.7)), static_cast<float>(std::cos(k * 2.3)),
                                  static_cast<float>(std::sin(k * 0.9 + 1.0))};
                // The remainder gives distances of 0, 1/4, 1/2, 3/4 and all of the radius, so the
                // points run from the centre to the surface.
                const Vec3 point = centre + normalize(offset) * (radius * static_cast<float>(k % 5) / 4.0f);
                // A normal turned straight at the light takes the surface's side out of the
                // question, leaving only the cone or the falloff to keep the light away.
                const Vec3 facing = normalize(light->position - point);
                EXPECT_FALSE(lightReaches(*light, point, facing)) << step << " " << k;
            }
        }
    }
    // Without this the test would pass even if no sphere were ever left out and nothing had been
    // checked.
    EXPECT_GT(leftOut, 100);
}

TEST(LightsTest, TheOneLightWithoutFalloffIsLightOneAloneAsAPointLight) {
    const LightSlots start = lightsAtStart();
    EXPECT_TRUE(oneLightWithoutFalloff(start));
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*change)(LightSlots&);
    };
    const Case others[] = {
        {"light 1 off", [](LightSlots& l) { l[0].on = false; }},
        {"light 1 a spot", [](LightSlots& l) { l[0].kind = LightKind::Spot; }},
        {"light 1 directional", [](LightSlots& l) { l[0].kind = LightKind::Directional; }},
        {"light 1 with a range", [](LightSlots& l) { l[0].falloff = FalloffChoice::Range; }},
        {"light 1 with its own falloff", [](LightSlots& l) { l[0].falloff = FalloffChoice::Own; }},
        {"light 8 on too", [](LightSlots& l) { l[7].on = true; }},
    };
    for (const Case& c : others) {
        // A fresh copy for each case, so that each change is judged alone and not on top of those
        // before it.
        LightSlots lights = start;
        c.change(lights);
        EXPECT_FALSE(oneLightWithoutFalloff(lights)) << c.what;
    }
    // Moved and coloured, it is still the one light.
    LightSlots moved = start;
    moved[0].position = {-4.0f, 2.0f, 1.0f};
    moved[0].color = {0.2f, 0.4f, 1.0f};
    EXPECT_TRUE(oneLightWithoutFalloff(moved));
    EXPECT_TRUE(hasMarker(start[0]));
    EXPECT_FALSE(hasMarker(start[1])) << "off";
    // Copied from light 1, which is on and has a marker, so the change of kind alone takes the
    // marker away.
    Light directional = start[0];
    directional.kind = LightKind::Directional;
    EXPECT_FALSE(hasMarker(directional));
    // The result keeps the slots in their places: light 1, without falloff, stays on, and light 2,
    // which was off, is not switched on by being near enough.
    const LightSlots reaching = lightsThatMayReach(start, {0.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_TRUE(reaching[0].on);
    EXPECT_FALSE(reaching[1].on);
}

}  // namespace
