//  vertex_lighting.h
//  Per-vertex (Gouraud) shading as the shaders draw it: the vertex stage
//  lights each corner of a triangle, the GL blends what the corners got
//  across the triangle, and the fragment stage lays the pixel's own surface
//  colour on the blend. Plain C++; the probe explains a per-vertex pixel
//  with it. No OpenGL here.
#pragma once

#include <array>

#include "scene/color_space.h"
#include "scene/lighting_model.h"
#include "scene/lights.h"
#include "scene/math.h"
#include "scene/scene.h"

// The weights of a point for the corners of a triangle: its barycentric
// coordinates in the world-space triangle (the point taken into the
// triangle's plane), which are the GL's perspective-correct interpolation
// weights for that pixel. They add up to 1; each is between 0 and 1 inside
// the triangle.
std::array<float, 3> triangleWeights(const std::array<Vec3, 3>& corners, Vec3 point);

// A corner as the vertex stage has it, in the world.
struct TriangleCorner {
    Vec3 position;
    Vec3 normal;  // unit; a flat face's turned to the eye, a smooth surface's as it is
};

// A pixel shaded per vertex. The vertex stage hands on, per corner, the
// diffuse light and the specular light the lights give it (PointLighting's
// diffuseLight and specular, in the colour space's values); the fragment
// stage takes their blend,
//   diffuseLight = w0 diffuseLight_0 + w1 diffuseLight_1 + w2 diffuseLight_2 (and so the specular),
// and finishes as per pixel: ambient (its own C), diffuse = diffuseLight C,
// specular, their sum, clamped and (linear light) encoded.
struct BlendedLighting {
    ColorSpace space;
    // Each corner lit as the vertex stage lights it, its terms taken with
    // the pixel's surface colour: what the pixel would show at that corner.
    std::array<PointLighting, 3> corners;
    std::array<float, 3> weights;
    Vec3 ambient;
    Vec3 diffuseLight;  // the corners' diffuse light, blended
    Vec3 diffuse;
    Vec3 specular;  // the corners' specular terms, blended
    Vec3 sum;
    Vec3 color;  // clamped
    Vec3 shown;  // as the screen shows it
};

// The pixel shows the surface point at pixelPosition, of colour pixelColor
// (C as stored, as lightPointByLights takes it), on the triangle of these
// corners.
BlendedLighting blendCornerLighting(const std::array<TriangleCorner, 3>& corners, Vec3 pixelPosition, Vec3 pixelColor,
                                    const LightingParams& lighting, const LightSlots& lights, Vec3 ambientColor,
                                    Vec3 eye, ColorSpace space);
