//  probe_arrows.cpp
//  The probed point's ring, arrows, side view and legend, in window pixels.
#include "scene/probe_arrows.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

// Colours told apart with each kind of colour blindness (after Okabe and
// Ito's palette), each arrow outlined in black so that it reads over the
// objects and the background alike.
// clang-format off
const ProbeArrowNote probeArrowNotes[probeArrowCount] = {
//   arrow                   name  what                                     short what   colour
    {ProbeArrow::Normal,     "n",  "the surface normal",                    "normal",    {1.0f,  1.0f,  1.0f}},
    {ProbeArrow::ToLight,    "l",  "towards the light",                     "to light",  {0.94f, 0.89f, 0.26f}},
    {ProbeArrow::ToEye,      "v",  "towards the eye",                       "to eye",    {0.34f, 0.71f, 0.91f}},
    {ProbeArrow::Reflected,  "r",  "the light mirrored about n (Phong)",    "mirrored",  {0.8f,  0.47f, 0.65f}},
    {ProbeArrow::Halfway,    "h",  "halfway between l and v (Blinn-Phong)", "halfway",   {0.8f,  0.47f, 0.65f}},
};
// clang-format on

bool showsArrow(int renderingType, ProbeArrow arrow) {
    switch (arrow) {
        case ProbeArrow::Reflected:
            return renderingType >= 4 && !usesHalfVector(renderingType);
        case ProbeArrow::Halfway:
            return usesHalfVector(renderingType);
        default:
            return true;
    }
}

bool marksEachLightsArrow(const ProbeResult& probe) {
    const LightSlots& lights = probe.settings.lights;
    const bool several = std::count_if(lights.begin(), lights.end(), [](const Light& light) { return light.on; }) > 1;
    return several && std::any_of(probe.lights.lights.begin(), probe.lights.lights.end(),
                                  [](const LightTerms& light) { return light.reaches; });
}

namespace {

// Sizes in font pixels (picture_text.h): the arrows' shafts and heads, the
// gap from the ring to an arrow, the dark outline around every mark.
constexpr float shaftHalfWidth = 0.75f;
constexpr float headLength = 5.0f;
constexpr float headHalfWidth = 3.0f;
constexpr float outline = 0.75f;
// The side view's square, its arrows' length in it, and the box's margins.
constexpr float sideViewSize = 60.0f;
constexpr float sideViewArrow = 0.34f;  // of the square's side: room for the letters past the tips
constexpr float boxMargin = 4.0f;

constexpr Vec3 outlineColor{0.0f, 0.0f, 0.0f};
constexpr Vec3 ringColor{1.0f, 1.0f, 1.0f};
constexpr Vec3 captionColor{0.75f, 0.8f, 0.8f};
constexpr Vec3 surfaceLineColor{0.55f, 0.6f, 0.6f};

// The most arrows a probe draws: n, v and r or h, and l for each light.
constexpr std::size_t drawnArrowCapacity = probeArrowCount - 1 + lightSlotCount;

Vec3 directionOf(const LightingTerms& terms, ProbeArrow arrow) {
    switch (arrow) {
        case ProbeArrow::Normal:
            return terms.normal;
        case ProbeArrow::ToLight:
            return terms.toLight;
        case ProbeArrow::ToEye:
            return terms.toEye;
        case ProbeArrow::Reflected:
            return terms.reflected;
        case ProbeArrow::Halfway:
            return terms.halfway;
    }
    return terms.normal;
}

// The arrows a probe draws, each with its letter and colour, in the notes'
// order: its type's, with l towards each light that reaches the point where
// marksEachLightsArrow says so.
struct DrawnArrow {
    ProbeArrow arrow;
    char name[3];
    Vec3 direction;
    Vec3 color;
};

struct DrawnArrows {
    DrawnArrow arrows[drawnArrowCapacity];
    std::size_t count = 0;

