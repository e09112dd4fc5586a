//  surface_mesh.h
//  A mesh built at run time rather than from a constant table: the sphere,
//  the torus and a model read from a file. Plain data in the cube's vertex
//  layout, so the same attribute locations and the same shader pair draw it.
#pragma once

#include <cstdint>
#include <vector>

// One vertex: position, colour, texture coordinate and unit normal, 44
// bytes, field for field as a row of the cube's table.
struct SurfaceVertex {
    float position[3];
    float color[3];
    float texCoord[2];
    float normal[3];
};

// Triangles, three indices each, into vertices. Every normal is the
// surface's own at that vertex (smooth), not a face's.
struct SurfaceMesh {
    std::vector<SurfaceVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The model read from a file, as the program holds it: its mesh, and a
// count that goes up with every model read (0: none yet), by which the frame
// knows to upload the mesh anew.
struct LoadedModel {
    SurfaceMesh mesh;
    int revision;
};

// The colour a vertex shows in rendering type 1: the cube's four corner
// colours spread over the texture square, so a surface shows the same
// colours the cube's faces do, blended by where the vertex lies in the images
// (coordinates outside 0 to 1 are taken at the square's edge).
void colorFromTexCoord(SurfaceVertex& vertex);
