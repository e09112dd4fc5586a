//  probe_reading.cpp
//  The reading of a probed object point, mode by mode.
#include "decisions/probe_reading.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "scene/lighting_model.h"

namespace {

// The attribute lets the compiler check the arguments against the format. vsnprintf cuts text that
// is too long for the buffer and still ends it with a zero, so a long name shortens the words but
// cannot overrun them.
[[gnu::format(printf, 1, 2)]] ProbeWords words(const char* format, ...) {
    ProbeWords made{};
    va_list values;
    va_start(values, format);
    std::vsnprintf(made.text, sizeof made.text, format, values);
    va_end(values);
    return made;
}

double decimal(float value) {
    return static_cast<double>(value);
}

// Appends at addendCount without a bounds test, so a caller must not add more than the array in
// ProbeReading holds. The text after the value starts empty; readLightByLight fills it in for a
// light's factors.
void addAddend(ProbeReading& reading, ProbeWords name, ProbeWords label, Vec3 value) {
    reading.addends[reading.addendCount++] = {.name = name, .label = label, .value = value, .after = {}};
}

void addFactor(ProbeReading& reading, ProbeWords factor) {
    reading.factors[reading.factorCount++] = factor;
}

// The highlight's cosine, r.v or n.h, as the type takes it.
const char* highlightCosineName(int renderingType) {
    return usesHalfVector(renderingType) ? "n.h" : "r.v";
}

// The highlight's power, or, where n.l < 0 gates it, why there is none;
// tight, the power written without a space, for a corner's line.
ProbeWords highlightWords(int renderingType, float normalDotLight, float highlight, bool tight = false) {
    // The gate is strict: at n.l exactly 0 the power is still shown.
    if (normalDotLight < 0.0f) {
        return words("n.l < 0: no highlight");
    }
    const char* cosine = highlightCosineName(renderingType);
    return words(tight ? "max(%s,0)^s = %.4f" : "max(%s, 0)^s = %.4f", cosine, decimal(highlight));
}

// The factors of the lighting per pixel that the shown terms take: n.l for
// the diffuse term, the cosine and its power for the highlight.
void addPixelFactors(ProbeReading& reading, const ProbeResult& probe, bool diffuse, bool specular) {
    // Type 3 and up have n.l for the diffuse term, type 4 and up also the highlight. The full
    // colour of type 3 thus gets one factor, that of type 4 three: n.l, the cosine and its power.
    // Below type 3 nothing is added.
    const int type = probe.settings.lighting.renderingType;
    const LightingTerms& terms = probe.terms;
    // One test for both terms, so n.l is listed once even when both are shown. The specular term
    // needs it too, because its sign gates the highlight.
    if ((diffuse && type >= 3) || (specular && type >= 4)) {
        addFactor(reading, words("n.l = %.4f", decimal(terms.normalDotLight)));
    }
    if (specular && type >= 4) {
        addFactor(reading, words("%s = %.4f", highlightCosineName(type), decimal(terms.highlightCosine)));
        addFactor(reading, highlightWords(type, terms.normalDotLight, terms.highlight));
    }
}

// Each corner's own factors: its n.l, and its highlight's power.
void addCornerFactors(ProbeReading& reading, const ProbeResult& probe) {
    const int type = probe.settings.lighting.renderingType;
    if (type < 3) {
        return;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        // perVertex must hold a value here; readPerVertex, the one caller, runs only when it does.
        // The factors quoted are those of the first light slot.
        const LightTerms& light = probe.perVertex->corners[k].lights[0];
        if (type < 4) {
            addFactor(reading, words("corner %zu: n.l = %.4f", k + 1, decimal(light.normalDotLight)));
        } else {
            // The inner words() makes a temporary whose text is passed by pointer. It lives until
            // the whole call ends, which is long enough for the outer words() to copy it.
            addFactor(reading, words("corner %zu: n.l = %.4f, %s", k + 1, decimal(light.normalDotLight),
                                     highlightWords(type, light.normalDotLight, light.highlight, true).text));
        }
    }
}

// The term of a view, as a point lit per pixel and as a corner has it.
Vec3 termOf(TermView view, const LightingTerms& terms) {
    // TermView::All, and any view without a term of its own, falls through to the sum. The two
    // overloads below follow the same rule, so callers can pass the view on unchanged.
    switch (view) {
        case TermView::Ambient:
            return terms.ambient;
        case TermView::Diffuse:
            return terms.diffuse;
        case TermView::Specular:
            return terms.specular;
        default:
            return terms.sum;
    }
}

Vec3 termOf(TermView view, const PointLighting& lit) {
    switch (view) {
        case TermView::Ambient:
            return lit.ambient;
        case TermView::Diffuse:
            return lit.diffuse;
        case TermView::Specular:
            return lit.specular;
        default:
            return lit.sum;
    }
}

Vec3 termOf(TermView view, const BlendedLighting& blend) {
    switch (view) {
        case TermView::Ambient:
            return blend.ambient;
        case TermView::Diffuse:
            return blend.diffuse;
        case TermView::Specular:
            return blend.specular;
        default:
            return blend.sum;
    }
}

// Returns string literals, so readingOf can keep the pointer in oneTerm. A view that is not a
// single term gets an empty name.
const char* termName(TermView view, int renderingType) {
    switch (view) {
        case TermView::Ambient:
            // Type 1's one term is the vertex colour itself.
            return renderingType == 1 ? "vertex colour" : "ambient";
        case TermView::Diffuse:
            return "diffuse";
        case TermView::Specular:
            return "specular";
        default:
            return "";
    }
}

// The sum's clamp, and the colour the screen shows for it.
void finishSum(ProbeReading& reading, ColorSpace space) {
    // Both results come from the unclamped sum, so reading.sum must be set before this is called.
    reading.clamped = clampColor(reading.sum);
    reading.computed = shownColor(reading.sum, space);
}

ColorSpace spaceOf(const ProbeReading& reading) {
    return reading.linear ? ColorSpace::Linear : ColorSpace::Stored;
}

// The terms of the point lit per pixel: in linear light, the linear ones.
Vec3 pixelTermOf(TermView view, const ProbeResult& probe, const ProbeReading& reading) {
    // Settles in one place which set of terms is read, so the addends, the sum and the per-pixel
    // comparison of one reading stay in the same space. reading.linear must already be set.
    return reading.linear && probe.linearLight ? termOf(view, *probe.linearLight) : termOf(view, probe.terms);
}

// With several lights, the ambient term and each light that reaches the
// point: its diffuse and specular terms, its factors after them; and, for
// the panel, its cosines.
void readLightByLight(ProbeReading& reading, const ProbeResult& probe) {
    const bool linear = reading.linear && probe.linearLight;
    // The whole lighting is chosen once, so the addends, the factors and the sum below all come
    // from the same set.
    const PointLighting& lit = linear ? *probe.linearLight : probe.lights;
    const int type = probe.settings.lighting.renderingType;
    addAddend(reading, words("ambient"), words("ambient"), lit.ambient);
    for (std::size_t index = 0; index < lit.lights.size(); ++index) {
        const LightTerms& light = lit.lights[index];
        // A skipped light keeps its number: if light 2 does not reach the point, the addends go
        // from light 1 to light 3.
        if (!light.reaches) {
            continue;
        }
        const bool spot = light.kind == LightKind::Spot;
        ProbeWords after{};
        // A spot that fades gives "(falloff 0.420, spot 0.800)", a light with one of the two gives
        // just that one, and with neither the text stays empty, which the probe's line takes as
        // nothing to print.
        if (light.fades && spot) {
            after = words("(falloff %.3f, spot %.3f)", decimal(light.falloff), decimal(light.spot));
        } else if (light.fades || spot) {
            after = words("(%s %.3f)", spot ? "spot" : "falloff", decimal(spot ? light.spot : light.falloff));
        }
        addAddend(reading, words("light %zu diffuse", index + 1), words("+ light %zu diffuse", index + 1),
                  light.diffuse);
        reading.addends[reading.addendCount - 1].after = {};
        addAddend(reading, words("specular"), words("+ light %zu specular", index + 1), light.specular);
        // The factors hang on the specular addend, the second of the light's pair, so that the
        // line prints them once, after both terms they apply to.
        reading.addends[reading.addendCount - 1].after = after;
        addFactor(reading, words("light %zu: n.l = %.3f, %s = %.3f %s", index + 1, decimal(light.normalDotLight),
                                 highlightCosineName(type), decimal(light.highlightCosine), after.text));
    }
    // The sum is the one the lighting computed, not the addends added up again here.
    reading.sum = lit.sum;
}

void readPerPixel(ProbeReading& reading, const ProbeResult& probe) {
    const TermView view = probe.settings.shownTerm;
    // Only the full colour is split light by light. A single term takes the branch below even with
    // several lights, and shows that term's total.
    if (reading.shows == ProbeShows::Lighting && probe.severalLights) {
        readLightByLight(reading, probe);
        finishSum(reading, spaceOf(reading));
        return;
    }
    if (reading.shows == ProbeShows::OneTerm) {
        const char* name = termName(view, probe.settings.lighting.renderingType);
        addAddend(reading, words("%s alone", name), words("%s", name), pixelTermOf(view, probe, reading));
        addPixelFactors(reading, probe, view == TermView::Diffuse, view == TermView::Specular);
        // With one term alone the sum is that term, so the clamp and the encoding act on it by
        // itself.
        reading.sum = reading.addends[0].value;
    } else {
        addAddend(reading, words("ambient"), words("ambient"), pixelTermOf(TermView::Ambient, probe, reading));
        addAddend(reading, words("diffuse"), words("+ diffuse"), pixelTermOf(TermView::Diffuse, probe, reading));
        addAddend(reading, words("specular"), words("+ specular"), pixelTermOf(TermView::Specular, probe, reading));
        addPixelFactors(reading, probe, true, true);
        reading.sum = pixelTermOf(TermView::All, probe, reading);
    }
    finishSum(reading, spaceOf(reading));
}

void readPerVertex(ProbeReading& reading, const ProbeResult& probe) {
    const BlendedLighting& blend = *probe.perVertex;
    // For the full colour the view becomes All, which makes termOf give each corner's sum.
    const TermView view = reading.shows == ProbeShows::OneTerm ? probe.settings.shownTerm : TermView::All;
    // The addends hold the corners' values unweighted, with the weights kept beside them. Weights
    // 0.21, 0.47 and 0.32 give the labels "0.21 x corner 1", "+ 0.47 x corner 2" and "+ 0.32 x
    // corner 3", so adding the values without the weights would not give the sum.
    for (std::size_t k = 0; k < 3; ++k) {
        const float weight = blend.weights[k];
        addAddend(reading, words("corner %zu", k + 1),
                  words("%s%.2f x corner %zu", k == 0 ? "" : "+ ", decimal(weight), k + 1),
                  termOf(view, blend.corners[k]));
        reading.weights[k] = weight;
    }
    addCornerFactors(reading, probe);
    reading.sum = termOf(view, blend);
    finishSum(reading, spaceOf(reading));
    // The same view lit at the pixel itself, in the same space, to set against the blend of the
    // corners.
    reading.perPixel = shownColor(pixelTermOf(view, probe, reading), spaceOf(reading));
}

}  // namespace

