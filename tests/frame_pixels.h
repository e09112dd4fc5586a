//  frame_pixels.h
//  The GL tests' frames read back: the program's window, 800 x 600, its
//  pixels as RGBA bytes, and how far two colours lie apart.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "gl/gl.h"
#include "scene/lighting_model.h"
#include "scene/ray_hit.h"

inline constexpr int frameWidth = 800;
inline constexpr int frameHeight = 600;

// RGBA bytes of the whole frame, bottom row first.
using Frame = std::vector<unsigned char>;

inline Frame readFrame() {
    Frame rgba(static_cast<std::size_t>(frameWidth) * frameHeight * 4);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The frame's pixel at a window place counted from the top-left.
inline ColorBytes pixelOf(const Frame& frame, ProbedPixel at) {
    const std::size_t i = 4 * (static_cast<std::size_t>(frameHeight - 1 - at.y) * frameWidth + at.x);
    return {frame[i], frame[i + 1], frame[i + 2]};
}

inline int largestChannelGap(ColorBytes a, ColorBytes b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}
