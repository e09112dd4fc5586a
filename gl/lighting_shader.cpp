//  lighting_shader.cpp
//  The pair's builds by their sections, and their sections' uniforms.
#include "gl/lighting_shader.h"

#include "gl/texture.h"
// The lighting functions both stages of the pair call, built into the program
// from gl/shaders/lighting.glsl, so that a run data folder holding only the
// pair draws as the shipped one does.
#include "gl/shaders/lighting.glsl.h"

namespace {

// Each optional section's bit and the macro its build defines, in the order
// the macros are written.
struct LightingSection {
    unsigned bit;
    const char* define;
};

// clang-format off
constexpr LightingSection lightingSections[] = {
//   bit                     define
    {surfaceLightingSection, "SURFACE_LIGHTING"},
    {termViewsSection,       "TERM_VIEWS"},
    {encodeSrgbSection,      "ENCODE_SRGB"},
};
// clang-format on

// The sections a view needs.
unsigned sectionsFor(const LightingOptions& options) {
    const bool surfaceLighting = options.smoothSurface || options.shading == Shading::Vertex;
    const bool termViews = options.shownTerm != TermView::All;
    return (surfaceLighting ? surfaceLightingSection : 0u) | (termViews ? termViewsSection : 0u) |
           (options.fragmentStageEncodes ? encodeSrgbSection : 0u);
}

void setOnChange(GLuint programId, OnChangeUniform& uniform, int value) {
    if (value == uniform.value) {
        return;
    }
    if (!uniform.located) {
        uniform.location = glGetUniformLocation(programId, uniform.name);
        uniform.located = true;
    }
    glUniform1i(uniform.location, value);
    uniform.value = value;
}

}  // namespace

ShaderPrelude lightingPrelude(unsigned sections) {
    ShaderPrelude prelude{.defines = {}, .functions = lightingFunctionsGlsl};
    for (const LightingSection& section : lightingSections) {
        if ((sections & section.bit) != 0) {
            prelude.defines.push_back(section.define);
        }
    }
    return prelude;
}

LightingShader::LightingShader(const std::string& vertexPath, const std::string& fragmentPath)
    : vertexPath(vertexPath),
      fragmentPath(fragmentPath),
      asItIs(vertexPath.c_str(), fragmentPath.c_str(), lightingPrelude(0)) {
    builds[0].programId = asItIs.programId;
}

const ShaderProgram& LightingShader::pairAsItIs() const {
    return asItIs;
}

GLuint LightingShader::programFor(const LightingOptions& options) {
    const unsigned sections = sectionsFor(options);
    Build& build = builds[sections];
    if (build.programId == 0) {
        const ShaderProgram built(vertexPath.c_str(), fragmentPath.c_str(), lightingPrelude(sections));
        bindSamplerUnits(built);
        build.programId = built.programId;
    }
    return build.programId;
}

void LightingShader::setSectionUniforms(const LightingOptions& options) {
    const unsigned sections = sectionsFor(options);
    Build& build = builds[sections];
    if ((sections & surfaceLightingSection) != 0) {
        setOnChange(build.programId, build.smoothSurface, options.smoothSurface ? 1 : 0);
        setOnChange(build.programId, build.vertexShading, options.shading == Shading::Vertex ? 1 : 0);
    }
    if ((sections & termViewsSection) != 0) {
        setOnChange(build.programId, build.shownTerm, static_cast<int>(options.shownTerm));
    }
}

GLuint LightingShader::builtProgram(unsigned sections) const {
    return builds[sections].programId;
}
