//  lighting_model.cpp
//  The fragment stage's lighting, step by step as the shader takes it: the
//  highlight's power by squaring, type 1's ambient of 1, the weights that
//  switch the terms on by type; for several lights, each light's share in
//  light number order, in stored colours or in linear light.
#include "scene/lighting_model.h"

#include <algorithm>
#include <cmath>

// clang-format off
const TermViewNote termViewNotes[userTermViewCount] = {
//   view                 name          what
    {TermView::All,       "all",        "the full colour, every term"},
    {TermView::Ambient,   "ambient",    "the ambient term alone"},
    {TermView::Diffuse,   "diffuse",    "the diffuse term alone"},
    {TermView::Specular,  "specular",   "the specular term alone"},
    {TermView::Normals,   "normals",    "the surface normal as a colour, n * 0.5 + 0.5"},
    {TermView::Lights,    "lights",     "how many lights reach each point"},
};

// One row per possible count, hence one more than the slots: index 3 is the colour for three
// lights. If lightSlotCount grows, rows not filled in here are zero and show as black.
const Vec3 lightCountColors[lightSlotCount + 1] = {
//   red    green  blue       lights
    {0.06f, 0.06f, 0.09f},  // 0
    {0.15f, 0.35f, 0.95f},  // 1
    {0.10f, 0.75f, 0.30f},  // 2
    {0.95f, 0.90f, 0.15f},  // 3
    {1.00f, 0.55f, 0.10f},  // 4
    {0.90f, 0.15f, 0.15f},  // 5
    {0.90f, 0.25f, 0.75f},  // 6
    {0.60f, 0.45f, 1.00f},  // 7
    {1.00f, 1.00f, 1.00f},  // 8
};
// clang-format on

const TermViewNote& noteForTermView(TermView view) {
    // The rows must stand in the order of the TermView values, since the view's number is the
    // index. A number outside 0 to 5 takes the nearest row, so 9 gives the lights row and the
    // reference stays valid.
    return termViewNotes[std::clamp(static_cast<int>(view), 0, userTermViewCount - 1)];
}

TermView nextTermView(TermView view) {
    // Lights is 5, and (5 + 1) % 6 is 0, which is All.
    return static_cast<TermView>((static_cast<int>(view) + 1) % userTermViewCount);
}

// highlightOf asks this to choose its formula. Only 5 says yes, so types 6 and 7 have a highlight
// again, but Phong's.
bool usesHalfVector(int renderingType) {
    return renderingType == 5;
}

