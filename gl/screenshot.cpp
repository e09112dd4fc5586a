//  screenshot.cpp
//  Reading the frame back from OpenGL.
#include "gl/screenshot.h"

#include <algorithm>
#include <cstddef>

#include "gl/gl.h"

RgbImage readFramebuffer(int width, int height) {
    RgbImage image{.width = width, .height = height, .pixels = {}};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    image.pixels.resize(rowBytes * height);
    // Rows of any width arrive packed, with no padding to four bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL gives the bottom row first; files start with the top one.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.pixels.begin() + top * rowBytes, image.pixels.begin() + (top + 1) * rowBytes,
                         image.pixels.begin() + bottom * rowBytes);
    }
    return image;
}
