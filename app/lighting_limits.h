//  lighting_limits.h
//  The ranges the lighting controls keep to, read by the scroll decisions
//  and by the command line, which refuses start values outside them.
#pragma once

constexpr int renderingTypeCount = 7;  // types 1 to 7
constexpr float intensityMin = 0.1f;
constexpr float intensityMax = 1.0f;
// The shininess is 2 raised to an exponent of 1 to 8: 2, 4, ... 256.
constexpr int shinyLogMin = 1;
constexpr int shinyLogMax = 8;
