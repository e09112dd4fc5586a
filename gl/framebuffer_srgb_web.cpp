//  framebuffer_srgb_web.cpp
//  WebGL 2's default framebuffer stores the colours as they come and has no
//  switch to encode them: the fragment stage encodes linear light itself.
#include "gl/framebuffer_srgb.h"

bool framebufferEncodesSrgb() {
    return false;
}

void setFramebufferSrgb(bool /*on*/) {}
