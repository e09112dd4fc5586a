//  color_space.h
//  The two colour spaces the lighting can add up in: the colours as they
//  are stored (the images' bytes, the colours the panel shows), or linear
//  light, decoded from sRGB before the lighting and encoded for the screen
//  after it, with the exact sRGB curves (not a power of 2.2). Plain C++; no
//  OpenGL here.
#pragma once

#include "scene/math.h"

enum class ColorSpace { Stored, Linear };

// "stored", "linear": as the command line, the panel and the page name them.
const char* colorSpaceName(ColorSpace space);

// Linear for stored, stored for linear: what the key that switches them gives.
ColorSpace otherColorSpace(ColorSpace space);

// A colour as the lighting in a colour space takes it: as stored, or decoded
// to linear light. The frame decodes its colours so before it uploads them.
Vec3 lightingValue(Vec3 stored, ColorSpace space);

// A stored (sRGB) value to linear light, channel by channel:
// c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055)^2.4.
float decodeSrgb(float stored);
Vec3 decodeSrgb(Vec3 stored);

// Linear light to a stored (sRGB) value, channel by channel:
// v <= 0.0031308 ? 12.92 v : 1.055 v^(1 / 2.4) - 0.055.
float encodeSrgb(float linear);
Vec3 encodeSrgb(Vec3 linear);

// Both curves take values from 0 to 1, clamping any other first, and are
// computed in double, rounded once to single precision; 0 and 1 go to
// themselves exactly.

// The linear value that a framebuffer encoding linear light stores as the
// byte the stored value itself is stored as: that byte's own value decoded,
// so that no rounding of the encoding can land on the byte beside it. What
// an encoding frame clears with, and the lamp shows, to look as stored.
float decodedStoredByte(float stored);
Vec3 decodedStoredByte(Vec3 stored);
