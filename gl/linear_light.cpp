//  linear_light.cpp
//  The linear-light frame's GPU objects, made on its first use.
#include "gl/linear_light.h"

#include "gl/framebuffer_srgb.h"

LinearLightGpu createLinearLightGpu(const std::string& dataDirectory) {
    return {.srgbTextures = loadSrgbTextures(dataDirectory), .framebufferEncodes = framebufferEncodesSrgb()};
}
