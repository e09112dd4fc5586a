//  lights.cpp
//  The falloff table, the lights' start settings, and each light's factors
//  at a point, in single precision as the shaders take them; the values the
//  shaders are given (unit directions, cone cosines) are worked out in
//  double and rounded once.
#include "scene/lights.h"

#include <algorithm>
#include <cmath>

#include "scene/scene.h"

// clang-format off
const FalloffRange falloffRanges[falloffRangeCount] = {
//   range   l         q
    {   7,   0.7f,     1.8f},
    {  13,   0.35f,    0.44f},
    {  20,   0.22f,    0.20f},
    {  32,   0.14f,    0.07f},
    {  50,   0.09f,    0.032f},
    { 100,   0.045f,   0.0075f},
    { 200,   0.022f,   0.0019f},
    {3250,   0.0014f,  0.000007f},
};
// clang-format on

namespace {

// Where light N stands and its colour, from row N - 1 of the table below.
struct LightPlace {
    Vec3 position;
    Vec3 color;
};

// clang-format off
const LightPlace lightPlaces[lightSlotCount] = {
//    position                    colour
    {lightPosition,               lightColor},             // 1: the start light
    {{-2.4f,  1.6f,   1.4f},      {1.0f,   0.6f,  0.3f}},  // 2: amber
    {{ 2.6f, -1.5f,   1.0f},      {0.35f,  0.6f,  1.0f}},  // 3: blue
    {{ 0.0f,  3.0f,  -1.0f},      {0.5f,   1.0f,  0.45f}}, // 4: green
    {{-3.0f, -2.6f,  -4.0f},      {1.0f,   0.4f,  0.7f}},  // 5: pink
    {{ 3.0f,  2.6f,  -6.0f},      {0.4f,   0.95f, 0.95f}}, // 6: cyan
    {{ 0.0f, -3.2f,  -8.0f},      {0.95f,  0.9f,  0.35f}}, // 7: yellow
    {{-2.0f,  4.0f, -11.0f},      {0.75f,  0.55f, 1.0f}},  // 8: violet
};
// clang-format on

constexpr float startInnerConeDegrees = 12.5f;
// Wider than the inner angle, so a new spot has a soft edge between the two; with equal angles
// spotFactor would take its hard-edged branch.
constexpr float startOuterConeDegrees = 17.5f;
// A row index counted from 0, not a distance. Lights start with FalloffChoice::None, so it has no
// effect until the choice becomes Range.
constexpr int startRangeRow = 4;  // 50, farther than the farthest object from any light

float cosineOfDegrees(float degrees) {
    constexpr double pi = 3.14159265358979323846;
    return static_cast<float>(std::cos(static_cast<double>(degrees) * pi / 180.0));
}

// The vector must not have length 0, as each part is divided by it.
Vec3 unitInDouble(Vec3 v) {
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}

// A row number out of range takes the nearest row, so 9 reads the last one. The user's own terms
// pass through unchecked, and None falls to the end, where 1, 0, 0 makes the factor 1 at any
// distance.
FalloffTerms chosenFalloff(const Light& light) {
    switch (light.falloff) {
        case FalloffChoice::Range: {
            const FalloffRange& row = falloffRanges[std::clamp(light.rangeRow, 0, falloffRangeCount - 1)];
            return {.constant = 1.0f, .linear = row.linear, .quadratic = row.quadratic};
        }
        case FalloffChoice::Own:
            return light.ownFalloff;
        case FalloffChoice::None:
            break;
    }
    return {.constant = 1.0f, .linear = 0.0f, .quadratic = 0.0f};
}

}  // namespace

const char* lightKindName(LightKind kind) {
    switch (kind) {
        case LightKind::Directional:
            return "directional";
        case LightKind::Spot:
            return "spot";
        case LightKind::Point:
            break;
    }
    return "point";
}

// Only an exact match counts: 50 gives row 4, while 60 gives nothing rather than the nearest row.
std::optional<int> falloffRangeRow(int range) {
    for (int row = 0; row < falloffRangeCount; ++row) {
        if (falloffRanges[row].range == range) {
            return row;
        }
    }
    return std::nullopt;
}

