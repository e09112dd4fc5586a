//  probe_line.h
//  The line a probe prints on standard output. Plain code.
#pragma once

#include <string>

#include "scene/ray_hit.h"

// The probe's standard-output line, every stored colour as 0 to 255 a
// channel, a value before the clamp over 255 where it is. An object point's names what
// the picture shows there and adds it up to the colour computed, and the
// colour read back:
//   probe X,Y: object N, ambient R G B + diffuse R G B + specular R G B = computed R G B, on screen R G B
//   probe X,Y: object N, per vertex: corners R G B, R G B, R G B weighted 0.21 0.47 0.32 = computed R G B, on screen R
//   G B probe X,Y: object N, vertex colour R G B = computed R G B, on screen R G B probe X,Y: object N, diffuse alone R
//   G B = computed R G B, on screen R G B probe X,Y: object N, per vertex: diffuse alone at the corners R G B, R G B, R
//   G B weighted ... = computed ... probe X,Y: object N, normal (0.124, -0.500, 0.857) as colour R G B = computed R G
//   B, on screen R G B
// and elsewhere:
//   probe X,Y: object N, ambient R G B + light 1 diffuse R G B + specular R G B
//     + light 2 diffuse R G B + specular R G B (falloff 0.420, spot 0.800) = computed R G B, on screen R G B
// with any lights but the one point light without falloff: each light that
// reaches the point in turn, its falloff and spot factors after it (three
// decimals) where it has them;
//   probe X,Y: background, on screen R G B
//   probe X,Y: light marker, on screen R G B
// An object point lit in linear light gives each term and their sum as
// linear values, 0 to 1 a channel (four decimals), and the sum's encoding
// for the screen as the colour computed:
//   probe X,Y: object N, in linear light: ambient r g b + diffuse r g b + specular r g b = r g b,
//   encoded = computed R G B, on screen R G B   (on one line)
std::string probeLine(const ProbeResult& probe);
