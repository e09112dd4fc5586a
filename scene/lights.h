//  lights.h
//  The scene's lights: eight slots numbered 1 to 8, each on or off, each a
//  point light, a directional light or a spot, with its fade over distance
//  (the falloff) and its cone; the table of falloffs by range; and what a
//  light gives a surface point before its colour: the direction to it, its
//  falloff and spot factors, and whether it reaches the point at all. Plain
//  C++; no OpenGL here.
#pragma once

#include <array>
#include <optional>

#include "scene/math.h"

enum class LightKind { Point, Directional, Spot };

// "point", "directional", "spot": as the command line, the panel and the page name them.
const char* lightKindName(LightKind kind);

// How a point light or a spot fades with the distance d to it: not at all
// (as the start light), by a range of the table, or by the user's own c, l
// and q, always as 1 / (c + l d + q d^2). A directional light never fades.
enum class FalloffChoice { None, Range, Own };

struct FalloffTerms {
    float constant;   // c
    float linear;     // l
    float quadratic;  // q
};

// A row of the usual table: the distance a light is meant to cover, and its
// terms, with c = 1.
struct FalloffRange {
    int range;
    float linear;
    float quadratic;
};

constexpr int falloffRangeCount = 8;
extern const FalloffRange falloffRanges[falloffRangeCount];

// The row of falloffRanges for a range, or nothing for a range not in it.
std::optional<int> falloffRangeRow(int range);

struct Light {
    bool on;
    LightKind kind;
    Vec3 position;   // a point light's and a spot's
    Vec3 direction;  // where a directional light or a spot shines, of any length but 0
    Vec3 color;      // L, as stored: 0 to 1 a channel
    FalloffChoice falloff;
    int rangeRow;             // with FalloffChoice::Range: its row of falloffRanges
    FalloffTerms ownFalloff;  // with FalloffChoice::Own
    float innerConeDegrees;   // a spot lights fully within this angle of its direction,
    float outerConeDegrees;   // and not at all beyond this one
};

constexpr int lightSlotCount = 8;

// Light N is at index N - 1.
using LightSlots = std::array<Light, lightSlotCount>;

// Light N as the program starts: light 1 is on, the start light (a point
// light without falloff at lightPosition in lightColor); 2 to 8 are off,
// each with a place and a colour of its own, so that a light turned on is
// seen apart from the others. Every light starts pointing from its place
// at the first object, at the origin, with a cone of 12.5 and 17.5 degrees.
Light lightAtStart(int number);
LightSlots lightsAtStart();

// The ambient light's colour La: the one given, or else light 1's colour
// (on or off), as the program has always had it.
Vec3 ambientLightColor(const LightSlots& lights, std::optional<Vec3> ambientColor);

// A light as the lighting uses it, worked out once from its settings on the
// CPU; the shaders are given these same numbers.
struct LightValues {
    LightKind kind;
    Vec3 position;
    Vec3 direction;  // unit (normalised in double precision)
    Vec3 color;
    bool fades;            // a point light or a spot with falloff
    FalloffTerms falloff;  // c, l, q while it fades
    float cosInner;        // a spot's cone as cosines
    float cosOuter;
};

LightValues lightValues(const Light& light);

// The unit vector from a point towards the light: normalize(position - p),
// or, for a directional light, minus its direction.
Vec3 directionToLight(const LightValues& light, Vec3 point);

// 1 / (c + l d + q d^2) with d the distance from the point to the light,
// taken as 1.0 / (c + l * d + q * d * d) in single precision; exactly 1 for
// a light that does not fade.
float falloffFactor(const LightValues& light, Vec3 point);

// For a spot, with cosTheta = dot(-toLight, direction):
// smoothstep(cosOuter, cosInner, cosTheta), that is t = clamp((cosTheta -
// cosOuter) / (cosInner - cosOuter), 0, 1) and t * t * (3 - 2 * t); a cone
// whose inner and outer angles are equal has a hard edge, 1 from
// cosTheta >= cosInner on (GLSL's step(cosInner, cosTheta)). Exactly 1 for
// the other kinds.
float spotFactor(const LightValues& light, Vec3 toLight);

// The weakest falloff that still counts as light: one step of an 8-bit colour.
constexpr float faintestFalloff = 1.0f / 256.0f;

// Whether a light reaches a point with this (unit) normal: it is on, the
// point faces it (n.l > 0), lies inside a spot's outer cone, and the
// falloff there is at least faintestFalloff.
bool lightReaches(const Light& light, Vec3 point, Vec3 normal);

// How many lights reach the point, 0 to 8.
int lightsReaching(const LightSlots& lights, Vec3 point, Vec3 normal);

// The distance from a fading light beyond which its falloff is below
// faintestFalloff (0 when it is below even at the light), or nothing for a
// light that never fades that far (no falloff, a directional light, or its
// own l and q both 0 with c at most 256).
std::optional<float> falloffReach(const Light& light);

// Whether a light is shown by the marker cube, at its place in its colour:
// a point light or a spot that is on.
bool hasMarker(const Light& light);

// Whether the lights are the one the program has always had: light 1 on, a
// point light without falloff, and every other light off. The shader pair
// as it is draws those; any other lights need its build for several.
bool oneLightWithoutFalloff(const LightSlots& lights);

// Whether a light may reach some point of a sphere (an object's bounding
// sphere): it is on, the sphere comes within its falloff's reach, and for a
// spot it meets the outer cone. Facing is left to each point: a light that
// may reach is not sure to.
bool lightMayReachSphere(const Light& light, Vec3 centre, float radius);

// The lights with those that cannot reach the sphere turned off: the lights
// an object is drawn and explained with, so that no pixel pays for a light
// that gives it nothing.
LightSlots lightsThatMayReach(const LightSlots& lights, Vec3 centre, float radius);
