//  lighting_shader.cpp
//  The pair's builds by their sections, and their sections' uniforms.
#include "gl/lighting_shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gl/texture.h"
#include "scene/lighting_model.h"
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
    {severalLightsSection,   "SEVERAL_LIGHTS"},
    {decodeLampSection,      "DECODE_LAMP"},
};
// clang-format on

// The sections a view needs.
unsigned sectionsFor(const LightingOptions& options) {
    const bool surfaceLighting = options.smoothSurface || options.shading == Shading::Vertex;
    const bool termViews = options.shownTerm != TermView::All;
    return (surfaceLighting ? surfaceLightingSection : 0u) | (termViews ? termViewsSection : 0u) |
           (options.fragmentStageEncodes ? encodeSrgbSection : 0u) |
           (options.severalLights ? severalLightsSection : 0u) | (options.decodesLamp ? decodeLampSection : 0u);
}

constexpr float hardEdgeSpan = 1.0e30f;

// A light without a cone: smoothstep(-2, -1, cos theta) is 1 at every angle.
constexpr float noConeOuter = -2.0f;
constexpr float noConeSpan = 1.0f;

// LIGHT_COUNT's and FIRST_SPOT's defines for each count a build takes.
constexpr const char* lightCountDefines[lightSlotCount + 1] = {
    "LIGHT_COUNT 0", "LIGHT_COUNT 1", "LIGHT_COUNT 2", "LIGHT_COUNT 3", "LIGHT_COUNT 4",
    "LIGHT_COUNT 5", "LIGHT_COUNT 6", "LIGHT_COUNT 7", "LIGHT_COUNT 8",
};
constexpr const char* firstPointDefines[lightSlotCount + 1] = {
    "FIRST_POINT 0", "FIRST_POINT 1", "FIRST_POINT 2", "FIRST_POINT 3", "FIRST_POINT 4",
    "FIRST_POINT 5", "FIRST_POINT 6", "FIRST_POINT 7", "FIRST_POINT 8",
};
constexpr const char* firstSpotDefines[lightSlotCount + 1] = {
    "FIRST_SPOT 0", "FIRST_SPOT 1", "FIRST_SPOT 2", "FIRST_SPOT 3", "FIRST_SPOT 4",
    "FIRST_SPOT 5", "FIRST_SPOT 6", "FIRST_SPOT 7", "FIRST_SPOT 8",
};
constexpr int mostSquarings = 7;
constexpr const char* squaringsDefines[mostSquarings + 1] = {
    "SQUARINGS 0", "SQUARINGS 1", "SQUARINGS 2", "SQUARINGS 3",
    "SQUARINGS 4", "SQUARINGS 5", "SQUARINGS 6", "SQUARINGS 7",
};

// How often the highlight squares its squared cosine for a shininess: once
// for each of 4, 8, ... 256 that it reaches, as candleworkLightSeenFrom
// takes the shininess itself.
int squaringsFor(float shininess) {
    int squarings = 0;
    for (int doubling = 2; doubling <= 8; ++doubling) {
        squarings += shininess >= static_cast<float>(1 << doubling) ? 1 : 0;
    }
    return squarings;
}

// A build's place among the builds: its sections, and with SEVERAL_LIGHTS
// its counts of lights, spots and directional lights, its squarings, its
// highlight's model and whether it takes the falloffs.
unsigned buildKey(unsigned sections, int lightCount, int spotCount, float shininess, int directionalCount,
                  bool halfVector, bool lightsFade) {
    if ((sections & severalLightsSection) == 0) {
        return sections;
    }
    const int lights = std::clamp(lightCount, 0, lightSlotCount);
    const int spots = std::clamp(spotCount, 0, lights);
    const int directional = std::clamp(directionalCount, 0, lights - spots);
    return sections | static_cast<unsigned>(lights) << 5 | static_cast<unsigned>(spots) << 9 |
           static_cast<unsigned>(squaringsFor(shininess)) << 13 | static_cast<unsigned>(directional) << 16 |
           (halfVector ? 1u : 0u) << 20 | (lightsFade ? 1u : 0u) << 21;
}

void putTriple(std::array<float, 3 * lightSlotCount>& array, std::size_t at, Vec3 value) {
    array[3 * at] = value.x;
    array[3 * at + 1] = value.y;
    array[3 * at + 2] = value.z;
}

