//  screenshot.cpp
//  Reading the frame back from OpenGL.
#include "gl/screenshot.h"

#include <algorithm>
#include <cstddef>

#include "gl/gl.h"

// Copies the framebuffer bound for reading into a packed RGB image. readFramebuffer reads and
// flips the rows; readResolvedFramebuffer first blits the samples into a temporary framebuffer,
// then calls it on that. The pack alignment of 1 stays set afterwards.
RgbImage readFramebuffer(int width, int height) {
    RgbImage image{.width = width, .height = height, .pixels = {}};
    // Three bytes a pixel: a width of 801 gives 2403 bytes, which four-byte alignment would pad to
    // 2404.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    image.pixels.resize(rowBytes * height);
    // Rows of any width arrive packed, with no padding to four bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL gives the bottom row first; files start with the top one.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        // With an odd height the middle row stays put: of 5 rows, 0 swaps with 4 and 1 with 3.
        std::swap_ranges(image.pixels.begin() + top * rowBytes, image.pixels.begin() + (top + 1) * rowBytes,
                         image.pixels.begin() + bottom * rowBytes);
    }
    return image;
}

RgbImage readResolvedFramebuffer(int width, int height) {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    // Only the draw target was rebound, so this still reads from the caller's framebuffer. A
    // multisample resolve needs source and destination rectangles of equal size.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    RgbImage image = readFramebuffer(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    return image;
}
