//  probe_reading.h
//  What a probe reads at an object point, in the words its line and the
//  panel show: what the picture shows there (the full colour, one term
//  alone, the normal, the vertex colour; lit per pixel or per vertex), the
//  list of values that add up to it, the factors behind them, their sum and
//  the colour the pixel gets. More lights or colour spaces add rows to the
//  lists. Plain code.
#pragma once

#include <array>
#include <cstddef>

#include "decisions/app_state.h"
#include "scene/ray_hit.h"

enum class ProbeShows {
    Lighting,      // the full colour: the terms added, clamped
    OneTerm,       // a term view: one term alone, clamped
    Normal,        // the normals view: n * 0.5 + 0.5
    VertexColour,  // type 1: the vertex colour, no light
};

// A name or a line of the reading, short enough for a row of the panel.
struct ProbeWords {
    char text[96];
};

// One value of the list that adds up to the reading's sum.
struct ProbeAddend {
    ProbeWords name;   // as the line names it: "ambient", "diffuse alone", "corner 2"
    ProbeWords label;  // as the panel's row names it: "ambient", "+ diffuse", "+ 0.47 x corner 2"
    Vec3 value;        // unclamped
    ProbeWords after;  // what the line says after the value: a light's factors, "(falloff 0.420, spot 0.800)"
};

// Ambient, diffuse and specular lit per pixel, or with several lights the
// ambient term and each light's two; three corners per vertex.
constexpr std::size_t probeAddendCapacity = 1 + 2 * lightSlotCount;
// The cosines and the highlight's power, or each corner's, or each light's.
constexpr std::size_t probeFactorCapacity = 3 + lightSlotCount;

struct ProbeReading {
    ProbeShows shows;
    bool perVertex;       // the corners' light blended by the pixel's weights
    bool linear;          // lit in linear light: the values are linear, computed their encoding
    ProbeWords what;      // what the pixel shows, in a few words
    const char* oneTerm;  // with OneTerm: "ambient", "diffuse" or "specular" (type 1: "vertex colour")
    std::array<ProbeAddend, probeAddendCapacity> addends;
    std::size_t addendCount;
    std::array<float, 3> weights;  // per vertex: corner 1's to corner 3's; they add up to 1
    std::array<ProbeWords, probeFactorCapacity> factors;
    std::size_t factorCount;
    Vec3 sum;       // the addends added, per vertex weighted: unclamped
    Vec3 clamped;   // the sum clamped
    Vec3 computed;  // the colour the pixel gets: the clamped sum, in linear light encoded
    Vec3 perPixel;  // per vertex: what lighting the pixel itself would give it
};

// The reading of a probe of an object point, in the type, view and shading
// the pixel was drawn with.
ProbeReading readingOf(const ProbeResult& probe);

// A colour as 0 to 255 a channel, rounded, and not clamped: a sum may pass 255.
ColorBytes unclampedBytes(Vec3 color);

// The settings a pixel is drawn with now: in compare mode, the right
// half's rendering type, shading and colour space there.
SceneSettings settingsAtPixel(const AppState& app, ProbedPixel pixel);

// Whether a probe's reading holds for what its pixel is drawn with now: the
// same type, term view, mesh and detail, shading, colour space, lighting
// values and light, and the same model. Outlines, the camera and the spin are not
// asked: the reading stays with the point it found.
bool readingHolds(const ProbeResult& probe, const AppState& app);

// The pixel to probe this frame: the one a click or --probe asked for, or,
// when the last reading no longer holds, that probe's pixel again, so that
// the reading, the panel and the marks belong to the frame they are shown
// with. A pixel the window has shrunk past cannot be probed again: that
// probe is cleared, and probeLost keeps its pixel for the panel to say so.
std::optional<ProbedPixel> pixelToProbe(AppState& app, std::optional<ProbedPixel> asked);