// The clamp protects the table lookup only; on is decided by the number as given, so 0 borrows
// light 1's place but stays off. The direction is the negated position, which points at the origin
// and needs a place other than the origin.
Light lightAtStart(int number) {
    const LightPlace& place = lightPlaces[std::clamp(number, 1, lightSlotCount) - 1];
    return {
        .on = number == 1,
        .kind = LightKind::Point,
        .position = place.position,
        .direction = place.position * -1.0f,
        .color = place.color,
        .falloff = FalloffChoice::None,
        .rangeRow = startRangeRow,
        .ownFalloff = {.constant = 1.0f, .linear = 0.0f, .quadratic = 0.0f},
        .innerConeDegrees = startInnerConeDegrees,
        .outerConeDegrees = startOuterConeDegrees,
    };
}

LightSlots lightsAtStart() {
    LightSlots lights{};
    for (int number = 1; number <= lightSlotCount; ++number) {
        lights[number - 1] = lightAtStart(number);
    }
    return lights;
}

// The slot is read whatever its on flag says. lightsThatMayReach changes nothing but those flags,
// so an object's filtered lights give the same ambient colour as the full set.
Vec3 ambientLightColor(const LightSlots& lights, std::optional<Vec3> ambientColor) {
    return ambientColor.value_or(lights[0].color);
}

LightValues lightValues(const Light& light) {
    // A directional light has no distance to fade over, so its falloff choice is overridden here
    // while the setting itself stays in the Light.
    const bool fades = light.kind != LightKind::Directional && light.falloff != FalloffChoice::None;
    return {
        .kind = light.kind,
        .position = light.position,
        .direction = unitInDouble(light.direction),
        .color = light.color,
        .fades = fades,
        .falloff = fades ? chosenFalloff(light) : FalloffTerms{.constant = 1.0f, .linear = 0.0f, .quadratic = 0.0f},
        .cosInner = cosineOfDegrees(light.innerConeDegrees),
        .cosOuter = cosineOfDegrees(light.outerConeDegrees),
    };
}

// The negated direction is already unit, because lightValues normalised it, and is the same for
// every point.
Vec3 directionToLight(const LightValues& light, Vec3 point) {
    return light.kind == LightKind::Directional ? light.direction * -1.0f : normalize(light.position - point);
}

// With the row for range 50 at a distance of 10 this is 1 / (1 + 0.9 + 3.2), about 0.196. At the
// light itself it is 1 / c.
float falloffFactor(const LightValues& light, Vec3 point) {
    if (!light.fades) {
        return 1.0f;
    }
    const Vec3 offset = light.position - point;
    const float d = static_cast<float>(std::sqrt(static_cast<double>(dot(offset, offset))));
    const FalloffTerms& f = light.falloff;
    return 1.0f / (f.constant + f.linear * d + f.quadratic * d * d);
}

