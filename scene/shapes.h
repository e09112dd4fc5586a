//  shapes.h
//  The sphere and the torus, generated with smooth normals and texture
//  coordinates that wrap the images once around, each fitted to the cube's
//  box: centred on the object's origin, as large as the cube.
#pragma once

#include "scene/surface_mesh.h"

// How finely the shapes are cut, their detail: the sphere's segments around
// its axis (y), with half as many rings from pole to pole; the torus's
// segments around its ring, with half as many around its tube. The program
// starts at 64; a coarse cut shows how per-vertex shading smears the light.
constexpr int surfaceDetailStart = 64;

// The rings from pole to pole, or the segments around the tube, for a detail.
int halfTheDetail(int detail);

// The torus lies in the plane z = 0, facing the eye as the squares do; its
// ring's radius and its tube's add up to the cube's half side.
constexpr float torusRingRadius = 0.34f;
constexpr float torusTubeRadius = 0.16f;

// A sphere of radius 0.5 about the origin, poles on the y axis: s runs once
// around from the -x side through +z, t from 0 at the bottom pole to 1 at the
// top. The detail is at least 4.
SurfaceMesh makeSphere(int detail);
// A torus about the z axis: s runs once around the ring, t once around the
// tube. The detail is at least 4.
SurfaceMesh makeTorus(int detail);
