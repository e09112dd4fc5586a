//  lighting_shader.h
//  The shader pair and its builds: the pair as its files have it, built at
//  start-up, and a build with each set of its optional sections defined, made
//  the first time a frame needs it; the uniforms only those sections declare,
//  set only when they change. No window library here.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "gl/gl.h"
#include "gl/shader_program.h"
#include "scene/lights.h"
#include "scene/scene.h"

// The pair's optional sections, one bit each in a set of sections:
// SURFACE_LIGHTING for what the pair as it is does not draw (a smooth
// surface, or any mesh lit per vertex), TERM_VIEWS for one term alone, the
// normals or the count of lights, ENCODE_SRGB for linear light where the
// framebuffer cannot encode it: the fragment stage encodes the lit colour
// for the screen, SEVERAL_LIGHTS for any lights but the one point light
// without falloff, DECODE_LAMP for the lamp alone where the framebuffer
// encodes: its colour as stored, decoded for the encoding to give it back.
// The pair as it is draws the squares and cubes lit per
// pixel in full colour by that one light, as the program starts, and pays
// for none of them.
inline constexpr unsigned surfaceLightingSection = 1;
inline constexpr unsigned termViewsSection = 2;
inline constexpr unsigned encodeSrgbSection = 4;
inline constexpr unsigned severalLightsSection = 8;
inline constexpr unsigned decodeLampSection = 16;
inline constexpr unsigned lightingSectionSets = 32;

// What a view asks of the pair beyond the uniforms every build declares;
// the build it is drawn with follows from it.
struct LightingOptions {
    bool smoothSurface;  // a round surface or a model, whose normals are its own at every vertex
    Shading shading;
    TermView shownTerm;
    bool fragmentStageEncodes;  // the objects' colours are linear light, and the framebuffer cannot encode them
    bool severalLights;         // lights other than the one point light without falloff
    // With severalLights, how many lights the build sums, how many of them
    // are spots (summed last) and how many directional lights (summed first):
    // as many of each kind as may reach any one object of the frame (see
    // shaderLightsOf). Each set of counts is a build of its own, its loops of
    // a fixed length, only its spots paying for a cone and its directional
    // lights for no distance or falloff: llvmpipe pays for a loop of a length
    // it does not know at every pixel, even one that runs no time, and for
    // both sides of a choice made on a uniform.
    int lightCount;
    int spotCount;
    // With severalLights, the shininess the build is made for (a power of two).
    float shininess;
    // With severalLights, whether the build's highlight is Blinn-Phong's
    // (type 5) rather than Phong's: a build takes one model, not both and a
    // choice between them at every pixel.
    bool halfVector;
    // With severalLights, whether the build takes the falloffs: some light
    // in its point or spot places fades, or the lights view counts the
    // lights, where the dark places must reach nowhere by their falloff.
    // Without, no pixel pays for a falloff of 1.
    bool lightsFade;
    bool decodesLamp = false;  // the lamp, drawn alone into a framebuffer that encodes
    int directionalCount = 0;  // with severalLights, of lightCount
};

// The lights as SEVERAL_LIGHTS takes them, in the first count places of
// each array: the directional lights first, then the point lights, then the
// spots, each in their numbers' order (see candleworkDirectionalShare,
// candleworkLightShare and candleworkSpotFactor in gl/shaders/lighting.glsl),
// and places left over dark.
struct ShaderLights {
    int count;
    int directionalCount;
    int spotCount;
    std::array<float, 4 * lightSlotCount> places;  // position and 1, or minus the direction and 0
    std::array<float, 3 * lightSlotCount> colors;
    std::array<float, 3 * lightSlotCount> falloffs;        // c, l, q
    std::array<float, 3 * lightSlotCount> spotDirections;  // unit
    // cos outer, 1 / (cos inner - cos outer); for a hard edge the float below cos outer and a vast span; (-2, 1)
    // without
    std::array<float, 2 * lightSlotCount> spotCones;
};

// How many places a build has for each kind of light.
struct LightPlaceCounts {
    int directional;
    int point;
    int spot;
};

