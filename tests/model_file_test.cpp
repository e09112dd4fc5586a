//  model_file_test.cpp
//  Models from OBJ texts and files: what is kept from the file, what is
//  made where it has nothing (smooth normals, projected texture
//  coordinates), the fit to the cube's box, and every refusal.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A polygon of the plane, counter-clockwise, and how it is laid in space.
struct Polygon {
    const char* what;
    std::vector<std::array<double, 2>> corners;
};

std::vector<std::array<double, 2>> spiral(int turnsTimesEight) {
    std::vector<std::array<double, 2>> outward;
    std::vector<std::array<double, 2>> inward;
    for (int at = 0; at <= turnsTimesEight; ++at) {
        const double angle = 3.14159265358979 / 4.0 * at;
        const double radius = 1.0 + 0.25 * at;
        outward.push_back({(radius + 0.4) * std::cos(angle), (radius + 0.4) * std::sin(angle)});
        inward.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    outward.insert(outward.end(), inward.rbegin(), inward.rend());
    return outward;
}

// A star of points tips, its first corner an inner one.
std::vector<std::array<double, 2>> star(int points) {
    std::vector<std::array<double, 2>> corners;
    for (int at = 0; at < 2 * points; ++at) {
        const double angle = 3.14159265358979 / points * (at + 1);
        const double radius = at % 2 == 0 ? 0.4 : 1.0;
        corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return corners;
}

// The polygons' planes: x y seen from +z, and from -z (the corners then
// clockwise), y z seen from +x, z x seen from +y.
struct Plane {
    const char* what;
    Vec3 normal;
    Vec3 (*place)(double, double);
};

// clang-format off
const Plane planes[] = {
    {"facing +z", {0, 0, 1},  [](double a, double b) { return Vec3{float(a), float(b), 0}; }},
    {"facing -z", {0, 0, -1}, [](double a, double b) { return Vec3{float(b), float(a), 0}; }},
    {"facing +x", {1, 0, 0},  [](double a, double b) { return Vec3{0, float(a), float(b)}; }},
    {"facing +y", {0, 1, 0},  [](double a, double b) { return Vec3{float(b), 0, float(a)}; }},
};
// clang-format on

double shoelaceArea(const std::vector<std::array<double, 2>>& corners) {
    double twice = 0.0;
    for (std::size_t at = 0; at < corners.size(); ++at) {
        const auto& a = corners[at];
        const auto& b = corners[(at + 1) % corners.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return twice / 2.0;
}

// Concave polygons whose first corner cannot see them all, so a fan from it
// would fold triangles over and outside the polygon.
TEST(ModelFileTest, CutsAConcavePolygonIntoTrianglesThatCoverItOnceInItsWinding) {
    const Polygon polygons[] = {
        {"a regular heptagon",
         {{1, 0}, {0.62, 0.78}, {-0.22, 0.97}, {-0.9, 0.43}, {-0.9, -0.43}, {-0.22, -0.97}, {0.62, -0.78}}},
        {"a star from an inner corner", star(5)},
        {"a comb",
         {{6, 1},
          {6, 3},
          {5, 3},
          {5, 1},
          {4, 1},
          {4, 3},
          {3, 3},
          {3, 1},
          {2, 1},
          {2, 3},
          {1, 3},
          {1, 1},
          {0, 1},
          {0, 0},
          {7, 0},
          {7, 3}}},
        {"a square with its edges' midpoints", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
        {"a spiral of two turns", spiral(16)},
    };
    for (const Polygon& polygon : polygons) {
        for (const Plane& plane : planes) {
            SCOPED_TRACE(std::string(polygon.what) + ", " + plane.what);
            std::string text;
            double low[2] = {1e9, 1e9};
            double high[2] = {-1e9, -1e9};
            for (const auto& corner : polygon.corners) {
                const Vec3 place = plane.place(corner[0], corner[1]);
                text += "v " + std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(place.z) +
                        "\n";
                for (int axis = 0; axis < 2; ++axis) {
                    low[axis] = std::min(low[axis], corner[axis]);
                    high[axis] = std::max(high[axis], corner[axis]);
                }
            }
            text += "f";
            for (std::size_t at = 1; at <= polygon.corners.size(); ++at) {
                text += " " + std::to_string(at);
            }
            const ModelReading reading = read(text + "\n");
            ASSERT_EQ(reading.mesh.indices.size(), 3 * (polygon.corners.size() - 2));
            // The fit scales areas by the square of one over the largest side.
            const double side = std::max(high[0] - low[0], high[1] - low[1]);
            const double expected = shoelaceArea(polygon.corners) / (side * side);
            double covered = 0.0;
            for (std::size_t at = 0; at < reading.mesh.indices.size(); at += 3) {
                const Vec3 a = positionOf(reading.mesh.vertices[reading.mesh.indices[at]]);
                const Vec3 b = positionOf(reading.mesh.vertices[reading.mesh.indices[at + 1]]);
                const Vec3 c = positionOf(reading.mesh.vertices[reading.mesh.indices[at + 2]]);
                const double area = 0.5 * dot(cross(b - a, c - a), plane.normal);
                EXPECT_GE(area, -1e-6) << "triangle " << at / 3 << " turns against the face";
                covered += area;
            }
            EXPECT_NEAR(covered, expected, 1e-4 * expected);
        }
    }
}

// However the corners lie (crossing, folded flat, all in one place), a face
// gives its corners less two triangles of its own corners.
TEST(ModelFileTest, CutsEveryPolygonIntoItsCornersLessTwoTriangles) {
    const char* const faces[] = {
        "v 0 0 0\nv 2 2 0\nv 2 0 0\nv 0 2 0\nv 1 3 0\nf 1 2 3 4 5\n",      // crosses itself
        "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 3 0 0\nv 4 0 0\nf 1 2 3 4 5\n",      // all on one line
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3 1 2 3 1 2 3 1 2 3\n",          // its corners again and again
        "v 1 1 1\nf 1 1 1 1 1 1 1\n",                                      // one place
        "v 0 0 0\nv 1 0 1\nv 1 1 0\nv 0 1 1\nv 0.5 0.5 3\nf 1 2 3 4 5\n",  // bent out of any plane
    };
    for (const char* face : faces) {
        SCOPED_TRACE(face);
        const ModelReading reading = read(face);
        const std::string text(face);
        const std::string faceLine = text.substr(text.rfind("f "));
        const std::size_t corners = static_cast<std::size_t>(std::count(faceLine.begin(), faceLine.end(), ' '));
        EXPECT_EQ(reading.mesh.indices.size(), 3 * (corners - 2));
        for (const std::uint32_t index : reading.mesh.indices) {
            EXPECT_LT(index, reading.mesh.vertices.size());
        }
    }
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
    {"overflowing coordinate",   "v 0 0 0\nv 1e39 0 0\nv 0 1 0\nf 1 2 3\n",          "line 2: a number is too large"},
    {"overflowing normal",       "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 -1e300\nf 1//1 2//1 3//1\n", "line 4: a number is too large"},
    {"overflowing texture",      "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1e50 0\nf 1/1 2/2 3/1\n", "line 5: a number is too large"},
    // Words where numbers belong, which the reader would take for 0.
    {"nan",                      "v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",           "line 1: \"nan\" is not a number"},
    {"NaN, signed",              "v 0 0 0\nv 1 -NaN 0\nv 0 1 0\nf 1 2 3\n",          "line 2: \"-NaN\" is not a number"},
    {"inf",                      "v 0 0 0\nv 1 0 0\nv 0 1 inf\nf 1 2 3\n",           "line 3: \"inf\" is not a number"},
    {"+Infinity",                "v 0 0 0\nv +Infinity 0 0\nv 0 1 0\nf 1 2 3\n",     "line 2: \"+Infinity\" is not a number"},
    {"-INF in a normal",         "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 -INF\nf 1//1 2//1 3//1\n", "line 4: \"-INF\" is not a number"},
    {"nan in a texture coord",   "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt nan 0\nf 1/1 2/1 3/1\n", "line 4: \"nan\" is not a number"},
    {"a fourth word",            "v 0 0 0 nan\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",         "line 1: \"nan\" is not a number"},
    {"a comma",                  "v 0 0 0\nv 1,5 0 0\nv 0 1 0\nf 1 2 3\n",           "line 2: \"1,5\" is not a number"},
    {"a number and more",        "v 0 0 0\nv 1 0 0\nv 0 1 0x10\nf 1 2 3\n",          "line 3: \"0x10\" is not a number"},
    {"an exponent without digits","v 0 0 0\nv 1e 0 0\nv 0 1 0\nf 1 2 3\n",          "line 2: \"1e\" is not a number"},
    {"a lone point",             "v 0 0 0\nv . 0 0\nv 0 1 0\nf 1 2 3\n",             "line 2: \".\" is not a number"},
    {"a lone sign",              "v 0 0 0\nv - 0 0\nv 0 1 0\nf 1 2 3\n",             "line 2: \"-\" is not a number"},
    // Lines end at \n, \r\n or a lone \r, as the reader splits them.
    {"after CR LF line ends",    "v 0 0 0\r\nv 1 0 0\r\nv 0 1 inf\r\nf 1 2 3\r\n",   "line 3: \"inf\" is not a number"},
    {"after lone CR line ends",  "v 0 0 0\rv 1 0 0\r\rv 0 1 inf\rf 1 2 3\r",          "line 4: \"inf\" is not a number"},
    {"indented, tab parted",     "v 0 0 0\n\t v\t1\tnan\t0\nv 0 1 0\nf 1 2 3\n",    "line 2: \"nan\" is not a number"},
    // A word shown in the line is cut short and has its control characters escaped.
    {"a long word",              "v 0 0 0\nv 1 0 " + std::string(1000, 'x') + "\nv 0 1 0\nf 1 2 3\n",
                                 "line 2: \"xxxxxxxxxxxxxxxxxxxxxxxx...\" is not a number"},
    {"a control character",      "v 0 0 0\nv 1 0 \x1b[2J\nv 0 1 0\nf 1 2 3\n",       "line 2: \"\\x1b[2J\" is not a number"},
};
// clang-format on

class RefusedTextTest : public ::testing::TestWithParam<RefusedText> {};

// A face whose corners go round a circle, on the given line of its file.
std::string circleFace(std::size_t corners, std::size_t commentLines) {
    std::string text;
    for (std::size_t line = 0; line < commentLines; ++line) {
        text += "# a comment\n";
    }
    for (std::size_t at = 0; at < corners; ++at) {
        const double angle = 2.0 * 3.14159265358979 * static_cast<double>(at) / static_cast<double>(corners);
        text += "v " + std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0\n";
    }
    text += "f";
    for (std::size_t at = 1; at <= corners; ++at) {
        text += " " + std::to_string(at);
    }
    return text + "\n";
}

TEST(ModelFileTest, TakesAFaceOfAsManyCornersAsAFaceMayHave) {
    const ModelReading reading = read(circleFace(modelFaceCornerLimit, 0));
    EXPECT_EQ(reading.mesh.indices.size(), 3 * (modelFaceCornerLimit - 2));
}

// Cutting a face of very many corners took time with their square; such a
// face is refused at once, naming its line.
TEST(ModelFileTest, RefusesAFaceOfMoreCornersThanAFaceMayHaveNamingItsLine) {
    for (const std::size_t corners : {modelFaceCornerLimit + 1, std::size_t{20000}}) {
        const ModelReading reading = modelFromObjText(circleFace(corners, 2));
        EXPECT_EQ(reading.problem, "line " + std::to_string(corners + 3) + ": a face has " + std::to_string(corners) +
                                       " corners, more than the " + std::to_string(modelFaceCornerLimit) +
                                       " a face may have");
        EXPECT_TRUE(reading.mesh.indices.empty());
    }
}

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
