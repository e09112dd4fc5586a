//  rendering_types.h
//  The seven rendering types, each a step of the lighting lesson: what each
//  is called and what it computes, in the shader's own terms. The panel, the
//  web page and the README show these lines.
#pragma once

constexpr int renderingTypeCount = 7;  // types 1 to 7

// ka, kd, ks are the ambient, diffuse and specular intensities, s the
// shininess, La the ambient light, L the light, C the object colour, T1 and
// T2 the two images; n, l, v, r and h the normal, the directions to the
// light and the eye, the light mirrored about n and the half vector.
struct RenderingTypeNote {
    const char* name;
    const char* formula;
};

// Type 1 to 7 at index 0 to 6.
extern const RenderingTypeNote renderingTypeNotes[renderingTypeCount];

// The note of a type; a number outside 1 to 7 gives the nearest type's.
const RenderingTypeNote& noteForRenderingType(int renderingType);