// The lights that may reach an object (those on in reaching) in a build's
// places: the directional places first, then the point lights', then the
// spots', as many of each as may reach any one object of the frame; the
// places an object's lights leave are dark and reach nowhere, giving it
// nothing, so that no pixel pays for a light that cannot reach its object.
// The colours are decoded for linear light, as the frame's other colours.
ShaderLights shaderLightsOf(const LightSlots& reaching, LightPlaceCounts places, ColorSpace space);

// What the loader puts into both stages of the build with these sections:
// their macros and the lighting functions; with SEVERAL_LIGHTS, LIGHT_COUNT
// is the count of lights it sums, FIRST_POINT the first of them that is not
// directional (none is, unless told otherwise), FIRST_SPOT the first that is
// a spot (all of them are, unless told otherwise), SQUARINGS how often the
// highlight's squared cosine is squared for the shininess and HIGHLIGHT_TYPE
// the rendering type whose highlight it takes (5, Blinn-Phong's, with
// halfVector; else 4, Phong's), LIGHTS_FADE 1 when it takes the falloffs.
ShaderPrelude lightingPrelude(unsigned sections, int lightCount = lightSlotCount, int spotCount = lightSlotCount,
                              float shininess = 32.0f, int directionalCount = 0, bool halfVector = false,
                              bool lightsFade = true);

// A uniform that only some builds declare. Its location is looked up by name
// the first time it is set, and it is set again only when its value changes;
// GLSL starts every uniform at 0, the value it is taken to hold till then.
struct OnChangeUniform {
    const char* name;
    bool located = false;
    GLint location = -1;
    int value = 0;
};

class LightingShader {
public:
    // Builds the pair as its files have it, now; the other builds wait for
    // their first frame.
    LightingShader(const std::string& vertexPath, const std::string& fragmentPath);

    // The pair as its files have it: the build start-up makes and points at
    // the texture units.
    const ShaderProgram& pairAsItIs() const;

    // The program a view is drawn with; a build used for the first time is
    // made now, with its samplers pointed at their units.
    GLuint programFor(const LightingOptions& options);

    // Sets the uniforms of the view's sections that differ from what its
    // build last had. Its program must be current.
    void setSectionUniforms(const LightingOptions& options);

    // With SEVERAL_LIGHTS, the lights the next object is drawn with: those
    // that may reach it, in the build's places (shaderLightsOf); set when they
    // differ from the last ones set; without, nothing. Its program must be
    // current.
    void setObjectLights(const LightingOptions& options, const LightSlots& reaching, ColorSpace space);

    // The build with these sections (and with SEVERAL_LIGHTS, summing this
    // many lights, so many of them spots and so many directional), 0 until
    // it is made.
    GLuint builtProgram(unsigned sections, int lightCount = 0, int spotCount = 0, float shininess = 32.0f,
                        int directionalCount = 0, bool halfVector = false, bool lightsFade = true) const;

private:
    // SEVERAL_LIGHTS' uniforms, looked up by name the first time they are set.
    struct LightLocations {
        GLint places;
        GLint colors;
        GLint falloffs;
        GLint spotDirections;
        GLint spotCones;
    };

    // One build of the pair, by the set of sections it has.
    struct Build {
        GLuint programId = 0;
        OnChangeUniform smoothSurface{"smoothSurface"};  // SURFACE_LIGHTING
        OnChangeUniform vertexShading{"vertexShading"};  // SURFACE_LIGHTING
        OnChangeUniform shownTerm{"shownTerm"};          // TERM_VIEWS
        bool lightCountColorsSet = false;                // TERM_VIEWS, from the first frame of the lights view
        std::optional<LightLocations> lightLocations;    // SEVERAL_LIGHTS
        std::optional<ShaderLights> lightsSet;
    };

    std::string vertexPath;
    std::string fragmentPath;
    ShaderProgram asItIs;
    // By the set of sections, and with SEVERAL_LIGHTS by the counts of
    // lights of each kind, the squarings and the highlight's model (see buildKey), each made the first time it is asked
    // for.
    std::map<unsigned, Build> builds;
    Build& buildFor(const LightingOptions& options);
};
