//  mesh.h
//  The unit quad and the unit cube: their constant tables and their upload
//  into vertex arrays and buffers; and the upload of the meshes made at run
//  time (the sphere, the torus, a model) in the cube's layout.
#pragma once

#include <span>

#include "gl/gl.h"
#include "scene/ray_hit.h"
#include "scene/surface_mesh.h"

// The attribute locations both meshes feed and the shader pair declares;
// every attribute is 32-bit floats, not normalised.
constexpr GLuint positionAttribute = 0;  // x, y, z
constexpr GLuint colorAttribute = 1;     // r, g, b
constexpr GLuint texCoordAttribute = 2;  // s, t
constexpr GLuint normalAttribute = 3;    // x, y, z

// The quad: one row per corner, each attribute in a buffer of its own.
extern const float quadPositions[4][3];
extern const float quadColors[4][3];
extern const float quadTexCoords[4][2];
extern const float quadNormals[4][3];
extern const GLuint quadIndices[6];

// One interleaved row of the cube's vertex buffer, 44 bytes.
struct CubeVertex {
    float position[3];
    float color[3];
    float texCoord[2];
    float normal[3];
};

// The cube: four rows per face.
extern const CubeVertex cubeVertices[24];
extern const GLuint cubeIndices[36];

// The GPU names of both meshes. The vertex arrays keep their element buffers,
// so binding quadVAO or cubeVAO is all a draw needs.
struct MeshHandles {
    GLuint quadVAO;
    GLuint quadPositionVBO;
    GLuint quadColorVBO;
    GLuint quadTexCoordVBO;
    GLuint quadNormalVBO;
    GLuint quadEBO;
    GLuint cubeVAO;
    GLuint cubeVBO;
    GLuint cubeEBO;
};

// Uploads both meshes. Leaves no vertex array and no array buffer bound.
MeshHandles createMeshes();

// Deletes the two vertex arrays and the seven buffers, one name per call,
// in the order createMeshes made them.
void deleteMeshes(const MeshHandles& meshes);

// The triangles of the quad or the cube as the probe's ray meets them, made
// from the tables above on first use.
std::span<const SurfaceTriangle> meshSurface(bool cubes);
// A mesh made at run time on the GPU: its vertex array, which keeps the
// element buffer, and the number of indices a draw takes. A zero vertex
// array means not uploaded.
struct SurfaceMeshHandles {
    GLuint vao;
    GLuint vbo;
    GLuint ebo;
    GLsizei indexCount;
};

// Uploads the mesh with the cube's attribute layout. Leaves no vertex array
// and no array buffer bound.
SurfaceMeshHandles createSurfaceMesh(const SurfaceMesh& mesh);
// Deletes what createSurfaceMesh made, if anything, in the same order.
void deleteSurfaceMesh(const SurfaceMeshHandles& handles);
