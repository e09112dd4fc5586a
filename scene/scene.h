//  scene.h
//  What the scene is made of: its constant tables (where the ten objects
//  stand and spin, the light, the colours, the projection) and the settings
//  a frame is drawn with, chosen by the user at run time. Plain data: no
//  OpenGL and no window library here.
#pragma once

#include <optional>

#include "scene/color_space.h"
#include "scene/lights.h"
#include "scene/math.h"

// --- Constant tables ---------------------------------------------------------

constexpr unsigned int objectCount = 10;

// Object i stands at objectPositions[i] and spins about rotationAxes[i]; the
// axes are used as listed, not normalised.
extern const Vec3 objectPositions[objectCount];
extern const Vec3 rotationAxes[objectCount];

constexpr float spinRadiansPerSecond = 1.0f;
constexpr float phaseStepDegrees = 20.0f;  // how far each object leads the one before

// Object i's model matrix at time t seconds on the objects' clock: spun
// about its own axis through its local origin by t radians plus its phase,
// then moved to its place; `base` is the identity the frame prepares once.
Mat4 objectModel(const Mat4& base, unsigned int object, float t);

constexpr Vec3 lightPosition{1.15493691f, 0.95955354f, 1.95715129f};
constexpr Vec3 objectColor{0.969401896f, 0.498726815f, 0.310568005f};
constexpr Vec3 lightColor{0.991426766f, 0.956779301f, 0.95035845f};  // also the ambient light's colour

// The projection of the 800 x 600 window: its aspect to six decimals, and
// the near and far planes.
constexpr float windowAspect = 1.333333f;
constexpr float zNear = 0.1f;
constexpr float zFar = 100.0f;

// The projection's aspect ratio for a framebuffer: width / height, except
// that every 4:3 size keeps exactly the 800x600 window's 1.333333. A zero
// size (a minimised window) keeps the current aspect.
float aspectForFramebuffer(int width, int height, float current);

// What the window shows where nothing is drawn.
struct ClearColor {
    float red;
    float green;
    float blue;
    float alpha;
};

constexpr ClearColor clearColor{.red = 0.2f, .green = 0.3f, .blue = 0.3f, .alpha = 1.0f};

// Compare mode's divider between the two halves: pixels wide, and its colour.
constexpr int compareDividerWidth = 2;
constexpr Vec3 compareDividerColor{0.95f, 0.95f, 0.95f};

// --- Settings a frame is drawn with ------------------------------------------

// The lighting values sent to the shaders each frame, under the same names.
struct LightingParams {
    int renderingType;        // 1 to 7
    float ambientIntensity;   // 0.1 to 1
    float diffuseIntensity;   // 0.1 to 1
    float specularIntensity;  // 0.1 to 1
    float specularShinyness;  // 2 raised to an exponent of 1 to 8 once it has been tuned
};

// A light as the one-light model takes it: where it is and its colour,
// which is also the ambient light's.
struct LightSettings {
    Vec3 position;
    Vec3 color;
};

// Every object fits in the sphere of this radius about its place: the
// cube's half diagonal (the squares, the round surfaces and a model, fitted
// to the cube, lie within it).
constexpr float objectBoundingRadius = 0.8660254f;

// What the fragment stage shows of each object pixel, as its uniform
// shownTerm numbers them: the full colour (the GLSL default, 0), one term
// alone (clamped on its own), the normal as a colour (n * 0.5 + 0.5), or the
// surface colour C before any light, which only the probe asks for, to read
// back the colour the GL sampled from the images.
// The lights view (5) colours each pixel by how many lights reach it.
enum class TermView { All = 0, Ambient = 1, Diffuse = 2, Specular = 3, Normals = 4, Lights = 5, SurfaceColor = 6 };

// A mesh drawn in place of the quads or the cubes: a round surface, or the
// model read from a file.
enum class SurfaceChoice { QuadsOrCubes, Sphere, Torus, Model };

// Where the light is computed: at every pixel, or at the vertices and
// interpolated between them (Gouraud shading).
enum class Shading { Pixel, Vertex };

struct SceneSettings {
    bool wireframeKeyHeld;  // outlines instead of filled polygons
    int cubeMeshSelected;   // 0 quads, 1 cubes, while no surface is chosen
    SurfaceChoice surface;
    int surfaceDetail;  // the segments around the sphere and the torus (scene/shapes.h)
    Shading shading;
    LightingParams lighting;
    LightSlots lights;                 // light N at index N - 1; light 1 is the light the program has always had
    std::optional<Vec3> ambientColor;  // La; without it light 1's colour
    bool lightGuidesShown;             // the other lights' markers, the arrows, cones and ranges (G)
    TermView shownTerm;                // all of the lighting, one term, the normals or the lights
    ColorSpace colorSpace;  // the colours lit as stored, or decoded to linear light and encoded for the screen
};

// The names the command line, the panel and the page use.
const char* surfaceName(SurfaceChoice surface);  // "quads or cubes", "sphere", "torus", "model"
const char* shadingName(Shading shading);        // "pixel", "vertex"

// Seconds since start; read afresh for every object, so the spin follows
// time alone, whatever the frame rate.
using Clock = double (*)();
