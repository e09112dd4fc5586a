//  linear_light.h
//  What a frame lit in linear light needs of the GL beyond what the stored
//  colours' frame has: the images as sRGB textures, which the GL decodes to
//  linear light as it samples them, and how the lit colour is encoded for
//  the screen. Made the first time a frame draws in linear light, so a run
//  that never does makes none of it.
#pragma once

#include <string>

#include "gl/texture.h"

struct LinearLightGpu {
    TextureHandles srgbTextures;  // the run's two images, each texel decoded as sampled
    // The framebuffer encodes each pixel from linear light as it stores it;
    // otherwise the fragment stage encodes.
    bool framebufferEncodes;
    // The framebuffer's encoding is on now: it is kept on from one frame in
    // linear light to the next, and switched only when a frame asks for the
    // other state (switchFramebufferEncoding, gl/frame_renderer.cpp).
    bool framebufferEncoding = false;
};

// The sRGB textures from the images in dataDirectory, and whether the
// framebuffer can encode.
LinearLightGpu createLinearLightGpu(const std::string& dataDirectory);
