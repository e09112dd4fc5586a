//  shapes_test.cpp
//  The sphere and the torus at the start detail and the coarsest and finest
//  the program takes: inside the cube's box and filling it, smooth normals
//  that are the surfaces' own, outward-facing triangles as many as the detail
//  asks for, texture coordinates that wrap the images, and the colours of
//  type 1.
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "scene/math.h"
#include "scene/shapes.h"

namespace {

Vec3 positionOf(const SurfaceVertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}

Vec3 normalOf(const SurfaceVertex& v) {
    return {v.normal[0], v.normal[1], v.normal[2]};
}

float lengthOf(Vec3 v) {
    return std::sqrt(dot(v, v));
}

struct ShapeCase {
    const char* name;
    SurfaceMesh (*make)(int detail);
    Vec3 boxHalfSide;  // the bounding box's half sides
    // The exact unit normal of the surface at a point of it.
    Vec3 (*exactNormal)(Vec3 point);
    // The triangles at a detail: the sphere's pole rings have one a cell.
    std::size_t (*triangles)(int detail);
    int detail;
};

Vec3 sphereNormal(Vec3 p) {
    return normalize(p);
}

// The direction from the nearest point of the ring (radius torusRingRadius in z = 0) to p.
Vec3 torusNormal(Vec3 p) {
    const float inPlane = std::sqrt(p.x * p.x + p.y * p.y);
    const Vec3 ringPoint{p.x / inPlane * torusRingRadius, p.y / inPlane * torusRingRadius, 0.0f};
    return normalize(p - ringPoint);
}

std::size_t sphereTriangles(int detail) {
    return static_cast<std::size_t>(2 * detail * (detail / 2 - 1));
}

std::size_t torusTriangles(int detail) {
    return static_cast<std::size_t>(detail * (detail / 2) * 2);
}

// clang-format off
const ShapeCase shapeCases[] = {
//   name      make        box's half sides                 exact normal  triangles        detail
    {"sphere", makeSphere, {0.5f, 0.5f, 0.5f},              sphereNormal, sphereTriangles, surfaceDetailStart},
    {"sphere", makeSphere, {0.5f, 0.5f, 0.5f},              sphereNormal, sphereTriangles, 8},
    {"sphere", makeSphere, {0.5f, 0.5f, 0.5f},              sphereNormal, sphereTriangles, 256},
    {"torus",  makeTorus,  {0.5f, 0.5f, torusTubeRadius},   torusNormal,  torusTriangles,  surfaceDetailStart},
    {"torus",  makeTorus,  {0.5f, 0.5f, torusTubeRadius},   torusNormal,  torusTriangles,  8},
    {"torus",  makeTorus,  {0.5f, 0.5f, torusTubeRadius},   torusNormal,  torusTriangles,  256},
};
// clang-format on

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    static SurfaceMesh made() {
        return GetParam().make(GetParam().detail);
    }
};

TEST_P(ShapeTest, FillsTheCubesBoxAboutTheOrigin) {
    const SurfaceMesh mesh = made();
    Vec3 low{1e9f, 1e9f, 1e9f};
    Vec3 high{-1e9f, -1e9f, -1e9f};
    for (const SurfaceVertex& v : mesh.vertices) {
        low = {std::fmin(low.x, v.position[0]), std::fmin(low.y, v.position[1]), std::fmin(low.z, v.position[2])};
        high = {std::fmax(high.x, v.position[0]), std::fmax(high.y, v.position[1]), std::fmax(high.z, v.position[2])};
    }
    const Vec3 half = GetParam().boxHalfSide;
    EXPECT_NEAR(high.x, half.x, 1e-5f);
    EXPECT_NEAR(high.y, half.y, 1e-5f);
    EXPECT_NEAR(high.z, half.z, 1e-5f);
    EXPECT_NEAR(low.x, -half.x, 1e-5f);
    EXPECT_NEAR(low.y, -half.y, 1e-5f);
    EXPECT_NEAR(low.z, -half.z, 1e-5f);
}

TEST_P(ShapeTest, NormalsAreTheSurfacesOwnUnitNormals) {
    const ShapeCase& shape = GetParam();
    const SurfaceMesh mesh = made();
    for (const SurfaceVertex& v : mesh.vertices) {
        const Vec3 normal = normalOf(v);
        ASSERT_NEAR(lengthOf(normal), 1.0f, 1e-5f);
        const Vec3 exact = shape.exactNormal(positionOf(v));
        ASSERT_GT(dot(normal, exact), 0.99999f)
            << "at " << v.position[0] << " " << v.position[1] << " " << v.position[2];
    }
}

