//  lighting_model.cpp
//  The fragment stage's lighting, step by step as the shader takes it: the
//  highlight's power by squaring, type 1's ambient of 1, the weights that
//  switch the terms on by type.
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
};
// clang-format on

const TermViewNote& noteForTermView(TermView view) {
    return termViewNotes[std::clamp(static_cast<int>(view), 0, userTermViewCount - 1)];
}

TermView nextTermView(TermView view) {
    return static_cast<TermView>((static_cast<int>(view) + 1) % userTermViewCount);
}

bool usesHalfVector(int renderingType) {
    return renderingType == 5;
}

namespace {

Vec3 timesEach(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

float squareRoot(float value) {
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}

}  // namespace

LightingTerms lightSurfacePoint(const SurfacePoint& point, const LightingParams& lighting, const LightSettings& light,
                                Vec3 eye) {
    const int type = lighting.renderingType;
    const Vec3 n = point.normal;
    const Vec3 toLight = normalize(light.position - point.position);
    const float facing = dot(n, toLight);

    // Over the offset to the eye, left unnormalised, each cosine is
    // top / sqrt(bottom), and its power (top^2 / bottom)^(s / 2).
    const Vec3 toEye = eye - point.position;
    const float eyeDistanceSquared = dot(toEye, toEye);
    const float eyeDistance = squareRoot(eyeDistanceSquared);
    const float normalDotEye = dot(n, toEye);
    const float lightDotEye = dot(toLight, toEye);
    const bool blinnPhong = usesHalfVector(type);
    const float cosineTop =
        blinnPhong ? facing * eyeDistance + normalDotEye : 2.0f * facing * normalDotEye - lightDotEye;
    const float top = std::max(cosineTop, 0.0f);
    const float bottom = blinnPhong ? 2.0f * eyeDistance * (eyeDistance + lightDotEye) : eyeDistanceSquared;
    // The shininess is a power of two: up to seven squarings of the squared
    // cosine, each while the shininess calls for it.
    float highlight = top * top / bottom;
    for (int doubling = 2; doubling <= 8; ++doubling) {
        highlight = lighting.specularShinyness >= static_cast<float>(1 << doubling) ? highlight * highlight : highlight;
    }
    highlight = facing < 0.0f ? 0.0f : highlight;

    const Vec3 ambientLight = type == 1 ? Vec3{1.0f, 1.0f, 1.0f} : light.color * lighting.ambientIntensity;
    const float diffuseWeight = type >= 3 ? lighting.diffuseIntensity : 0.0f;
    const float specularWeight = type >= 4 ? lighting.specularIntensity : 0.0f;
    const Vec3 ambient = timesEach(ambientLight, point.color);
    const Vec3 diffuse = timesEach(light.color * (diffuseWeight * std::max(facing, 0.0f)), point.color);
    const Vec3 specular = light.color * (specularWeight * highlight);
    const Vec3 sum = ambient + diffuse + specular;

    const Vec3 v = toEye * (1.0f / eyeDistance);
    return {
        .normal = n,
        .toLight = toLight,
        .toEye = v,
        .reflected = n * (2.0f * facing) - toLight,
        .halfway = normalize(toLight + v),
        .normalDotLight = facing,
        .highlightCosine = cosineTop / squareRoot(bottom),
        .highlight = highlight,
        .ambient = ambient,
        .diffuse = diffuse,
        .specular = specular,
        .sum = sum,
        .color = clampColor(sum),
    };
}

Vec3 clampColor(Vec3 color) {
    return {std::clamp(color.x, 0.0f, 1.0f), std::clamp(color.y, 0.0f, 1.0f), std::clamp(color.z, 0.0f, 1.0f)};
}

ColorBytes colorBytes(Vec3 color) {
    const Vec3 c = clampColor(color);
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    return {byte(c.x), byte(c.y), byte(c.z)};
}
