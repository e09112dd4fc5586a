//  probe_inputs.h
//  What asks for a probe or a term view: what --probe X,Y and --show take,
//  and what a click of the left button does (probe with the cursor free, a
//  double click takes the cursor back). Plain code; the GL layer finds what
//  the pixel shows (gl/probe_readback.h), and probe_line.h is its line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scene/lighting_model.h"
#include "scene/ray_hit.h"

// "X,Y": two whole numbers, window pixels from the top-left, no sign or space.
std::optional<ProbedPixel> parseProbedPixel(std::string_view text);

// Whether a pixel lies inside a window of that size.
bool pixelInside(ProbedPixel pixel, int width, int height);

// A view by the name --show and the panel give it ("all", "ambient", ...).
std::optional<TermView> termViewNamed(std::string_view name);
// The names, for the refusal line: "all, ambient, diffuse, specular, normals or lights".
std::string termViewNames();

// Two presses of the left button make a double click when the second comes
// within this many seconds of the first and this many pixels of its place.
constexpr double doubleClickSeconds = 0.5;
constexpr int doubleClickPixels = 4;

// What the presses of the left button have done so far.
struct ClickMemory {
    double lastPressAt;  // seconds; far in the past before the first press
    ProbedPixel lastPressPixel;
};

constexpr ClickMemory noClickYet{.lastPressAt = -1e9, .lastPressPixel = {0, 0}};

enum class ClickMeans { Nothing, Probe, TakeCursor };

// A press of the left button at a pixel, at a time: with the cursor free, a
// probe there, or the second press of a double click, which takes the cursor
// back (the first press probed). With the cursor held, nothing.
ClickMeans leftPressMeans(ClickMemory& memory, bool cursorCaptured, ProbedPixel pixel, double now);