// toLight must be a unit vector. It runs from the point to the light, so it is negated to compare
// with the way the spot shines.
float spotFactor(const LightValues& light, Vec3 toLight) {
    if (light.kind != LightKind::Spot) {
        return 1.0f;
    }
    const float cosTheta = dot(toLight * -1.0f, light.direction);
    // Catches equal cosines, which would make the division below one by 0, and also an inner angle
    // wider than the outer. Either way the inner cosine alone sets the edge.
    if (!(light.cosInner > light.cosOuter)) {
        return cosTheta >= light.cosInner ? 1.0f : 0.0f;
    }
    // Halfway between the two cosines t is 0.5 and the factor 0.5; at t = 0.25 it is 0.0625 * 2.5,
    // about 0.156. The curve is flat at both ends, so the cone's edge shows no crease.
    const float t = std::clamp((cosTheta - light.cosOuter) / (light.cosInner - light.cosOuter), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Uses the same factor functions as the shading, so the two agree on the cone and the fade. A
// point exactly on the outer cone has factor 0 and is not reached, while a falloff of exactly
// faintestFalloff is. The light's colour plays no part: a black light counts.
bool lightReaches(const Light& light, Vec3 point, Vec3 normal) {
    if (!light.on) {
        return false;
    }
    const LightValues values = lightValues(light);
    const Vec3 toLight = directionToLight(values, point);
    return dot(normal, toLight) > 0.0f && spotFactor(values, toLight) > 0.0f &&
           falloffFactor(values, point) >= faintestFalloff;
}

int lightsReaching(const LightSlots& lights, Vec3 point, Vec3 normal) {
    return static_cast<int>(std::count_if(lights.begin(), lights.end(),
                                          [&](const Light& light) { return lightReaches(light, point, normal); }));
}

// Worked in double from the same terms falloffFactor uses, so that lightMayReachSphere can drop
// lights by distance.
std::optional<float> falloffReach(const Light& light) {
    const LightValues values = lightValues(light);
    if (!values.fades) {
        return std::nullopt;
    }
    // c + l d + q d^2 = 256, solved for d >= 0 in the form that stays
    // exact as q goes to 0: d = 2 (256 - c) / (l + sqrt(l^2 + 4 q (256 - c))).
    const double c = values.falloff.constant;
    const double l = values.falloff.linear;
    const double q = values.falloff.quadratic;
    // How much the distance must add to c before the falloff sinks to 1/256. For the range 50 row
    // it is 255, and the reach is 510 / (0.09 + 5.714), about 87.9.
    const double left = 1.0 / static_cast<double>(faintestFalloff) - c;
    // A c of 300 already gives 1/300 at the light, so there is no distance to solve for.
    if (left <= 0.0) {
        return 0.0f;
    }
    const double below = l + std::sqrt(l * l + 4.0 * q * left);
    // With l and q both 0 the falloff is 1 / c everywhere and never sinks to the limit; returning
    // here also avoids dividing by 0.
    if (below <= 0.0) {
        return std::nullopt;
    }
    return static_cast<float>(2.0 * left / below);
}

bool hasMarker(const Light& light) {
    return light.on && light.kind != LightKind::Directional;
}

// Place and colour are not compared, so a light 1 that has been moved or recoloured still counts.
bool oneLightWithoutFalloff(const LightSlots& lights) {
    const Light& first = lights[0];
    const bool othersOff = std::none_of(lights.begin() + 1, lights.end(), [](const Light& light) { return light.on; });
    return first.on && first.kind == LightKind::Point && first.falloff == FalloffChoice::None && othersOff;
}

// Tests run from cheap to costly, and each may only rule a light out when no point of the sphere
// can be reached; doubtful cases return true.
bool lightMayReachSphere(const Light& light, Vec3 centre, float radius) {
    if (!light.on) {
        return false;
    }
    if (light.kind == LightKind::Directional) {
        return true;
    }
    const double offset[3] = {static_cast<double>(centre.x) - light.position.x,
                              static_cast<double>(centre.y) - light.position.y,
                              static_cast<double>(centre.z) - light.position.z};
    const double distance = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
    const std::optional<float> reach = falloffReach(light);
    // The sphere's nearest point is distance - radius away: a centre 10 off with radius 1 is
    // tested at 9. Without a reach, distance rules nothing out.
    if (reach && distance - radius > static_cast<double>(*reach)) {
        return false;
    }
    // A spot inside the sphere or on its surface always meets it. Leaving here also keeps distance
    // above 0 for the division and radius / distance below 1 for asin.
    if (light.kind != LightKind::Spot || distance <= radius) {
        return true;
    }
    // The sphere meets the cone when the angle from the spot's direction to
    // the sphere's centre, less the angle the sphere takes up as seen from
    // the spot, is within the outer angle (by a hair more, for the
    // rounding of the cone's cosine the pixels are lit by).
    const Vec3 direction = lightValues(light).direction;
    // Rounding can carry the quotient just past 1 or -1, where acos gives NaN and the comparison
    // below would wrongly fail.
    const double cosine =
        std::clamp((offset[0] * direction.x + offset[1] * direction.y + offset[2] * direction.z) / distance, -1.0, 1.0);
    constexpr double pi = 3.14159265358979323846;
    const double outer = static_cast<double>(light.outerConeDegrees) * pi / 180.0;
    // With an outer angle of 17.5 degrees and a centre 30 degrees off the axis, radius 1 at
    // distance 4 takes up about 14.5 degrees, leaving 15.5, so the light stays. At distance 8 it
    // takes up about 7.2, leaving 22.8, so it is dropped.
    return std::acos(cosine) - std::asin(static_cast<double>(radius) / distance) <= outer + 1e-6;
}

// Works on a copy, and every light keeps its slot, so light numbers still hold. A light that was
// off stays off, since lightMayReachSphere refuses it first.
LightSlots lightsThatMayReach(const LightSlots& lights, Vec3 centre, float radius) {
    LightSlots reaching = lights;
    for (Light& light : reaching) {
        light.on = lightMayReachSphere(light, centre, radius);
    }
    return reaching;
}
