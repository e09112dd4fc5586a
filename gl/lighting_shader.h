//  lighting_shader.h
//  The shader pair and its builds: the pair as its files have it, built at
//  start-up, and a build with each set of its optional sections defined, made
//  the first time a frame needs it; the uniforms only those sections declare,
//  set only when they change. No window library here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "gl/gl.h"
#include "gl/shader_program.h"
#include "scene/scene.h"

// The pair's optional sections, one bit each in a set of sections:
// SURFACE_LIGHTING for what the pair as it is does not draw (a smooth
// surface, or any mesh lit per vertex), TERM_VIEWS for one term alone or the
// normals, ENCODE_SRGB for linear light where the framebuffer cannot encode
// it: the fragment stage encodes the lit colour for the screen. The pair as
// it is draws the squares and cubes lit per pixel in full colour, as the
// program starts, and pays for none of them.
inline constexpr unsigned surfaceLightingSection = 1;
inline constexpr unsigned termViewsSection = 2;
inline constexpr unsigned encodeSrgbSection = 4;
inline constexpr unsigned lightingSectionSets = 8;

// What a view asks of the pair beyond the uniforms every build declares;
// the build it is drawn with follows from it.
struct LightingOptions {
    bool smoothSurface;  // a round surface or a model, whose normals are its own at every vertex
    Shading shading;
    TermView shownTerm;
    bool fragmentStageEncodes;  // the objects' colours are linear light, and the framebuffer cannot encode them
};

// What the loader puts into both stages of the build with these sections:
// their macros and the lighting functions.
ShaderPrelude lightingPrelude(unsigned sections);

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

    // The build with these sections, 0 until it is made.
    GLuint builtProgram(unsigned sections) const;

private:
    // One build of the pair, by the set of sections it has.
    struct Build {
        GLuint programId = 0;
        OnChangeUniform smoothSurface{"smoothSurface"};  // SURFACE_LIGHTING
        OnChangeUniform vertexShading{"vertexShading"};  // SURFACE_LIGHTING
        OnChangeUniform shownTerm{"shownTerm"};          // TERM_VIEWS
    };

    std::string vertexPath;
    std::string fragmentPath;
    ShaderProgram asItIs;
    std::array<Build, lightingSectionSets> builds;
};
