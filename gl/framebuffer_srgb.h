//  framebuffer_srgb.h
//  Whether the framebuffer drawn into can encode linear light to sRGB as it
//  stores each pixel, and switching that on and off. The desktop's default
//  framebuffer can (Mesa's always can); WebGL 2's cannot, and the fragment
//  stage encodes instead (framebuffer_srgb_web.cpp).
#pragma once

// Asks the GL once whether the bound framebuffer's colour is stored as sRGB.
bool framebufferEncodesSrgb();

// On: every pixel drawn from now is encoded from linear light as it is
// stored (a clear too, so the frame clears with it off). Off: stored as it
// comes, as the program draws otherwise.
void setFramebufferSrgb(bool on);
