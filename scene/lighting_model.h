//  lighting_model.h
//  The lighting of one surface point in plain C++, in the fragment stage's own
//  arithmetic: each term apart, their sum, the clamped colour, and the vectors
//  and cosines behind them. The probe shows these numbers beside the pixel the
//  GL drew; a GL test holds the two together. No OpenGL here.
#pragma once

#include "scene/math.h"
#include "scene/scene.h"

// The views a user picks from, in the order the view key steps through them.
constexpr int userTermViewCount = 5;

struct TermViewNote {
    TermView view;
    const char* name;  // as --show and the panel name it
    const char* what;  // what the view shows, a few words
};

// All to Normals at index 0 to 4.
extern const TermViewNote termViewNotes[userTermViewCount];

const TermViewNote& noteForTermView(TermView view);

// The next view a user picks, Normals going round to All.
TermView nextTermView(TermView view);

// A point of a surface as the fragment stage receives it.
struct SurfacePoint {
    Vec3 position;  // in the world
    Vec3 normal;    // unit, turned to the side the eye sees, as the vertex stage turns it
    Vec3 color;     // C: the vertex colour (type 1), the object's (2 to 5), the images' (6 and 7)
};

struct LightingTerms {
    // The unit vectors at the point: the normal, towards the light, towards
    // the eye, the light mirrored about the normal, halfway between l and v.
    Vec3 normal;
    Vec3 toLight;
    Vec3 toEye;
    Vec3 reflected;
    Vec3 halfway;
    float normalDotLight;   // n.l
    float highlightCosine;  // r.v (Phong) or n.h (Blinn-Phong, type 5)
    float highlight;        // max of that cosine and 0, raised to the shininess; 0 where n.l < 0
    Vec3 ambient;           // ka La C (type 1: C itself)
    Vec3 diffuse;           // kd max(n.l, 0) L C, from type 3 on
    Vec3 specular;          // ks highlight L, from type 4 on
    Vec3 sum;               // ambient + diffuse + specular, unclamped
    Vec3 color;             // the sum clamped to [0, 1], as the pixel gets it
};

// The light is also the ambient light's colour, as the frame sends it.
LightingTerms lightSurfacePoint(const SurfacePoint& point, const LightingParams& lighting, const LightSettings& light,
                                Vec3 eye);

// Whether a rendering type's highlight is Blinn-Phong's (n.h) rather than Phong's (r.v).
bool usesHalfVector(int renderingType);

// Each channel clamped to [0, 1].
Vec3 clampColor(Vec3 color);
// Each channel as an 8-bit value, 0 to 255, rounded to the nearest as the GL
// stores a colour; clamped first.
struct ColorBytes {
    int red;
    int green;
    int blue;
};
ColorBytes colorBytes(Vec3 color);
