//  model_file.h
//  A model of one's own: a Wavefront OBJ file read with tinyobjloader into a
//  SurfaceMesh fitted to the cube's box, or the one reason it is refused.
//  Plain code: no OpenGL here; gl/mesh.h uploads the mesh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "scene/surface_mesh.h"

// The largest model file read; a larger one is refused before it is read.
// Whatever a file of this size holds, it is read or refused within a few
// seconds: the reader's time grows with the file, and cutting a face into
// triangles with its corners times its concave ones.
constexpr std::uintmax_t modelFileSizeLimit = std::uintmax_t{32} << 20;
constexpr const char* modelFileSizeLimitText = "32 MiB";
// The most corners a face may have: as many as tinyobjloader counts for a
// face it hands over whole (in one byte).
constexpr std::size_t modelFaceCornerLimit = 255;

// The mesh read, or why there is none.
struct ModelReading {
    SurfaceMesh mesh;
    std::string problem;  // empty when the mesh was read
};

// Reads the file at path: refused when it is missing, unreadable, empty or
// over the size limit, and otherwise as modelFromObjText takes its text.
ModelReading readModelFile(const std::string& path);

// The model in an OBJ text. Polygons are cut into triangles (a quad along
// its shorter diagonal, a larger polygon by cutting off its ears); each
// corner keeps the file's normal and texture coordinate, and where it has
// none it takes the area-weighted mean of the faces' normals around its
// vertex and a projection of its place onto the images (along z, as the
// squares show them). The mesh is then centred on its bounding box and
// scaled so that its largest side is the cube's. Refused: binary data, a
// word where a number belongs (nan and inf among them) or a number too
// large, a face of more than modelFaceCornerLimit corners (these name their
// line), a text that holds no vertices and no faces, no faces, an index out
// of range.
ModelReading modelFromObjText(const std::string& text);

// The one line that names the refused file and says what is wrong with it.
std::string modelRefusalLine(const std::string& path, const std::string& problem);