// Every triangle turns counter-clockwise toward the side its normals point
// to, as the cube's faces do from outside, and none is without area; there
// are as many as the detail cuts.
TEST_P(ShapeTest, TrianglesFaceOutwardAndHaveArea) {
    const SurfaceMesh mesh = made();
    ASSERT_EQ(mesh.indices.size(), 3 * GetParam().triangles(GetParam().detail));
    for (std::size_t at = 0; at < mesh.indices.size(); at += 3) {
        ASSERT_LT(mesh.indices[at], mesh.vertices.size());
        ASSERT_LT(mesh.indices[at + 1], mesh.vertices.size());
        ASSERT_LT(mesh.indices[at + 2], mesh.vertices.size());
        const SurfaceVertex& a = mesh.vertices[mesh.indices[at]];
        const SurfaceVertex& b = mesh.vertices[mesh.indices[at + 1]];
        const SurfaceVertex& c = mesh.vertices[mesh.indices[at + 2]];
        const Vec3 faceNormal = cross(positionOf(b) - positionOf(a), positionOf(c) - positionOf(a));
        ASSERT_GT(lengthOf(faceNormal), 1e-7f) << "triangle " << at / 3;
        const Vec3 meanNormal = normalOf(a) + normalOf(b) + normalOf(c);
        ASSERT_GT(dot(faceNormal, meanNormal), 0.0f) << "triangle " << at / 3;
    }
}

// The images wrap once around: s and t each cover 0 to 1, and the seam's
// two columns of vertices stand at the same places.
TEST_P(ShapeTest, TextureCoordinatesCoverTheImagesOnce) {
    const SurfaceMesh mesh = made();
    float lowS = 1.0f;
    float highS = 0.0f;
    float lowT = 1.0f;
    float highT = 0.0f;
    for (const SurfaceVertex& v : mesh.vertices) {
        lowS = std::fmin(lowS, v.texCoord[0]);
        highS = std::fmax(highS, v.texCoord[0]);
        lowT = std::fmin(lowT, v.texCoord[1]);
        highT = std::fmax(highT, v.texCoord[1]);
    }
    EXPECT_EQ(lowS, 0.0f);
    EXPECT_EQ(highS, 1.0f);
    EXPECT_EQ(lowT, 0.0f);
    EXPECT_EQ(highT, 1.0f);
    for (const SurfaceVertex& seam : mesh.vertices) {
        if (seam.texCoord[0] != 0.0f) {
            continue;
        }
        bool partnerFound = false;
        for (const SurfaceVertex& other : mesh.vertices) {
            partnerFound = partnerFound || (other.texCoord[0] == 1.0f && other.texCoord[1] == seam.texCoord[1] &&
                                            lengthOf(positionOf(other) - positionOf(seam)) < 1e-6f);
        }
        ASSERT_TRUE(partnerFound) << "t = " << seam.texCoord[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(shapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             return std::string(info.param.name) + "_detail_" + std::to_string(info.param.detail);
                         });

// The start detail cuts the sphere finely: 64 segments around, 32 rings.
TEST(ShapesTest, TheStartDetailIsSixtyFourSegmentsAround) {
    EXPECT_EQ(surfaceDetailStart, 64);
    EXPECT_EQ(halfTheDetail(surfaceDetailStart), 32);
    EXPECT_EQ(makeSphere(surfaceDetailStart).vertices.size(), 33u * 65u);
    EXPECT_EQ(makeTorus(surfaceDetailStart).vertices.size(), 33u * 65u);
}

TEST(ShapesTest, SphereAndTorusDiffer) {
    const SurfaceMesh sphere = makeSphere(surfaceDetailStart);
    const SurfaceMesh torus = makeTorus(surfaceDetailStart);
    // The torus has a hole where the sphere has its centre's axis.
    float torusNearestAxis = 1.0f;
    for (const SurfaceVertex& v : torus.vertices) {
        torusNearestAxis = std::fmin(torusNearestAxis, std::hypot(v.position[0], v.position[1]));
    }
    float sphereNearestAxis = 1.0f;
    for (const SurfaceVertex& v : sphere.vertices) {
        sphereNearestAxis = std::fmin(sphereNearestAxis, std::hypot(v.position[0], v.position[1]));
    }
    EXPECT_NEAR(torusNearestAxis, torusRingRadius - torusTubeRadius, 1e-5f);
    EXPECT_LT(sphereNearestAxis, 1e-5f);
}

// Type 1 shows the cube's corner colours: at the images' corners a surface
// has the colour of the cube's corner with that texture coordinate.
TEST(SurfaceColorTest, CornersOfTheImagesHaveTheCubesCornerColours) {
    struct Corner {
        float s;
        float t;
        float color[3];
    };
    // clang-format off
    const Corner corners[] = {
    //    s     t     colour
        {0.0f, 1.0f, {0.193f, 0.76f,  0.562f}},
        {1.0f, 1.0f, {0.031f, 0.274f, 0.019f}},
        {1.0f, 0.0f, {0.563f, 0.373f, 0.07f}},
        {0.0f, 0.0f, {0.439f, 0.992f, 0.698f}},
        {2.0f, -1.0f, {0.563f, 0.373f, 0.07f}},  // outside the square: its nearest corner
    };
    // clang-format on
    for (const Corner& corner : corners) {
        SurfaceVertex v{};
        v.texCoord[0] = corner.s;
        v.texCoord[1] = corner.t;
        colorFromTexCoord(v);
        for (int c = 0; c < 3; ++c) {
            EXPECT_FLOAT_EQ(v.color[c], corner.color[c]) << corner.s << " " << corner.t;
        }
    }
    SurfaceVertex middle{};
    middle.texCoord[0] = 0.5f;
    middle.texCoord[1] = 0.5f;
    colorFromTexCoord(middle);
    EXPECT_NEAR(middle.color[1], (0.76f + 0.274f + 0.373f + 0.992f) / 4.0f, 1e-6f);
}

}  // namespace