void packLight(ShaderLights& packed, const LightValues& values) {
    const auto at = static_cast<std::size_t>(packed.count++);
    const bool directional = values.kind == LightKind::Directional;
    const Vec3 place = directional ? values.direction * -1.0f : values.position;
    packed.places[4 * at] = place.x;
    packed.places[4 * at + 1] = place.y;
    packed.places[4 * at + 2] = place.z;
    packed.places[4 * at + 3] = directional ? 0.0f : 1.0f;
    putTriple(packed.colors, at, values.color);
    putTriple(packed.falloffs, at, {values.falloff.constant, values.falloff.linear, values.falloff.quadratic});
    putTriple(packed.spotDirections, at, values.direction);
    // 1 / (cos inner - cos outer), worked out here once; for a hard edge a
    // span that takes any angle inside the cone to 1 and outside to 0, from
    // the float just below cos outer, so that the edge itself is inside, as
    // the plain model's step(cos inner, cos theta) has it.
    const bool spot = values.kind == LightKind::Spot;
    const bool soft = values.cosInner > values.cosOuter;
    const float span = soft ? 1.0f / (values.cosInner - values.cosOuter) : hardEdgeSpan;
    const float start = soft ? values.cosOuter : std::nextafter(values.cosOuter, noConeOuter);
    packed.spotCones[2 * at] = spot ? start : noConeOuter;
    packed.spotCones[2 * at + 1] = spot ? span : noConeSpan;
}

// A point light's or a spot's place that no light of an object takes: from
// above and so faint that it reaches nowhere (its falloff, 1/512, is below
// the faintest that counts), and black, so that it gives every pixel
// nothing.
const LightValues darkPlace{
    .kind = LightKind::Point,
    .position = {0.0f, 1000.0f, 0.0f},
    .direction = {0.0f, -1.0f, 0.0f},
    .color = {0.0f, 0.0f, 0.0f},
    .fades = false,
    .falloff = {.constant = 512.0f, .linear = 0.0f, .quadratic = 0.0f},
    .cosInner = 1.0f,
    .cosOuter = 1.0f,
};

// A directional place that no light of an object takes: black, and along
// no direction, so that n.l is 0 and it reaches nowhere.
const LightValues darkDirectionalPlace{
    .kind = LightKind::Directional,
    .position = {0.0f, 0.0f, 0.0f},
    .direction = {0.0f, 0.0f, 0.0f},
    .color = {0.0f, 0.0f, 0.0f},
    .fades = false,
    .falloff = {.constant = 1.0f, .linear = 0.0f, .quadratic = 0.0f},
    .cosInner = 1.0f,
    .cosOuter = 1.0f,
};

