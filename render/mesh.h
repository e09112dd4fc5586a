//  mesh.h
//  The unit quad and the unit cube: their constant tables, their upload into
//  vertex arrays and buffers, and the ten objects' positions and spin axes.
#pragma once

#include "render/gl.h"
#include "scene/math.h"

// Attribute locations shared by both meshes and the shader pair:
// 0 position (x, y, z), 1 colour (r, g, b), 2 texture coordinate (s, t),
// 3 normal (x, y, z); all 32-bit floats, none normalised.

// The quad: one row per corner, each attribute in a buffer of its own.
extern const float quadPositions[4][3];
extern const float quadColors[4][3];
extern const float quadTexCoords[4][2];
extern const float quadNormals[4][3];
extern const GLuint quadIndices[6];

// The cube: four rows per face, each row interleaved as
// position x, y, z | colour r, g, b | tex coord s, t | normal x, y, z.
extern const float cubeVertices[24][11];
extern const GLuint cubeIndices[36];

// Object i of the scene is placed at objectPositions[i] and spins about
// rotationAxes[i]; the axes are used as listed, not normalised.
extern const Vec3 objectPositions[10];
extern const Vec3 rotationAxes[10];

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
