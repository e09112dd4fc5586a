//  mesh_tables_test.cpp
//  The mesh and instance tables against the rules that build them and against
//  values written out here a second time, so a typo in either place shows.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "render/mesh.h"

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

TEST(MeshTablesTest, QuadCornersAreTopRightBottomRightBottomLeftTopLeft) {
    const float positions[4][3] = {{0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}};
    const float colors[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    const float texCoords[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    const float normals[4][3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const GLuint indices[6] = {0, 1, 3, 1, 2, 3};
    static_assert(sizeof quadPositions == 48 && sizeof quadColors == 48 && sizeof quadTexCoords == 32 &&
                      sizeof quadNormals == 48 && sizeof quadIndices == 24,
                  "quad buffer sizes");
    EXPECT_EQ(std::memcmp(quadPositions, positions, sizeof positions), 0);
    EXPECT_EQ(std::memcmp(quadColors, colors, sizeof colors), 0);
    EXPECT_EQ(std::memcmp(quadTexCoords, texCoords, sizeof texCoords), 0);
    EXPECT_EQ(std::memcmp(quadNormals, normals, sizeof normals), 0);
    EXPECT_EQ(std::memcmp(quadIndices, indices, sizeof indices), 0);
}

TEST(MeshTablesTest, CubeRowsFollowTheFaceRule) {
    static_assert(sizeof cubeVertices == 1056 && sizeof cubeVertices[0] == 44 && sizeof cubeIndices == 144,
                  "cube buffer sizes");
    const Float3 outward[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const Float3 cornerColors[4] = {
        {0.193f, 0.76f, 0.562f}, {0.031f, 0.274f, 0.019f}, {0.563f, 0.373f, 0.07f}, {0.439f, 0.992f, 0.698f}};
    const float cornerTexCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int face = 0; face < 6; ++face) {
        const Float3 n = outward[face];
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("face " + std::to_string(face) + " corner " + std::to_string(k));
            const float* row = cubeVertices[4 * face + k];
            const Float3 position = rowPart(row, 0);
            // A corner of the unit cube, on this face's plane.
            for (float coordinate : {position.x, position.y, position.z}) {
                EXPECT_EQ(std::fabs(coordinate), 0.5f);
            }
            EXPECT_EQ(dotOf(position, n), 0.5f);
            const Float3 color = rowPart(row, 3);
            EXPECT_EQ(color.x, cornerColors[k].x);
            EXPECT_EQ(color.y, cornerColors[k].y);
            EXPECT_EQ(color.z, cornerColors[k].z);
            EXPECT_EQ(row[6], cornerTexCoords[k][0]);
            EXPECT_EQ(row[7], cornerTexCoords[k][1]);
            const Float3 normal = rowPart(row, 8);
            EXPECT_EQ(normal.x, n.x);
            EXPECT_EQ(normal.y, n.y);
            EXPECT_EQ(normal.z, n.z);
            // Counter-clockwise seen from outside: each turn to the next corner
            // bends around the outward normal, and the corner opposite is the
            // point reflected through the face centre.
            const Float3 next = rowPart(cubeVertices[4 * face + (k + 1) % 4], 0);
            const Float3 afterNext = rowPart(cubeVertices[4 * face + (k + 2) % 4], 0);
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

TEST(MeshTablesTest, CubeRowsMatchTheWrittenOutRows) {
    struct Row {
        int index;
        float values[11];
    };
    for (const Row& row : {
             Row{0, {-0.5f, -0.5f, 0.5f, 0.193f, 0.76f, 0.562f, 0, 1, 0, 0, 1}},
             Row{7, {0.5f, 0.5f, -0.5f, 0.439f, 0.992f, 0.698f, 0, 0, 0, 0, -1}},
             Row{9, {-0.5f, -0.5f, 0.5f, 0.031f, 0.274f, 0.019f, 1, 1, -1, 0, 0}},
             Row{14, {0.5f, 0.5f, -0.5f, 0.563f, 0.373f, 0.07f, 1, 0, 1, 0, 0}},
             Row{16, {-0.5f, 0.5f, 0.5f, 0.193f, 0.76f, 0.562f, 0, 1, 0, 1, 0}},
             Row{22, {0.5f, -0.5f, 0.5f, 0.563f, 0.373f, 0.07f, 1, 0, 0, -1, 0}},
         }) {
        EXPECT_EQ(std::memcmp(cubeVertices[row.index], row.values, sizeof row.values), 0) << "row " << row.index;
    }
}

TEST(MeshTablesTest, InstanceTables) {
    struct Row {
        int index;
        Vec3 position;
        Vec3 axis;
    };
    for (const Row& row :
         {Row{0, {0, 0, 0}, {-0.618f, 0.471f, 0.63f}}, Row{1, {2, 5, -15}, {0.061f, -0.979f, 0.193f}},
          Row{3, {-3.8f, -2, -12.3f}, {0.849f, -0.328f, 0.413f}}, Row{6, {1.3f, -2, -2.5f}, {-0.439f, -0.57f, -0.695f}},
          Row{9, {-1.3f, 1, -1.5f}, {-0.461f, 0.384f, 0.8f}}}) {
        SCOPED_TRACE("object " + std::to_string(row.index));
        EXPECT_EQ(std::memcmp(&objectPositions[row.index], &row.position, sizeof(Vec3)), 0);
        EXPECT_EQ(std::memcmp(&rotationAxes[row.index], &row.axis, sizeof(Vec3)), 0);
    }
    // Every axis is a unit vector rounded to three decimals; the furthest
    // from length 1 is axis 3 at 0.99948. A mistyped digit in one of the
    // larger components moves a length by more than this allows.
    for (int i = 0; i < 10; ++i) {
        const Vec3 a = rotationAxes[i];
        EXPECT_NEAR(std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z), 1.0, 0.0006) << "axis " << i;
    }
}

}  // namespace
