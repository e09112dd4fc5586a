//  probe_line.h
//  The line a probe prints on standard output. Plain code.
#pragma once

#include <string>

#include "scene/ray_hit.h"

// The probe's standard-output line, every colour as 0 to 255 a channel:
//   probe X,Y: object N, ambient R G B + diffuse R G B + specular R G B = computed R G B, on screen R G B
//   probe X,Y: background, on screen R G B
//   probe X,Y: light marker, on screen R G B
// An object point lit in linear light gives each term and their sum as
// linear values, 0 to 1 a channel (four decimals), and the sum's encoding
// for the screen as the colour computed:
//   probe X,Y: object N, in linear light: ambient r g b + diffuse r g b + specular r g b = r g b,
//   encoded = computed R G B, on screen R G B   (on one line)
std::string probeLine(const ProbeResult& probe);
