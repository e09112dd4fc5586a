//  picture_text.h
//  What the program draws over its picture by itself, the same on the
//  desktop and in the browser: triangles in window pixels, each corner with
//  its colour; text in a bitmap font of our own (printable ASCII, 5 by 8
//  pixels a glyph, each lit pixel a square), the plates behind it, and
//  rings. Plain C++: gl/probe_marks.h draws the triangles.
#pragma once

#include <string_view>
#include <vector>

#include "scene/math.h"

// A corner of a triangle in window pixels, from the top-left corner, with its colour.
struct MarkVertex {
    float x;
    float y;
    Vec3 color;
};

// Triangles, three corners each, drawn in order over the picture.
using MarkTriangles = std::vector<MarkVertex>;

// A glyph's cell in the font's own pixels: 5 wide with a column between
// glyphs, 7 above the baseline and one below it for descenders, and a row
// between lines.
constexpr int glyphWidth = 5;
constexpr int glyphHeight = 8;
constexpr int glyphAdvance = 6;
constexpr int lineAdvance = 10;

// How many window pixels a font pixel takes in a picture of this height:
// 2 at the 800 x 600 window, more on a larger one, at least 1.
float textScaleFor(int pictureHeight);

// The width and height text takes at a scale, in window pixels.
float textWidth(std::string_view text, float scale);
float textHeight(float scale);

// The text with its cell's top-left corner at (x, y). A character the font
// has no glyph for shows as a box.
void addText(MarkTriangles& into, std::string_view text, float x, float y, float scale, Vec3 color);

// A filled rectangle from (x0, y0) to (x1, y1).
void addRectangle(MarkTriangles& into, float x0, float y0, float x1, float y1, Vec3 color);

// A ring about (x, y) between two radii.
void addRing(MarkTriangles& into, float x, float y, float inner, float outer, Vec3 color);

// A dark plate, and the text on it with a margin of a font pixel around it.
// Returns the plate's width.
float addLabel(MarkTriangles& into, std::string_view text, float x, float y, float scale, Vec3 color);

// The plates' colour: dark, so that light text reads over any part of the scene.
constexpr Vec3 plateColor{0.06f, 0.08f, 0.08f};