bool sameLights(const ShaderLights& a, const ShaderLights& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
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

ShaderLights shaderLightsOf(const LightSlots& reaching, LightPlaceCounts places, ColorSpace space) {
    ShaderLights packed{};
    // The directional lights first, which pay for no distance, then the
    // point lights, then the spots, which alone pay for a cone.
    for (const LightKind kind : {LightKind::Directional, LightKind::Point, LightKind::Spot}) {
        const int kindPlaces = kind == LightKind::Directional ? places.directional
                               : kind == LightKind::Point     ? places.point
                                                              : places.spot;
        const int end = std::min(packed.count + std::max(kindPlaces, 0), lightSlotCount);
        for (const Light& light : reaching) {
            if (light.on && light.kind == kind && packed.count < end) {
                LightValues values = lightValues(light);
                values.color = lightingValue(values.color, space);
                packLight(packed, values);
            }
        }
        while (packed.count < end) {
            packLight(packed, kind == LightKind::Directional ? darkDirectionalPlace : darkPlace);
        }
        if (kind == LightKind::Directional) {
            packed.directionalCount = packed.count;
        }
    }
    packed.spotCount = packed.count - packed.directionalCount - std::max(places.point, 0);
    return packed;
}

ShaderPrelude lightingPrelude(unsigned sections, int lightCount, int spotCount, float shininess, int directionalCount,
                              bool halfVector, bool lightsFade) {
    ShaderPrelude prelude{.defines = {}, .functions = lightingFunctionsGlsl};
    for (const LightingSection& section : lightingSections) {
        if ((sections & section.bit) != 0) {
            prelude.defines.push_back(section.define);
        }
    }
    if ((sections & severalLightsSection) != 0) {
        const int lights = std::clamp(lightCount, 0, lightSlotCount);
        const int spots = std::clamp(spotCount, 0, lights);
        prelude.defines.push_back(lightCountDefines[lights]);
        prelude.defines.push_back(firstPointDefines[std::clamp(directionalCount, 0, lights - spots)]);
        prelude.defines.push_back(firstSpotDefines[lights - spots]);
        prelude.defines.push_back(squaringsDefines[squaringsFor(shininess)]);
        prelude.defines.push_back(halfVector ? "HIGHLIGHT_TYPE 5" : "HIGHLIGHT_TYPE 4");
        prelude.defines.push_back(lightsFade ? "LIGHTS_FADE 1" : "LIGHTS_FADE 0");
    }
    return prelude;
}

LightingShader::LightingShader(const std::string& vertexPath, const std::string& fragmentPath)
    : vertexPath(vertexPath),
      fragmentPath(fragmentPath),
      asItIs(vertexPath.c_str(), fragmentPath.c_str(), lightingPrelude(0)) {
    builds[buildKey(0, 0, 0, 0.0f, 0, false, false)].programId = asItIs.programId;
}

const ShaderProgram& LightingShader::pairAsItIs() const {
    return asItIs;
}

LightingShader::Build& LightingShader::buildFor(const LightingOptions& options) {
    return builds[buildKey(sectionsFor(options), options.lightCount, options.spotCount, options.shininess,
                           options.directionalCount, options.halfVector, options.lightsFade)];
}

GLuint LightingShader::programFor(const LightingOptions& options) {
    const unsigned sections = sectionsFor(options);
    Build& build = buildFor(options);
    if (build.programId == 0) {
        const ShaderProgram built(vertexPath.c_str(), fragmentPath.c_str(),
                                  lightingPrelude(sections, options.lightCount, options.spotCount, options.shininess,
                                                  options.directionalCount, options.halfVector, options.lightsFade));
        bindSamplerUnits(built);
        build.programId = built.programId;
    }
    return build.programId;
}

void LightingShader::setSectionUniforms(const LightingOptions& options) {
    const unsigned sections = sectionsFor(options);
    Build& build = buildFor(options);
    if ((sections & surfaceLightingSection) != 0) {
        setOnChange(build.programId, build.smoothSurface, options.smoothSurface ? 1 : 0);
        setOnChange(build.programId, build.vertexShading, options.shading == Shading::Vertex ? 1 : 0);
    }
    if ((sections & termViewsSection) != 0) {
        setOnChange(build.programId, build.shownTerm, static_cast<int>(options.shownTerm));
        if (options.shownTerm == TermView::Lights && !build.lightCountColorsSet) {
            glUniform3fv(glGetUniformLocation(build.programId, "lightCountColors"), lightSlotCount + 1,
                         &lightCountColors[0].x);
            build.lightCountColorsSet = true;
        }
    }
}

void LightingShader::setObjectLights(const LightingOptions& options, const LightSlots& reaching, ColorSpace space) {
    const unsigned sections = sectionsFor(options);
    if ((sections & severalLightsSection) == 0) {
        return;
    }
    Build& build = buildFor(options);
    const LightPlaceCounts places{.directional = options.directionalCount,
                                  .point = options.lightCount - options.spotCount - options.directionalCount,
                                  .spot = options.spotCount};
    const ShaderLights packed = shaderLightsOf(reaching, places, space);
    if (build.lightsSet && sameLights(*build.lightsSet, packed)) {
        return;
    }
    if (!build.lightLocations) {
        const GLuint id = build.programId;
        build.lightLocations = LightLocations{
            .places = glGetUniformLocation(id, "lightPlaces"),
            .colors = glGetUniformLocation(id, "lightColors"),
            .falloffs = glGetUniformLocation(id, "lightFalloffs"),
            .spotDirections = glGetUniformLocation(id, "spotDirections"),
            .spotCones = glGetUniformLocation(id, "spotCones"),
        };
    }
    const LightLocations& at = *build.lightLocations;
    if (packed.count > 0) {
        glUniform4fv(at.places, packed.count, packed.places.data());
        glUniform3fv(at.colors, packed.count, packed.colors.data());
        glUniform3fv(at.falloffs, packed.count, packed.falloffs.data());
        glUniform3fv(at.spotDirections, packed.count, packed.spotDirections.data());
        glUniform2fv(at.spotCones, packed.count, packed.spotCones.data());
    }
    build.lightsSet = packed;
}

GLuint LightingShader::builtProgram(unsigned sections, int lightCount, int spotCount, float shininess,
                                    int directionalCount, bool halfVector, bool lightsFade) const {
    const auto found =
        builds.find(buildKey(sections, lightCount, spotCount, shininess, directionalCount, halfVector, lightsFade));
    return found != builds.end() ? found->second.programId : 0;
}