namespace {

Vec3 timesEach(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// The root is taken in double and rounded to float once, the same way falloffFactor takes its
// distance.
float squareRoot(float value) {
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}

// What the eye's offset gives every light at a point.
struct EyeOffset {
    Vec3 toEye;  // eye - p, unnormalised
    float distanceSquared;
    float distance;
    float normalDotEye;
};

// Nothing here depends on a light, so lightPointByLights works it out once, ahead of its loop. The
// eye must not sit at the point itself: the callers divide by the distance.
EyeOffset eyeOffsetAt(Vec3 position, Vec3 normal, Vec3 eye) {
    const Vec3 toEye = eye - position;
    const float distanceSquared = dot(toEye, toEye);
    return {.toEye = toEye,
            .distanceSquared = distanceSquared,
            .distance = squareRoot(distanceSquared),
            .normalDotEye = dot(normal, toEye)};
}

struct Highlight {
    float facing;  // n.l
    // Kept with its sign, before the clamp at 0, so that a caller dividing it by the root of
    // bottom can report a negative cosine even where the highlight is 0.
    float cosineTop;
    float bottom;
    float highlight;
};

// Over the offset to the eye, left unnormalised, each cosine is
// top / sqrt(bottom), and its power (top^2 / bottom)^(s / 2).
Highlight highlightOf(Vec3 n, Vec3 toLight, const EyeOffset& eye, const LightingParams& lighting) {
    // Phong: r.v is (2 (n.l)(n.v) - l.v) / |v| with v unnormalised, so the squared bottom is
    // |v|^2. Blinn-Phong: the half vector is l + v/|v|, whose squared length is 2 + 2 l.v/|v|;
    // multiplying top and bottom by |v| gives n.l |v| + n.v over the root of 2 |v| (|v| + l.v).
    // Both need n and toLight to be unit vectors.
    const float facing = dot(n, toLight);
    const float lightDotEye = dot(toLight, eye.toEye);
    const bool blinnPhong = usesHalfVector(lighting.renderingType);
    const float cosineTop =
        blinnPhong ? facing * eye.distance + eye.normalDotEye : 2.0f * facing * eye.normalDotEye - lightDotEye;
    // The clamp has to come before the squaring: a cosine of -0.5 would otherwise square to 0.25
    // and light up the wrong side.
    const float top = std::max(cosineTop, 0.0f);
    const float bottom = blinnPhong ? 2.0f * eye.distance * (eye.distance + lightDotEye) : eye.distanceSquared;
    // The shininess is a power of two: up to seven squarings of the squared
    // cosine, each while the shininess calls for it.
    float highlight = top * top / bottom;
    // With shininess 32 the tests against 4, 8, 16 and 32 pass, so the squared cosine is squared
    // four times: powers 4, 8, 16, 32. A value between powers takes the lower one (20 acts as 16),
    // below 4 the power stays 2, and above 256 it stays 256.
    for (int doubling = 2; doubling <= 8; ++doubling) {
        highlight = lighting.specularShinyness >= static_cast<float>(1 << doubling) ? highlight * highlight : highlight;
    }
    // A light behind the surface can still give a positive cosine, so the highlight is cut by n.l.
    // At exactly 0 it is kept.
    highlight = facing < 0.0f ? 0.0f : highlight;
    return {.facing = facing, .cosineTop = cosineTop, .bottom = bottom, .highlight = highlight};
}

// For type 1 both the ambient colour and its intensity are ignored. As the two weights below are 0
// there as well, the sum comes out as the surface colour itself.
Vec3 ambientLightOf(int renderingType, Vec3 ambientColor, float ambientIntensity) {
    return renderingType == 1 ? Vec3{1.0f, 1.0f, 1.0f} : ambientColor * ambientIntensity;
}

// A weight of 0 drops the term from the sum without a branch in the callers; n.l and the highlight
// are still computed and reported. Type 2 is thus ambient only, and type 3 adds diffuse.
float diffuseWeightOf(const LightingParams& lighting) {
    return lighting.renderingType >= 3 ? lighting.diffuseIntensity : 0.0f;
}

float specularWeightOf(const LightingParams& lighting) {
    return lighting.renderingType >= 4 ? lighting.specularIntensity : 0.0f;
}

}  // namespace

// Uses only the light's position and colour, with no falloff or cone. The products are grouped as
// in lightPointByLights (weight by cosine, then the light's colour, then the surface's);
// regrouping them in one function alone would make the two differ in their last bits.
LightingTerms lightSurfacePoint(const SurfacePoint& point, const LightingParams& lighting, const LightSettings& light,
                                Vec3 eye) {
    const Vec3 n = point.normal;
    const Vec3 toLight = normalize(light.position - point.position);
    const EyeOffset eyeOffset = eyeOffsetAt(point.position, n, eye);
    const Highlight h = highlightOf(n, toLight, eyeOffset, lighting);

    const Vec3 ambient =
        timesEach(ambientLightOf(lighting.renderingType, light.color, lighting.ambientIntensity), point.color);
    const Vec3 diffuse = timesEach(light.color * (diffuseWeightOf(lighting) * std::max(h.facing, 0.0f)), point.color);
    const Vec3 specular = light.color * (specularWeightOf(lighting) * h.highlight);
    const Vec3 sum = ambient + diffuse + specular;

    // Only the returned vectors need the eye direction at unit length; the highlight above has
    // already been worked out from the unnormalised offset.
    const Vec3 v = eyeOffset.toEye * (1.0f / eyeOffset.distance);
    return {
        .normal = n,
        .toLight = toLight,
        .toEye = v,
        .reflected = n * (2.0f * h.facing) - toLight,
        .halfway = normalize(toLight + v),
        .normalDotLight = h.facing,
        .highlightCosine = h.cosineTop / squareRoot(h.bottom),
        .highlight = h.highlight,
        .ambient = ambient,
        .diffuse = diffuse,
        .specular = specular,
        .sum = sum,
        .color = clampColor(sum),
    };
}

// Takes the eye's offset and the weights once, adds up each lit slot's diffuse and specular light,
// then applies the surface colour and the ambient term after the loop.
PointLighting lightPointByLights(const SurfacePoint& point, const LightingParams& lighting, const LightSlots& lights,
                                 Vec3 ambientColor, Vec3 eye, ColorSpace space) {
    const bool linear = space == ColorSpace::Linear;
    // Decoding comes before any multiplying or adding, so that every product and sum below is in
    // one space.
    const Vec3 surfaceColor = linear ? decodeSrgb(point.color) : point.color;
    const Vec3 n = point.normal;
    const EyeOffset eyeOffset = eyeOffsetAt(point.position, n, eye);
    const Vec3 v = eyeOffset.toEye * (1.0f / eyeOffset.distance);
    const float diffuseWeight = diffuseWeightOf(lighting);
    const float specularWeight = specularWeightOf(lighting);

    // Zeroing matters: the sums start from 0, and a slot skipped in the loop keeps on false and
    // all its numbers 0, which termsOfLights relies on.
    PointLighting lit{};
    lit.space = space;
    lit.normal = n;
    lit.toEye = v;
    for (int index = 0; index < lightSlotCount; ++index) {
        const Light& light = lights[static_cast<std::size_t>(index)];
        if (!light.on) {
            continue;
        }
        const LightValues values = lightValues(light);
        // The decoded colour feeds the arithmetic only; the record below keeps the stored one.
        const Vec3 lightColor = linear ? decodeSrgb(values.color) : values.color;
        const Vec3 toLight = directionToLight(values, point.position);
        const Highlight h = highlightOf(n, toLight, eyeOffset, lighting);
        const float falloff = falloffFactor(values, point.position);
        const float spot = spotFactor(values, toLight);
        // Falloff and spot join the scalar before it meets the colour. Where both are exactly 1
        // the scalar is unchanged, which keeps the match with lightSurfacePoint.
        const Vec3 diffuseLight = lightColor * (diffuseWeight * std::max(h.facing, 0.0f) * falloff * spot);
        const Vec3 specular = lightColor * (specularWeight * h.highlight * falloff * spot);
        // The reaches flag is information, not a gate: a light whose falloff is under
        // faintestFalloff reports false, yet its small share is still added to the sums.
        lit.lights[static_cast<std::size_t>(index)] = {
            .on = true,
            .kind = values.kind,
            .fades = values.fades,
            .color = values.color,
            .toLight = toLight,
            .reflected = n * (2.0f * h.facing) - toLight,
            .halfway = normalize(toLight + v),
            .normalDotLight = h.facing,
            .highlightCosine = h.cosineTop / squareRoot(h.bottom),
            .highlight = h.highlight,
            .falloff = falloff,
            .spot = spot,
            .reaches = lightReaches(light, point.position, n),
            .diffuse = timesEach(diffuseLight, surfaceColor),
            .specular = specular,
        };
        lit.diffuseLight = lit.diffuseLight + diffuseLight;
        lit.specular = lit.specular + specular;
    }
    // Added once, outside the loop, so it doesn't grow with the number of lights and is what
    // remains when all are off. The colour is decoded in linear light, the intensity is not.
    const Vec3 ambientLight = ambientLightOf(lighting.renderingType, linear ? decodeSrgb(ambientColor) : ambientColor,
                                             lighting.ambientIntensity);
    lit.ambient = timesEach(ambientLight, surfaceColor);
    lit.diffuse = timesEach(lit.diffuseLight, surfaceColor);
    lit.sum = lit.ambient + lit.diffuse + lit.specular;
    lit.color = clampColor(lit.sum);
    // Starts again from the unclamped sum, since shownColor does its own clamping.
    lit.shown = shownColor(lit.sum, space);
    return lit;
}

// The first light on is taken, then replaced at most once, by the first that reaches the point.
// With light 2 on but not reaching and 3 and 5 reaching, 2 is taken, 3 replaces it, and 5 is
// passed over.
LightingTerms termsOfLights(const PointLighting& lit) {
    const LightTerms* shown = nullptr;
    for (const LightTerms& light : lit.lights) {
        if (light.on && (shown == nullptr || (light.reaches && !shown->reaches))) {
            shown = &light;
        }
    }
    const LightTerms none{};
    const LightTerms& first = shown != nullptr ? *shown : none;
    return {
        .normal = lit.normal,
        .toLight = first.toLight,
        .toEye = lit.toEye,
        .reflected = first.reflected,
        .halfway = first.halfway,
        .normalDotLight = first.normalDotLight,
        .highlightCosine = first.highlightCosine,
        .highlight = first.highlight,
        .ambient = lit.ambient,
        .diffuse = lit.diffuse,
        .specular = lit.specular,
        .sum = lit.sum,
        .color = lit.color,
    };
}

// An empty result tells the caller that the stored colours' terms are the whole story, so no
// second set is computed.
std::optional<PointLighting> linearLightingOf(const SurfacePoint& point, const SceneSettings& settings,
                                              const LightSlots& lights, Vec3 eye) {
    if (settings.colorSpace != ColorSpace::Linear) {
        return std::nullopt;
    }
    return lightPointByLights(point, settings.lighting, lights,
                              ambientLightColor(settings.lights, settings.ambientColor), eye, ColorSpace::Linear);
}

// Clamping first means the encoding gets channels from 0 to 1 only: a sum of 1.4 is encoded as 1.
Vec3 shownColor(Vec3 color, ColorSpace space) {
    const Vec3 clamped = clampColor(color);
    return space == ColorSpace::Linear ? encodeSrgb(clamped) : clamped;
}

// Single-term views such as diffuse still count as lit colours and are encoded.
bool encodesForScreen(const SceneSettings& settings) {
    return settings.colorSpace == ColorSpace::Linear && settings.lighting.renderingType != 1 &&
           settings.shownTerm != TermView::Normals && settings.shownTerm != TermView::Lights;
}

Vec3 clampColor(Vec3 color) {
    return {std::clamp(color.x, 0.0f, 1.0f), std::clamp(color.y, 0.0f, 1.0f), std::clamp(color.z, 0.0f, 1.0f)};
}

// A channel of 0.5 gives 127.5, which lround takes away from zero to 128. The clamp keeps the
// result within 0 to 255.
ColorBytes colorBytes(Vec3 color) {
    const Vec3 c = clampColor(color);
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    return {byte(c.x), byte(c.y), byte(c.z)};
}
