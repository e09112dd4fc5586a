//  limits.h
//  The ranges the lighting controls keep to, read by the key, wheel and
//  panel decisions and by the command line, which refuses start values
//  outside them.
#pragma once

#include "scene/rendering_types.h"

constexpr float intensityMin = 0.1f;
constexpr float intensityMax = 1.0f;
// The shininess is 2 raised to an exponent of 1 to 8: 2, 4, ... 256.
constexpr int shinyLogMin = 1;
constexpr int shinyLogMax = 8;

// The round surfaces' detail: the segments around the sphere and the torus.
constexpr int surfaceDetailMin = 8;
constexpr int surfaceDetailMax = 256;

// Each coordinate of a light's place or direction, from minus this to this.
constexpr float lightCoordinateMax = 10000.0f;
// A spot's cone angles, in degrees from its direction.
constexpr float coneDegreesMax = 90.0f;
// Each of a falloff's own c, l and q, from 0.
constexpr float falloffTermMax = 1000.0f;