    const DrawnArrow* begin() const {
        return arrows;
    }
    const DrawnArrow* end() const {
        return arrows + count;
    }
};

DrawnArrows drawnArrows(const ProbeResult& probe) {
    DrawnArrows drawn;
    const bool eachLight = marksEachLightsArrow(probe);
    for (const ProbeArrowNote& note : probeArrowNotes) {
        if (!showsArrow(probe.settings.lighting.renderingType, note.arrow)) {
            continue;
        }
        if (note.arrow != ProbeArrow::ToLight || !eachLight) {
            drawn.arrows[drawn.count++] = {.arrow = note.arrow,
                                           .name = {note.name[0], '\0', '\0'},
                                           .direction = directionOf(probe.terms, note.arrow),
                                           .color = note.color};
            continue;
        }
        for (std::size_t index = 0; index < probe.lights.lights.size(); ++index) {
            const LightTerms& light = probe.lights.lights[index];
            if (light.reaches) {
                drawn.arrows[drawn.count++] = {.arrow = note.arrow,
                                               .name = {note.name[0], static_cast<char>('1' + index), '\0'},
                                               .direction = light.toLight,
                                               .color = light.color};
            }
        }
    }
    return drawn;
}

struct Flat {
    float x;
    float y;
};

Flat minus(Flat a, Flat b) {
    return {a.x - b.x, a.y - b.y};
}

float lengthOf(Flat a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

// One shape of an arrow from its start to its tip: the shaft, then the head.
void addArrowShape(MarkTriangles& into, Flat from, Flat tip, float scale, float widen, Vec3 color) {
    const Flat along = minus(tip, from);
    const float length = lengthOf(along);
    const Flat unit{along.x / length, along.y / length};
    const Flat across{-unit.y, unit.x};
    const float head = std::min(headLength * scale, 0.6f * length);
    const float shaft = (shaftHalfWidth * scale + widen);
    const float wing = (headHalfWidth * scale + widen);
    const Flat start{from.x - unit.x * widen, from.y - unit.y * widen};
    const Flat neck{tip.x - unit.x * head, tip.y - unit.y * head};
    const Flat point{tip.x + unit.x * 2.0f * widen, tip.y + unit.y * 2.0f * widen};
    const auto at = [&color](Flat p, Flat side, float by) {
        return MarkVertex{p.x + side.x * by, p.y + side.y * by, color};
    };
    into.insert(into.end(), {at(start, across, shaft), at(start, across, -shaft), at(neck, across, -shaft),
                             at(start, across, shaft), at(neck, across, -shaft), at(neck, across, shaft),
                             at(neck, across, wing), at(neck, across, -wing), at(point, across, 0.0f)});
}

void addArrow(MarkTriangles& into, Flat from, Flat tip, float scale, Vec3 color) {
    addArrowShape(into, from, tip, scale, outline * scale, outlineColor);
    addArrowShape(into, from, tip, scale, 0.0f, color);
}

// The arrows' letters of one drawing, placed after all its arrows so that
// no arrow covers a letter, each where it asks to be or, when a letter
// before it stands there, moved on along its arrow or to either side.
struct Letter {
    const char* name;
    Flat centre;
    Flat onward;  // unit, along its arrow
    Vec3 color;
};

struct Letters {
    Letter asked[drawnArrowCapacity];
    std::size_t count = 0;
    // A place no letter may cover, as far as this around it: the probed point.
    Flat keepClear{};
    float keepClearBy = -1.0f;
    // Where the letters must stay, if anywhere: the side view's square.
    bool bounded = false;
    Flat boundFrom{};
    Flat boundTo{};
};

void askLetter(Letters& letters, const char* name, Flat centre, Flat onward, Vec3 color) {
    letters.asked[letters.count++] = {.name = name, .centre = centre, .onward = onward, .color = color};
}

// An arrow's name: its letter, and a light's number after it as a
// subscript, l with 1 beside it (in the font a 1 beside an l would read 11).
float subscriptScale(float scale) {
    return std::max(1.0f, scale - 1.0f);
}

float arrowNameWidth(const char* name, float scale) {
    const float letter = textWidth(std::string_view(name, 1), scale);
    return name[1] == '\0' ? letter : letter + scale + textWidth(name + 1, subscriptScale(scale));
}

void addArrowName(MarkTriangles& into, const char* name, float x, float y, float scale, Vec3 color) {
    addText(into, std::string_view(name, 1), x, y, scale, color);
    if (name[1] != '\0') {
        // Its foot on the letter's cell's, below the letter's baseline.
        const float sub = subscriptScale(scale);
        addText(into, name + 1, x + textWidth(std::string_view(name, 1), scale) + scale,
                y + textHeight(scale) - (glyphHeight - 1) * sub, sub, color);
    }
}

// A letter's plate, as wide as its name.
float letterWidth(const char* name, float scale) {
    return arrowNameWidth(name, scale) + 2.0f * scale;
}

void addLetters(MarkTriangles& into, const Letters& letters, float scale) {
    const float height = textHeight(scale) + 2.0f * scale;
    Flat placed[drawnArrowCapacity];
    float placedWidths[drawnArrowCapacity];
    std::size_t count = 0;
    float width = 0.0f;
    const auto clear = [&](Flat at) {
        if (std::fabs(at.x - letters.keepClear.x) < width * 0.5f + letters.keepClearBy &&
            std::fabs(at.y - letters.keepClear.y) < height * 0.5f + letters.keepClearBy) {
            return false;
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (std::fabs(at.x - placed[k].x) < (width + placedWidths[k]) * 0.5f &&
                std::fabs(at.y - placed[k].y) < height) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t k = 0; k < letters.count; ++k) {
        const Letter& letter = letters.asked[k];
        width = letterWidth(letter.name, scale);
        const Flat on = letter.onward;
        const Flat aside{-on.y, on.x};
        // Steps of a letter's size and a font pixel: on along the arrow, and
        // at each step to either side, nearest first.
        const float stepOn = std::max(width, height) + scale;
        Flat at = letter.centre;
        bool found = false;
        for (int onward = 0; onward < 3 && !found; ++onward) {
            for (const int side : {0, 1, -1, 2, -2}) {
                const Flat tried{letter.centre.x + on.x * stepOn * static_cast<float>(onward) +
                                     aside.x * stepOn * static_cast<float>(side),
                                 letter.centre.y + on.y * stepOn * static_cast<float>(onward) +
                                     aside.y * stepOn * static_cast<float>(side)};
                if (clear(tried)) {
                    at = tried;
                    found = true;
                    break;
                }
            }
        }
        if (letters.bounded) {
            at.x = std::clamp(at.x, letters.boundFrom.x + width * 0.5f, letters.boundTo.x - width * 0.5f);
            at.y = std::clamp(at.y, letters.boundFrom.y + height * 0.5f, letters.boundTo.y - height * 0.5f);
        }
        placedWidths[count] = width;
        placed[count++] = at;
        // The name on a dark plate with a font pixel's margin, as addLabel has it.
        const float x = at.x - width * 0.5f;
        const float y = at.y - height * 0.5f;
        addRectangle(into, x, y, x + width, y + height, plateColor);
        addArrowName(into, letter.name, x + scale, y + scale, scale, letter.color);
    }
}

Flat unitOf(Flat a) {
    const float length = lengthOf(a);
    return {a.x / length, a.y / length};
}

// Past an arrow's tip, along it, where its letter goes.
Flat beyondTip(Flat from, Flat tip, float scale) {
    const Flat along = unitOf(minus(tip, from));
    const float by = 6.0f * scale;
    return {tip.x + along.x * by, tip.y + along.y * by};
}

// The ring and the arrows at the point's place in the picture.
void addArrowsAtThePoint(MarkTriangles& into, const ProbeResult& probe, const Camera& cam, float aspect, int width,
                         int height, float scale) {
    const std::optional<PicturePlace> place = picturePlaceOf(cam, aspect, width, height, probe.hit.position);
    if (!place) {
        return;
    }
    const Flat point{place->x, place->y};
    const float ringOuter = ringOuterRadius * scale;
    addRing(into, point.x, point.y, ringInnerRadius * scale - outline * scale, ringOuter + outline * scale,
            outlineColor);
    addRing(into, point.x, point.y, ringInnerRadius * scale, ringOuter, ringColor);
    const Vec3 toEye = cam.position - probe.hit.position;
    const float distance = std::sqrt(dot(toEye, toEye));
    Letters letters;
    letters.keepClear = point;
    letters.keepClearBy = ringOuter + outline * scale;
    const Flat down{0.0f, 1.0f};
    const DrawnArrows arrows = drawnArrows(probe);
    for (const DrawnArrow& note : arrows) {
        const Vec3 tip3d = probe.hit.position + note.direction * (arrowLength * distance);
        const std::optional<PicturePlace> tipPlace = picturePlaceOf(cam, aspect, width, height, tip3d);
        const Flat tip = tipPlace ? Flat{tipPlace->x, tipPlace->y} : point;
        const Flat along = minus(tip, point);
        const float length = lengthOf(along);
        const float start = ringOuter + 2.0f * scale;
        if (!tipPlace || length < start + headLength * scale + 3.0f * scale) {
            // Seen end on: its letter beside the ring, one under another.
            askLetter(letters, note.name, {point.x + ringOuter + 5.0f * scale, point.y}, down, note.color);
            continue;
        }
        const Flat from{point.x + along.x / length * start, point.y + along.y / length * start};
        addArrow(into, from, tip, scale, note.color);
        askLetter(letters, note.name, beyondTip(from, tip, scale), unitOf(along), note.color);
    }
    addLetters(into, letters, scale);
}

// The side view: the point seen from beside it, across the plane of n and
// v, so that v, which points at the eye, shows at its true angle to n; the
// surface a line through the point, l, r and h as they fall on that plane.
void addSideView(MarkTriangles& into, const ProbeResult& probe, float x, float y, float scale) {
    const LightingTerms& terms = probe.terms;
    const Vec3 n = terms.normal;
    // Across, in the view: the part of v (or, with v along n, of l) square to n.
    Vec3 across = terms.toEye - n * dot(terms.toEye, n);
    if (dot(across, across) < 1e-6f) {
        across = terms.toLight - n * dot(terms.toLight, n);
    }
    if (dot(across, across) < 1e-6f) {
        across = std::fabs(n.x) < 0.9f ? cross(n, Vec3{1.0f, 0.0f, 0.0f}) : cross(n, Vec3{0.0f, 1.0f, 0.0f});
    }
    across = normalize(across);
    const float side = sideViewSize * scale;
    // The eye's side of the surface above its line, with room below for a
    // vector under it (l where n.l < 0).
    const Flat centre{x + side * 0.5f, y + side * 0.62f};
    addRectangle(into, centre.x - side * 0.45f, centre.y, centre.x + side * 0.45f, centre.y + scale, surfaceLineColor);
    const float reach = side * sideViewArrow;
    const float roomBelow = side * 0.3f;
    Letters letters;
    letters.bounded = true;
    letters.boundFrom = {x, y};
    letters.boundTo = {x + side, y + side};
    const DrawnArrows arrows = drawnArrows(probe);
    for (const DrawnArrow& note : arrows) {
        const Vec3 d = note.direction;
        // Under the surface, as short as it must be to stay in the square.
        const float down = -dot(d, n) * reach;
        const float shorten = down > roomBelow ? roomBelow / down : 1.0f;
        const Flat tip{centre.x + dot(d, across) * reach * shorten, centre.y + down * shorten};
        if (lengthOf(minus(tip, centre)) < headLength * scale + 2.0f * scale) {
            // Square to the view's plane: its letter beside the point.
            askLetter(letters, note.name, {centre.x + 5.0f * scale, centre.y - 5.0f * scale}, {1.0f, 0.0f}, note.color);
            continue;
        }
        addArrow(into, centre, tip, scale, note.color);
        askLetter(letters, note.name, beyondTip(centre, tip, scale), unitOf(minus(tip, centre)), note.color);
    }
    addLetters(into, letters, scale);
}

// The legend's lines, one for each arrow the type shows.
int legendLines(int renderingType) {
    int lines = 0;
    for (const ProbeArrowNote& note : probeArrowNotes) {
        lines += showsArrow(renderingType, note.arrow) ? 1 : 0;
    }
    return lines;
}

const ProbeArrowNote& noteOf(ProbeArrow arrow) {
    return probeArrowNotes[static_cast<std::size_t>(arrow)];
}

// The legend's line for l with an arrow for each light: each light's letter
// in its colour, then what they are.
float addEachLightsLegendLine(MarkTriangles* into, const ProbeResult& probe, float x, float y, float scale) {
    float at = x;
    for (const DrawnArrow& arrow : drawnArrows(probe)) {
        if (arrow.arrow == ProbeArrow::ToLight) {
            if (into != nullptr) {
                addArrowName(*into, arrow.name, at, y, scale, arrow.color);
            }
            at += arrowNameWidth(arrow.name, scale) + glyphAdvance * scale;
        }
    }
    if (into != nullptr) {
        addText(*into, noteOf(ProbeArrow::ToLight).shortWhat, at + scale, y, scale, captionColor);
    }
    return at + scale + textWidth(noteOf(ProbeArrow::ToLight).shortWhat, scale) - x;
}

float legendWidth(const ProbeResult& probe, float scale) {
    float widest = 0.0f;
    for (const ProbeArrowNote& note : probeArrowNotes) {
        widest = std::max(widest, textWidth(std::string(note.name) + " " + note.shortWhat, scale));
    }
    if (marksEachLightsArrow(probe)) {
        widest = std::max(widest, addEachLightsLegendLine(nullptr, probe, 0.0f, 0.0f, scale));
    }
    return widest;
}

}  // namespace

MarkBox probeLegendBox(const ProbeResult& probe, const Camera& cam, float aspect, int width, int height) {
    // The side view with its caption, and beside it the legend.
    const float scale = textScaleFor(height);
    const float margin = boxMargin * scale;
    const float line = static_cast<float>(lineAdvance) * scale;
    const float legendHeight = static_cast<float>(legendLines(probe.settings.lighting.renderingType)) * line;
    const float boxWidth = margin + sideViewSize * scale + margin + legendWidth(probe, scale) + margin;
    const float boxHeight = margin + std::max(line + sideViewSize * scale, legendHeight) + margin;
    const float bottom = static_cast<float>(height) - margin;
    const MarkBox left{margin, bottom - boxHeight, margin + boxWidth, bottom};
    // Never over the point: then in the right corner.
    const std::optional<PicturePlace> place = picturePlaceOf(cam, aspect, width, height, probe.hit.position);
    const float clear = (ringOuterRadius + 2.0f * outline) * scale;
    const bool pointInLeft = place && place->x < left.x1 + clear && place->y > left.y0 - clear;
    if (!pointInLeft) {
        return left;
    }
    const float right = static_cast<float>(width) - margin;
    return {right - boxWidth, bottom - boxHeight, right, bottom};
}

void addProbeMarks(MarkTriangles& into, const ProbeResult& probe, const Camera& cam, float aspect, int width,
                   int height) {
    const float scale = textScaleFor(height);
    addArrowsAtThePoint(into, probe, cam, aspect, width, height, scale);

    const MarkBox box = probeLegendBox(probe, cam, aspect, width, height);
    const float margin = boxMargin * scale;
    const float line = static_cast<float>(lineAdvance) * scale;
    addRectangle(into, box.x0 - scale, box.y0 - scale, box.x1 + scale, box.y1 + scale, surfaceLineColor);
    addRectangle(into, box.x0, box.y0, box.x1, box.y1, plateColor);
    addText(into, "side view", box.x0 + margin, box.y0 + margin, scale, captionColor);
    addSideView(into, probe, box.x0 + margin, box.y0 + margin + line, scale);
    // The legend's lines at the foot of the box, beside the side view.
    const int lines = legendLines(probe.settings.lighting.renderingType);
    const float x = box.x0 + margin + sideViewSize * scale + margin;
    float y = box.y1 - margin - static_cast<float>(lines) * line + (line - textHeight(scale));
    for (const ProbeArrowNote& note : probeArrowNotes) {
        if (!showsArrow(probe.settings.lighting.renderingType, note.arrow)) {
            continue;
        }
        if (note.arrow == ProbeArrow::ToLight && marksEachLightsArrow(probe)) {
            addEachLightsLegendLine(&into, probe, x, y, scale);
            y += line;
            continue;
        }
        addText(into, note.name, x, y, scale, note.color);
        addText(into, note.shortWhat, x + textWidth("n ", scale) + scale, y, scale, captionColor);
        y += line;
    }
}
