//  mesh_tables_test.cpp
//  The mesh tables against the rules that build them: where each corner lies,
//  its colour, texture coordinate and normal, and how the triangles wind.
//  Which corner comes first on each cube face is seen in mesh_gl_test.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "gl/mesh.h"

namespace {

struct Float3 {
    float x, y, z;
};

Float3 rowPart(const float* row, int first) {
    return {row[first], row[first + 1], row[first + 2]};
}

Float3 minus(Float3 a, Float3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Float3 crossOf(Float3 a, Float3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dotOf(Float3 a, Float3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TEST(MeshTablesTest, QuadCornersFollowTheirNames) {
    static_assert(sizeof quadPositions == 48 && sizeof quadColors == 48 && sizeof quadTexCoords == 32 &&
                      sizeof quadNormals == 48 && sizeof quadIndices == 24,
                  "quad buffer sizes");
    // Corner k by its name: which side of each axis it lies on, and its colour.
    const struct {
        const char* name;
        float x, y;
        Float3 color;
    } corners[4] = {{"top right", 0.5f, 0.5f, {1, 0, 0}},
                    {"bottom right", 0.5f, -0.5f, {0, 1, 0}},
                    {"bottom left", -0.5f, -0.5f, {0, 0, 1}},
                    {"top left", -0.5f, 0.5f, {1, 1, 0}}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(corners[k].name);
        EXPECT_EQ(quadPositions[k][0], corners[k].x);
        EXPECT_EQ(quadPositions[k][1], corners[k].y);
        EXPECT_EQ(quadPositions[k][2], 0.0f);
        EXPECT_EQ(rowPart(quadColors[k], 0).x, corners[k].color.x);
        EXPECT_EQ(rowPart(quadColors[k], 0).y, corners[k].color.y);
        EXPECT_EQ(rowPart(quadColors[k], 0).z, corners[k].color.z);
        // The image stands upright on the square: s runs with x, t with y.
        EXPECT_EQ(quadTexCoords[k][0], corners[k].x + 0.5f);
        EXPECT_EQ(quadTexCoords[k][1], corners[k].y + 0.5f);
        EXPECT_EQ(rowPart(quadNormals[k], 0).z, 1.0f);
        EXPECT_EQ(rowPart(quadNormals[k], 0).x, 0.0f);
        EXPECT_EQ(rowPart(quadNormals[k], 0).y, 0.0f);
    }
    // Two triangles that run clockwise seen from +z, cover all four corners
    // and share the diagonal from corner 1 to corner 3.
    int uses[4] = {};
    for (int t = 0; t < 2; ++t) {
        const GLuint* triangle = &quadIndices[3 * t];
        const Float3 a = rowPart(quadPositions[triangle[0]], 0);
        const Float3 b = rowPart(quadPositions[triangle[1]], 0);
        const Float3 c = rowPart(quadPositions[triangle[2]], 0);
        EXPECT_LT(crossOf(minus(b, a), minus(c, b)).z, 0.0f) << "triangle " << t;
        for (int i = 0; i < 3; ++i) {
            ++uses[triangle[i]];
        }
    }
    EXPECT_EQ(uses[0], 1);
    EXPECT_EQ(uses[1], 2);
    EXPECT_EQ(uses[2], 1);
    EXPECT_EQ(uses[3], 2);
}

TEST(MeshTablesTest, CubeRowsFollowTheFaceRule) {
    static_assert(sizeof cubeVertices == 1056 && sizeof cubeIndices == 144, "cube buffer sizes");
    const Float3 outward[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const Float3 cornerColors[4] = {
        {0.193f, 0.76f, 0.562f}, {0.031f, 0.274f, 0.019f}, {0.563f, 0.373f, 0.07f}, {0.439f, 0.992f, 0.698f}};
    const float cornerTexCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int face = 0; face < 6; ++face) {
        const Float3 n = outward[face];
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("face " + std::to_string(face) + " corner " + std::to_string(k));
            const CubeVertex& row = cubeVertices[4 * face + k];
            const Float3 position = rowPart(row.position, 0);
            // A corner of the unit cube, on this face's plane.
            for (float coordinate : {position.x, position.y, position.z}) {
                EXPECT_EQ(std::fabs(coordinate), 0.5f);
            }
            EXPECT_EQ(dotOf(position, n), 0.5f);
            const Float3 color = rowPart(row.color, 0);
            EXPECT_EQ(color.x, cornerColors[k].x);
            EXPECT_EQ(color.y, cornerColors[k].y);
            EXPECT_EQ(color.z, cornerColors[k].z);
            EXPECT_EQ(row.texCoord[0], cornerTexCoords[k][0]);
            EXPECT_EQ(row.texCoord[1], cornerTexCoords[k][1]);
            const Float3 normal = rowPart(row.normal, 0);
            EXPECT_EQ(normal.x, n.x);
            EXPECT_EQ(normal.y, n.y);
            EXPECT_EQ(normal.z, n.z);
            // Counter-clockwise seen from outside: each turn to the next corner
            // bends around the outward normal, and the corner opposite is the
            // point reflected through the face centre.
            const Float3 next = rowPart(cubeVertices[4 * face + (k + 1) % 4].position, 0);
            const Float3 afterNext = rowPart(cubeVertices[4 * face + (k + 2) % 4].position, 0);
            EXPECT_EQ(dotOf(crossOf(minus(next, position), minus(afterNext, next)), n), 1.0f);
            EXPECT_EQ(dotOf(minus(afterNext, position), minus(afterNext, position)), 2.0f);
        }
    }
    for (int face = 0; face < 6; ++face) {
        const GLuint first = 4 * face;
        const GLuint expected[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        EXPECT_EQ(std::memcmp(&cubeIndices[6 * face], expected, sizeof expected), 0) << "face " << face;
    }
}

}  // namespace