// The cases are tried in order: the normals for any type, then type 1's full view, then the lit
// views. Type 1 with the ambient view passes both early returns and reads as "vertex colour
// alone". The helpers rely on shows, linear and oneTerm, so these are set before readPerVertex or
// readPerPixel runs.
ProbeReading readingOf(const ProbeResult& probe) {
    ProbeReading reading{};
    const int type = probe.settings.lighting.renderingType;
    const TermView view = probe.settings.shownTerm;
    if (view == TermView::Normals) {
        const Vec3 n = probe.hit.normal;
        reading.shows = ProbeShows::Normal;
        reading.what = words("the normal as a colour, n * 0.5 + 0.5");
        // Maps each component from -1 to 1 onto 0 to 1: a normal (0.124, -0.500, 0.857) becomes
        // about (0.562, 0.250, 0.929).
        const Vec3 shown = n * 0.5f + Vec3{0.5f, 0.5f, 0.5f};
        addAddend(reading, words("normal (%.3f, %.3f, %.3f) as colour", decimal(n.x), decimal(n.y), decimal(n.z)),
                  words("n * 0.5 + 0.5"), shown);
        addFactor(reading, words("n = (%.3f, %.3f, %.3f)", decimal(n.x), decimal(n.y), decimal(n.z)));
        reading.sum = shown;
        // Stored is passed outright, so a normal's colour is never encoded, even when the scene is
        // lit in linear light.
        finishSum(reading, ColorSpace::Stored);
        return reading;
    }
    if (type == 1 && view == TermView::All) {
        // Unlit: the pixel shows the corners' colours blended, in either shading.
        reading.shows = ProbeShows::VertexColour;
        reading.what = words("the vertex colour, no light");
        addAddend(reading, words("vertex colour"), words("vertex colour"), probe.terms.sum);
        reading.sum = probe.terms.sum;
        finishSum(reading, ColorSpace::Stored);
        return reading;
    }
    // From here the view is one term or the full colour, since the normals have returned.
    reading.shows = view == TermView::All ? ProbeShows::Lighting : ProbeShows::OneTerm;
    // Type 1 and the normals show as stored in either space; every other
    // view is lit, and in linear light encoded for the screen.
    reading.linear = probe.linearLight.has_value() && type != 1;
    reading.oneTerm = termName(view, type);
    // The probe, not the shading setting, decides the path: corner data present means the reading
    // is per vertex.
    reading.perVertex = probe.perVertex.has_value();
    if (reading.perVertex) {
        reading.what = reading.shows == ProbeShows::OneTerm
                           ? words("per vertex: the corners' %s term, blended by the pixel's weights", reading.oneTerm)
                           : words("per vertex: the corners' colours, blended by the pixel's weights");
        readPerVertex(reading, probe);
    } else {
        reading.what = reading.shows == ProbeShows::OneTerm ? words("the %s term alone", reading.oneTerm)
                                                            : words("the full colour: the terms added, clamped");
        readPerPixel(reading, probe);
    }
    return reading;
}

