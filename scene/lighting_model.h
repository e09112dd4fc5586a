//  lighting_model.h
//  The lighting of one surface point in plain C++, in the fragment stage's own
//  arithmetic: each term apart, their sum, the clamped colour, and the vectors
//  and cosines behind them. The probe shows these numbers beside the pixel the
//  GL drew; a GL test holds the two together. No OpenGL here.
#pragma once

#include <array>
#include <optional>

#include "scene/color_space.h"
#include "scene/lights.h"
#include "scene/math.h"
#include "scene/scene.h"

// The views a user picks from, in the order the view key steps through them.
constexpr int userTermViewCount = 6;

struct TermViewNote {
    TermView view;
    const char* name;  // as --show and the panel name it
    const char* what;  // what the view shows, a few words
};

// All to Lights at index 0 to 5.
extern const TermViewNote termViewNotes[userTermViewCount];

// The lights view's colour for each count of lights reaching a pixel, 0 to
// 8: dark where none reaches, then blue, green, yellow, orange, red and on.
extern const Vec3 lightCountColors[lightSlotCount + 1];

const TermViewNote& noteForTermView(TermView view);

// The next view a user picks, Lights going round to All.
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

// --- Several lights ------------------------------------------------------------
//
// The lighting of a point by the lights that are on, in the colour space
// given. A shader mirrors it in this order, per pixel (per-vertex shading:
// see vertex_lighting.h), but for the pair adding up the directional lights
// first and the spots last, and taking kd and ks once after the sums, which
// moves the sums by their last bits:
//
//   C, L_i and La: in linear light, decodeSrgb of the stored values
//   v = viewPos - p (left unnormalised), |v|^2, |v| = sqrt(|v|^2), n.v
//   for each light i that is on, in number order:
//     l      = directionToLight(light i, p)   (point, spot: normalize(position - p); directional: -direction)
//     n.l, l.v
//     top    = max(Blinn-Phong ? n.l |v| + n.v : 2 (n.l)(n.v) - l.v, 0)
//     bottom = Blinn-Phong ? 2 |v| (|v| + l.v) : |v|^2
//     h      = top * top / bottom, squared once for each of 4, 8, ... 256 that s reaches; 0 where n.l < 0
//     fade   = falloffFactor(light i, p), exactly 1 without falloff
//     spot   = spotFactor(light i, l), exactly 1 but for a spot
//     diffuseLight  += (kd * max(n.l, 0) * fade * spot) * L_i
//     specularLight += (ks * h * fade * spot) * L_i
//   ambient  = (type 1 ? 1 : ka * La) * C
//   diffuse  = diffuseLight * C
//   specular = specularLight
//   sum      = ambient + diffuse + specular, clamped, then (linear light) encoded
//
// with kd 0 below type 3 and ks 0 below type 4, as today. With light 1 alone
// and no falloff every number is lightSurfacePoint's, bit for bit.

// One light's share of the lighting at a point.
struct LightTerms {
    bool on;
    LightKind kind;
    bool fades;             // a point light or a spot with falloff
    Vec3 color;             // L as stored, for the probe's arrow
    Vec3 toLight;           // l
    Vec3 reflected;         // r
    Vec3 halfway;           // h
    float normalDotLight;   // n.l
    float highlightCosine;  // r.v or n.h
    float highlight;        // that cosine raised to the shininess; 0 where n.l < 0
    float falloff;          // 1 without falloff
    float spot;             // 1 but for a spot
    bool reaches;           // see lightReaches
    Vec3 diffuse;           // (kd max(n.l, 0) falloff spot L) C
    Vec3 specular;          // ks highlight falloff spot L
};

struct PointLighting {
    ColorSpace space;  // the space of every value below but shown
    Vec3 normal;
    Vec3 toEye;
    Vec3 ambient;                                   // ka La C (type 1: C itself)
    std::array<LightTerms, lightSlotCount> lights;  // light N at index N - 1; off: all 0
    Vec3 diffuseLight;                              // the lights' diffuse light, before it takes C
    Vec3 diffuse;                                   // diffuseLight C: within rounding, the lights' diffuse terms added
    Vec3 specular;                                  // the lights' specular terms added
    Vec3 sum;                                       // ambient + diffuse + specular, unclamped
    Vec3 color;                                     // the sum clamped to [0, 1]
    Vec3 shown;                                     // the screen's colour: color, or in linear light its sRGB encoding
};

// The point's colour C, the lights' colours and the ambient colour La are
// given as stored; a point of types 6 and 7 takes the colour the images give
// it as they are shown (which in linear light is the encoding of the mix of
// the decoded images).
PointLighting lightPointByLights(const SurfacePoint& point, const LightingParams& lighting, const LightSlots& lights,
                                 Vec3 ambientColor, Vec3 eye, ColorSpace space);

// The lights' terms as the one light's record: the ambient term and the
// sums, with the vectors and cosines of the first light that reaches the
// point (or, where none does, of the first that is on, or light 1's l of 0).
LightingTerms termsOfLights(const PointLighting& lit);

// A point lit by the lights in the settings' colour space, when that is
// linear light: what the probe reads there beside the stored colours'
// terms. Nothing for stored colours. lights: those that may reach the
// point's object.
std::optional<PointLighting> linearLightingOf(const SurfacePoint& point, const SceneSettings& settings,
                                              const LightSlots& lights, Vec3 eye);

// The colour the screen shows for a lit colour: clamped, and in linear light
// then encoded, as an sRGB framebuffer stores it.
Vec3 shownColor(Vec3 color, ColorSpace space);

// Whether the objects' pixels in these settings are linear light to be
// encoded for the screen. Type 1's unlit vertex colours and the normals
// view are not: decoded and encoded again they would come back as they are,
// so they are drawn as stored; nor is the lights view, whose colours are a
// legend's.
bool encodesForScreen(const SceneSettings& settings);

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
