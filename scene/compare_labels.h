//  compare_labels.h
//  Compare mode's labels on the picture: each half's rendering type and
//  shading, on a plate at the top of the half, beside the divider. Plain
//  C++: gl/probe_marks.h draws them.
#pragma once

#include <string>

#include "scene/color_space.h"
#include "scene/picture_text.h"
#include "scene/scene.h"

// What a half is drawn in.
struct HalfDrawnIn {
    int renderingType;
    Shading shading;
    ColorSpace colorSpace;
};

// A half's label: its type's name and its shading, "4 Phong, per pixel",
// and in linear light that too, "4 Phong, per pixel, linear"; short, its
// type's number for its name, "4, per pixel".
std::string compareLabel(HalfDrawnIn half);
std::string shortCompareLabel(HalfDrawnIn half);

// Appends both halves' labels for a picture width x height pixels: the
// left one ending just left of the divider, the right one starting just
// right of it; where the label would not fit its half, in smaller text,
// and then short.
void addCompareLabels(MarkTriangles& into, int width, int height, HalfDrawnIn left, HalfDrawnIn right);
