//  model_file_test.cpp
//  Models from OBJ texts and files: what is kept from the file, what is
//  made where it has nothing (smooth normals, projected texture
//  coordinates), the fit to the cube's box, and every refusal.
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "scene/math.h"
#include "scene/model_file.h"
#include "tests/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

Vec3 positionOf(const SurfaceVertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}

Vec3 normalOf(const SurfaceVertex& v) {
    return {v.normal[0], v.normal[1], v.normal[2]};
}

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The vertex of the mesh at a place, or nullptr.
const SurfaceVertex* vertexAt(const SurfaceMesh& mesh, Vec3 place) {
    for (const SurfaceVertex& v : mesh.vertices) {
        const Vec3 d = positionOf(v) - place;
        if (dot(d, d) < 1e-10f) {
            return &v;
        }
    }
    return nullptr;
}

ModelReading read(const std::string& text) {
    const ModelReading reading = modelFromObjText(text);
    EXPECT_EQ(reading.problem, "");
    return reading;
}

// A square pyramid without normals or texture coordinates, 4 wide and 2
// high, its base at y = 10: four sides and the base as one quad.
const char* const pyramid =
    "v -2 10 -2\nv 2 10 -2\nv 2 10 2\nv -2 10 2\nv 0 12 0\n"
    "f 1 2 3 4\n"
    "f 4 3 5\nf 3 2 5\nf 2 1 5\nf 1 4 5\n";

TEST(ModelFileTest, FitsTheModelToTheCubesBox) {
    const ModelReading reading = read(pyramid);
    // 4 by 2 by 4 becomes 1 by 0.5 by 1, centred on the origin.
    EXPECT_NE(vertexAt(reading.mesh, {-0.5f, -0.25f, -0.5f}), nullptr);
    EXPECT_NE(vertexAt(reading.mesh, {0.5f, -0.25f, 0.5f}), nullptr);
    EXPECT_NE(vertexAt(reading.mesh, {0.0f, 0.25f, 0.0f}), nullptr);
}

TEST(ModelFileTest, CutsPolygonsIntoTriangles) {
    const ModelReading reading = read(pyramid);
    EXPECT_EQ(reading.mesh.indices.size(), 3u * (2 + 4));
    const ModelReading pentagon = read("v 0 0 0\nv 2 0 0\nv 3 1 0\nv 1 3 0\nv -1 1 0\nf 1 2 3 4 5\n");
    EXPECT_EQ(pentagon.mesh.indices.size(), 3u * 3);
}

// Without normals in the file, a vertex shared by faces takes the mean of
// their normals weighted by area: at the apex the four equal sides cancel
// sideways, at a base corner the large base pulls the normal down.
TEST(ModelFileTest, ComputesAreaWeightedSmoothNormalsWhereTheFileHasNone) {
    const ModelReading reading = read(pyramid);
    const SurfaceVertex* apex = vertexAt(reading.mesh, {0.0f, 0.25f, 0.0f});
    ASSERT_NE(apex, nullptr);
    expectNear(normalOf(*apex), {0.0f, 1.0f, 0.0f}, 1e-6f);

    // At the corner (2, 10, 2): the base's normal (0, -16, 0) (twice its
    // area, as both its triangles add theirs) and the two sides that meet
    // there, each (twice its area) 8 outward along its axis plus 8 up.
    const SurfaceVertex* corner = vertexAt(reading.mesh, {0.5f, -0.25f, 0.5f});
    ASSERT_NE(corner, nullptr);
    const Vec3 sum{8.0f, -16.0f + 8.0f + 8.0f, 8.0f};
    expectNear(normalOf(*corner), normalize(sum), 1e-6f);
}

TEST(ModelFileTest, KeepsTheFilesNormalsMadeUnitAndItsTextureCoordinates) {
    const ModelReading reading = read(
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0.25 0.5\nvt 0.75 0.5\nvt 0.75 1\nvt 0.25 1\n"
        "vn 0 0 3\nvn 0 2 2\n"
        "f 1/1/1 2/2/1 3/3/2 4/4/2\n");
    ASSERT_EQ(reading.mesh.vertices.size(), 4u);
    ASSERT_EQ(reading.mesh.indices.size(), 6u);
    const SurfaceVertex* first = vertexAt(reading.mesh, {-0.5f, -0.5f, 0.0f});
    const SurfaceVertex* third = vertexAt(reading.mesh, {0.5f, 0.5f, 0.0f});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    expectNear(normalOf(*first), {0.0f, 0.0f, 1.0f}, 1e-6f);
    expectNear(normalOf(*third), normalize({0.0f, 1.0f, 1.0f}), 1e-6f);
    EXPECT_FLOAT_EQ(first->texCoord[0], 0.25f);
    EXPECT_FLOAT_EQ(first->texCoord[1], 0.5f);
    EXPECT_FLOAT_EQ(third->texCoord[0], 0.75f);
    EXPECT_FLOAT_EQ(third->texCoord[1], 1.0f);
}

// Without texture coordinates, the images are projected along z onto the
// fitted model, as they stand on the squares: s from left to right, t from
// bottom to top.
TEST(ModelFileTest, ProjectsTheImagesWhereTheFileHasNoTextureCoordinates) {
    const ModelReading reading = read(pyramid);
    for (const SurfaceVertex& v : reading.mesh.vertices) {
        EXPECT_FLOAT_EQ(v.texCoord[0], v.position[0] + 0.5f);
        EXPECT_FLOAT_EQ(v.texCoord[1], v.position[1] + 0.5f);
    }
}

