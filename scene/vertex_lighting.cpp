//  vertex_lighting.cpp
//  The corners lit by the per-pixel model at the corners, blended by the
//  pixel's weights.
#include "scene/vertex_lighting.h"

#include <cstddef>

// Writes the point's offset from corner 0 as w1 e1 + w2 e2 and solves for both weights from its
// dot products with the two edges. A part of the offset along the triangle's normal is
// perpendicular to both edges and drops out, so the point needn't lie exactly in the plane. The
// weights come back in the order of the corners.
std::array<float, 3> triangleWeights(const std::array<Vec3, 3>& corners, Vec3 point) {
    // In double: a long thin triangle leaves the single-precision areas
    // with few digits.
    struct Offset {
        double x;
        double y;
        double z;
    };
    const auto offset = [](Vec3 to, Vec3 from) {
        // Widening one operand before the subtraction makes the difference itself double; widening
        // the result would keep the float rounding.
        return Offset{static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y,
                      static_cast<double>(to.z) - from.z};
    };
    const auto dotOf = [](Offset a, Offset b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const Offset e1 = offset(corners[1], corners[0]);
    const Offset e2 = offset(corners[2], corners[0]);
    const Offset p = offset(point, corners[0]);
    const double d11 = dotOf(e1, e1);
    const double d12 = dotOf(e1, e2);
    const double d22 = dotOf(e2, e2);
    const double dp1 = dotOf(p, e1);
    const double dp2 = dotOf(p, e2);
    // The squared length of e1 x e2, four times the triangle's squared area. It is the divisor
    // below, so the corners must not lie on one line.
    const double area = d11 * d22 - d12 * d12;
    // With corners (0,0,0), (2,0,0), (0,2,0) and point (0.5,1,3): w1 = 4/16 = 0.25, w2 = 8/16 =
    // 0.5, leaving 0.25 for corner 0.
    const double w1 = (d22 * dp1 - d12 * dp2) / area;
    const double w2 = (d11 * dp2 - d12 * dp1) / area;
    return {static_cast<float>(1.0 - w1 - w2), static_cast<float>(w1), static_cast<float>(w2)};
}

BlendedLighting blendCornerLighting(const std::array<TriangleCorner, 3>& corners, Vec3 pixelPosition, Vec3 pixelColor,
                                    const LightingParams& lighting, const LightSlots& lights, Vec3 ambientColor,
                                    Vec3 eye, ColorSpace space) {
    // Zeroed, because the loop adds to diffuseLight and specular.
    BlendedLighting blend{};
    blend.space = space;
    blend.weights = triangleWeights({corners[0].position, corners[1].position, corners[2].position}, pixelPosition);
    for (std::size_t k = 0; k < 3; ++k) {
        const SurfacePoint corner{.position = corners[k].position, .normal = corners[k].normal, .color = pixelColor};
        blend.corners[k] = lightPointByLights(corner, lighting, lights, ambientColor, eye, space);
        // Blended before C is applied, so the surface colour multiplies the result once, at the
        // pixel.
        blend.diffuseLight = blend.diffuseLight + blend.corners[k].diffuseLight * blend.weights[k];
        blend.specular = blend.specular + blend.corners[k].specular * blend.weights[k];
    }
    // The ambient term and C are the pixel's own, the same at every corner.
    const Vec3 surfaceColor = space == ColorSpace::Linear ? decodeSrgb(pixelColor) : pixelColor;
    blend.ambient = blend.corners[0].ambient;
    blend.diffuse = {blend.diffuseLight.x * surfaceColor.x, blend.diffuseLight.y * surfaceColor.y,
                     blend.diffuseLight.z * surfaceColor.z};
    blend.sum = blend.ambient + blend.diffuse + blend.specular;
    // The sum stays unclamped; color and shown are each derived from it.
    blend.color = clampColor(blend.sum);
    blend.shown = shownColor(blend.sum, space);
    return blend;
}