ColorBytes unclampedBytes(Vec3 color) {
    // lround rounds halves away from zero, so 0.5 gives 127.5 and then 128. Nothing is clamped:
    // 1.2 gives 306, which lets the line show how far a value went over.
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    return {byte(color.x), byte(color.y), byte(color.z)};
}

SceneSettings settingsAtPixel(const AppState& app, ProbedPixel pixel) {
    // Works on a copy, so the app's own settings stay as they are. In the right half of a
    // comparison only the type, the shading and the colour space are replaced; lights, surface and
    // shown term are common to both halves.
    SceneSettings settings = app.interaction.scene;
    // Whole-number division puts the middle column on the right: at a width of 801 the right half
    // starts at pixel 400.
    if (app.panel.compare && pixel.x >= app.framebufferWidth / 2) {
        settings.lighting.renderingType = app.panel.compareType;
        settings.shading = app.panel.compareShading;
        settings.colorSpace = app.panel.compareColorSpace;
    }
    return settings;
}

namespace {

// Compares exactly, with no tolerance, so even the smallest change of a setting makes a reading
// out of date.
bool same(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Field by field, so a new field of Light that affects the picture must be added here, or a probe
// would keep its old reading after that field changes. A light that is off is compared in full
// too.
bool sameLight(const Light& a, const Light& b) {
    return a.on == b.on && a.kind == b.kind && same(a.position, b.position) && same(a.direction, b.direction) &&
           same(a.color, b.color) && a.falloff == b.falloff && a.rangeRow == b.rangeRow &&
           a.ownFalloff.constant == b.ownFalloff.constant && a.ownFalloff.linear == b.ownFalloff.linear &&
           a.ownFalloff.quadratic == b.ownFalloff.quadratic && a.innerConeDegrees == b.innerConeDegrees &&
           a.outerConeDegrees == b.outerConeDegrees;
}

bool sameLights(const LightSlots& a, const LightSlots& b) {
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (!sameLight(a[index], b[index])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool readingHolds(const ProbeResult& probe, const AppState& app) {
    const SceneSettings& then = probe.settings;
    // The current settings are taken for the half the pixel lies in, so a change to the
    // comparison's right side leaves a probe on the left standing.
    const SceneSettings now = settingsAtPixel(app, probe.pixel);
    const LightingParams& a = then.lighting;
    const LightingParams& b = now.lighting;
    // The detail counts only for surfaces other than the quads or cubes, and the revision only for
    // a model, so changing either where it is not used does not cause a new probe.
    const bool sameMesh = then.surface == now.surface && then.cubeMeshSelected == now.cubeMeshSelected &&
                          (then.surface == SurfaceChoice::QuadsOrCubes || then.surfaceDetail == now.surfaceDetail) &&
                          (then.surface != SurfaceChoice::Model || probe.modelRevision == app.model.revision);
    // Whether both ambient colours are present is compared before their values, so the
    // dereferences further on are reached only when both hold one.
    return sameMesh && then.shading == now.shading && then.colorSpace == now.colorSpace &&
           then.shownTerm == now.shownTerm && a.renderingType == b.renderingType &&
           a.ambientIntensity == b.ambientIntensity && a.diffuseIntensity == b.diffuseIntensity &&
           a.specularIntensity == b.specularIntensity && a.specularShinyness == b.specularShinyness &&
           sameLights(then.lights, now.lights) && then.ambientColor.has_value() == now.ambientColor.has_value() &&
           (!then.ambientColor || same(*then.ambientColor, *now.ambientColor)) &&
           then.lightGuidesShown == now.lightGuidesShown;
}

// A newly asked pixel wins and clears the note of a lost probe. Otherwise the last probe's pixel
// is returned again once its reading no longer holds, and nothing is returned while it does.
std::optional<ProbedPixel> pixelToProbe(AppState& app, std::optional<ProbedPixel> asked) {
    if (asked) {
        app.probeLost.reset();
        return asked;
    }
    if (!app.probe || readingHolds(*app.probe, app)) {
        return std::nullopt;
    }
    // The window may have shrunk since the probe. Its pixel is copied to probeLost before the
    // reset, which destroys the probe it is read from; with the probe gone, later calls return
    // nothing until a pixel is asked for.
    if (!pixelInside(app.probe->pixel, app.framebufferWidth, app.framebufferHeight)) {
        app.probeLost = app.probe->pixel;
        app.probe.reset();
        return std::nullopt;
    }
    return app.probe->pixel;
}