// A corner keeps its own normal and texture coordinate: the same vertex
// with two normals is two vertices of the mesh, the same with one is one.
TEST(ModelFileTest, SharesAVertexOnlyWhereTheCornersAgree) {
    const ModelReading split = read(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvn 0 0 1\nvn 0 1 0\n"
        "f 1//1 2//1 3//1\nf 2//2 4//2 3//2\n");
    EXPECT_EQ(split.mesh.vertices.size(), 6u);
    const ModelReading shared = read("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n");
    EXPECT_EQ(shared.mesh.vertices.size(), 4u);
}

// Negative indices count back from the last vertex read.
TEST(ModelFileTest, ReadsNegativeIndices) {
    const ModelReading relative = read("v 0 0 0\nv 2 0 0\nv 0 2 0\nf -3 -2 -1\nv 2 2 0\nf -3 -1 -2\n");
    const ModelReading absolute = read("v 0 0 0\nv 2 0 0\nv 0 2 0\nf 1 2 3\nv 2 2 0\nf 2 4 3\n");
    ASSERT_EQ(relative.mesh.indices.size(), absolute.mesh.indices.size());
    for (std::size_t at = 0; at < relative.mesh.indices.size(); ++at) {
        const SurfaceVertex& a = relative.mesh.vertices[relative.mesh.indices[at]];
        const SurfaceVertex& b = absolute.mesh.vertices[absolute.mesh.indices[at]];
        expectNear(positionOf(a), positionOf(b), 0.0f);
    }
}

struct RefusedText {
    const char* what;
    std::string text;
    const char* problemHas;
};

// clang-format off
const RefusedText refusedTexts[] = {
    {"binary data",              std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),   "binary data"},
    {"no vertices, no faces",    "# only a comment\nhello world\n",                  "no vertices and no faces"},
    {"vertices, no faces",       "v 0 0 0\nv 1 0 0\nv 0 1 0\n",                      "no faces"},
    {"vertex past the end",      "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n",             "does not have"},
    {"vertex past the end, quad","v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3 9\n",           "does not have"},
    {"vertex before the first",  "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 -2 -1\n",          "does not have"},
    {"index 0",                  "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n",             "index 0"},
    {"normal past the end",      "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//2 3//1\n", "normal"},
    {"texture coordinate past",  "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/3 3/1\n", "texture coordinate"},
    {"overflowing coordinate",   "v 0 0 0\nv 1e39 0 0\nv 0 1 0\nf 1 2 3\n",          "not finite"},
    {"overflowing normal",       "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 -1e300\nf 1//1 2//1 3//1\n", "not finite"},
};
// clang-format on

class RefusedTextTest : public ::testing::TestWithParam<RefusedText> {};

TEST_P(RefusedTextTest, SaysWhatIsWrongAndGivesNoMesh) {
    const ModelReading reading = modelFromObjText(GetParam().text);
    EXPECT_NE(reading.problem.find(GetParam().problemHas), std::string::npos) << reading.problem;
    EXPECT_EQ(reading.problem.find('\n'), std::string::npos);
    EXPECT_TRUE(reading.mesh.vertices.empty());
    EXPECT_TRUE(reading.mesh.indices.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedTextTest, ::testing::ValuesIn(refusedTexts),
                         [](const ::testing::TestParamInfo<RefusedText>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.what)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

class ModelFileReadTest : public ScratchDirectoryTest {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

TEST_F(ModelFileReadTest, ReadsAFile) {
    const ModelReading reading = readModelFile(write("pyramid.obj", pyramid));
    EXPECT_EQ(reading.problem, "");
    EXPECT_EQ(reading.mesh.indices.size(), 18u);
}

TEST_F(ModelFileReadTest, RefusesWhatIsNoReadableFileOfAModelsSize) {
    const std::string missing = (dir / "missing.obj").string();
    const std::string empty = write("empty.obj", "");
    const std::string folder = (dir / "folder.obj").string();
    fs::create_directory(folder);
    const std::string pipe = (dir / "pipe.obj").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A sparse file just over the limit takes no room on the disk.
    const std::string large = write("large.obj", "v 0 0 0\n");
    fs::resize_file(large, modelFileSizeLimit + 1);
    struct Case {
        std::string path;
        const char* problemHas;
    };
    const Case cases[] = {
        {missing, "no such file"},       {empty, "empty"}, {folder, "folder"}, {pipe, "cannot be read"},
        {large, modelFileSizeLimitText},
    };
    for (const Case& c : cases) {
        const ModelReading reading = readModelFile(c.path);
        EXPECT_NE(reading.problem.find(c.problemHas), std::string::npos) << c.path << ": " << reading.problem;
        EXPECT_TRUE(reading.mesh.vertices.empty()) << c.path;
    }
}

TEST(ModelRefusalLineTest, NamesTheFileAndTheProblemInOneLine) {
    EXPECT_EQ(modelRefusalLine("models/teapot.obj", "it has no faces"),
              "Model \"models/teapot.obj\" not loaded: it has no faces");
}

}  // namespace
