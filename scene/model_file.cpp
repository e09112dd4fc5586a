//  model_file.cpp
//  From an OBJ file to a fitted SurfaceMesh: the checks around the file,
//  tinyobjloader's parse, the checks on what it found, and the mesh built
//  from it.
#include "scene/model_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <tiny_obj_loader.h>

namespace {

namespace fs = std::filesystem;

// Turns a file path or an OBJ text into a mesh by passing it through a row of checks, each of
// which ends the work with an empty mesh and one reason. readModelFile checks the file and loads
// it whole, then modelFromObjText parses it, checks the numbers and indices, and joins all shapes
// into one list of corners. Only then does buildMesh run, because its helpers index the arrays
// without checking. It merges equal corners, chooses normals, fits the positions and last fills in
// missing texture coordinates. An empty problem marks success.
ModelReading refused(std::string problem) {
    return {.mesh = {}, .problem = std::move(problem)};
}

// --- What tinyobjloader found, checked ----------------------------------------

bool allFinite(const std::vector<tinyobj::real_t>& values) {
    return std::all_of(values.begin(), values.end(), [](tinyobj::real_t value) { return std::isfinite(value); });
}

// tinyobjloader leaves out a face whose index it cannot use and only warns.
bool warnsOfBadIndex(const std::string& warnings) {
    // The match is on the library's own wording, so these phrases must stay in step with the
    // tinyobjloader in use.
    return warnings.find("out of bounds") != std::string::npos ||
           warnings.find("invalid vertex index") != std::string::npos;
}

bool indexIn(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// An optional index (-1: none) must lie in range when given.
bool optionalIndexIn(int index, std::size_t count) {
    return index == -1 || indexIn(index, count);
}

// Returns an empty string when the corner is usable. The attribute arrays are flat, so 24 vertex
// numbers mean 8 vertices and valid indices 0 to 7. The vertex is required, while normal and
// texture coordinate may be -1.
std::string badIndexProblem(const tinyobj::index_t& corner, const tinyobj::attrib_t& attrib) {
    if (!indexIn(corner.vertex_index, attrib.vertices.size() / 3)) {
        return "a face refers to a vertex the file does not have (it has " +
               std::to_string(attrib.vertices.size() / 3) + ")";
    }
    if (!optionalIndexIn(corner.normal_index, attrib.normals.size() / 3)) {
        return "a face refers to a normal the file does not have (it has " + std::to_string(attrib.normals.size() / 3) +
               ")";
    }
    if (!optionalIndexIn(corner.texcoord_index, attrib.texcoords.size() / 2)) {
        return "a face refers to a texture coordinate the file does not have (it has " +
               std::to_string(attrib.texcoords.size() / 2) + ")";
    }
    return "";
}

// --- Building the mesh --------------------------------------------------------

struct Point {
    // Doubles, because products of very small or large float coordinates leave float's range:
    // edges of 1e-30 give a cross product near 1e-60, which float would round to zero.
    double x;
    double y;
    double z;
};

Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point crossOf(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Point pointAt(const std::vector<tinyobj::real_t>& values, int index) {
    // Index 2 reads values 6, 7 and 8. The index must already have been checked.
    const std::size_t at = 3 * static_cast<std::size_t>(index);
    return {values[at], values[at + 1], values[at + 2]};
}

// A unit vector along v, or nothing when v has no direction.
bool unitAlong(Point v, float (&into)[3]) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated comparison so that NaN fails too. On failure the target is left
    // untouched, which lets buildMesh try another source for the same normal.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return false;
    }
    into[0] = static_cast<float>(v.x / length);
    into[1] = static_cast<float>(v.y / length);
    into[2] = static_cast<float>(v.z / length);
    return true;
}

// A corner of the file's faces: its vertex, normal and texture coordinate
// indices. Corners that agree in all three share one vertex of the mesh.
struct CornerKey {
    // A -1 takes part in the comparison like any other index. A cube's corner where three faces
    // meet with three different normals therefore becomes three mesh vertices.
    int vertex;
    int normal;
    int texCoord;
    bool operator==(const CornerKey&) const = default;
};

struct CornerKeyHash {
    std::size_t operator()(const CornerKey& key) const {
        // Uses the same three fields as the equality, so equal keys hash alike. Multiplying before
        // each xor makes the order of the fields count, and unsigned overflow merely wraps.
        std::size_t hash = std::hash<int>()(key.vertex);
        hash = hash * 1000003u ^ std::hash<int>()(key.normal);
        return hash * 1000003u ^ std::hash<int>()(key.texCoord);
    }
};

// Each triangle's normal weighted by its area (the cross product's length
// is twice the area), summed at each of its vertices.
std::vector<Point> areaWeightedNormals(const tinyobj::attrib_t& attrib, const std::vector<tinyobj::index_t>& corners) {
    // One sum per vertex of the file, not of the mesh: corners split by their texture coordinates
    // still share a normal, so no shading seam appears between them.
    std::vector<Point> sums(attrib.vertices.size() / 3, Point{0.0, 0.0, 0.0});
    for (std::size_t at = 0; at + 2 < corners.size(); at += 3) {
        const int a = corners[at].vertex_index;
        const int b = corners[at + 1].vertex_index;
        const int c = corners[at + 2].vertex_index;
        const Point pa = pointAt(attrib.vertices, a);
        // The sign follows the winding: (0,0,0), (2,0,0), (0,2,0) gives (0,0,4), twice the area of
        // 2, facing +z. A triangle without area adds nothing.
        const Point weighted = crossOf(pointAt(attrib.vertices, b) - pa, pointAt(attrib.vertices, c) - pa);
        for (const int vertex : {a, b, c}) {
            Point& sum = sums[static_cast<std::size_t>(vertex)];
            sum = {sum.x + weighted.x, sum.y + weighted.y, sum.z + weighted.z};
        }
    }
    return sums;
}

// Centres the positions on their bounding box and scales them so its
// largest side is 1, the cube's.
void fitToCube(std::vector<SurfaceVertex>& vertices) {
    // Starting from the opposite extremes lets the first vertex set both bounds.
    double low[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::max()};
    double high[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                      std::numeric_limits<double>::lowest()};
    for (const SurfaceVertex& vertex : vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], static_cast<double>(vertex.position[axis]));
            high[axis] = std::max(high[axis], static_cast<double>(vertex.position[axis]));
        }
    }
    const double largestSide = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    // When all the points coincide there is no side to divide by, and a scale of 1 simply puts
    // them at the origin.
    const double scale = largestSide > 0.0 ? 1.0 / largestSide : 1.0;
    for (SurfaceVertex& vertex : vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            const double centre = 0.5 * (low[axis] + high[axis]);
            // One scale for all axes keeps the proportions, and so the normals stay valid. With x
            // from 2 to 6 as the largest side, the centre is 4 and the scale 0.25, giving -0.5 to
            // 0.5; y from 0 to 2 becomes -0.25 to 0.25.
            vertex.position[axis] = static_cast<float>((vertex.position[axis] - centre) * scale);
        }
    }
}

SurfaceMesh buildMesh(const tinyobj::attrib_t& attrib, const std::vector<tinyobj::index_t>& corners) {
    const std::vector<Point> smoothNormals = areaWeightedNormals(attrib, corners);
    SurfaceMesh mesh;
    mesh.indices.reserve(corners.size());
    std::unordered_map<CornerKey, std::uint32_t, CornerKeyHash> vertexOf;
    std::vector<bool> projected;  // per mesh vertex: its texture coordinate waits for the fitted place
    for (const tinyobj::index_t& corner : corners) {
        const CornerKey key{corner.vertex_index, corner.normal_index, corner.texcoord_index};
        // The size before the push is the index a new vertex will get; a known key keeps its
        // earlier one. Corners A B C A C D give indices 0 1 2 0 2 3. Every corner adds an index,
        // even when it adds no vertex, so the triangles stay whole.
        const auto [found, added] = vertexOf.try_emplace(key, static_cast<std::uint32_t>(mesh.vertices.size()));
        mesh.indices.push_back(found->second);
        if (!added) {
            continue;
        }
        SurfaceVertex vertex{};
        const Point position = pointAt(attrib.vertices, corner.vertex_index);
        vertex.position[0] = static_cast<float>(position.x);
        vertex.position[1] = static_cast<float>(position.y);
        vertex.position[2] = static_cast<float>(position.z);
        // A file normal of zero length counts as missing and falls through to the smooth one.
        const bool fileNormal =
            corner.normal_index >= 0 && unitAlong(pointAt(attrib.normals, corner.normal_index), vertex.normal);
        // The sum can also be zero when faces around the vertex cancel each other out.
        if (!fileNormal && !unitAlong(smoothNormals[static_cast<std::size_t>(corner.vertex_index)], vertex.normal)) {
            vertex.normal[2] = 1.0f;  // no face with an area meets here: any direction will do
        }
        if (corner.texcoord_index >= 0) {
            const std::size_t at = 2 * static_cast<std::size_t>(corner.texcoord_index);
            vertex.texCoord[0] = attrib.texcoords[at];
            vertex.texCoord[1] = attrib.texcoords[at + 1];
        }
        // Pushed once per new vertex, together with it, so both lists share the same indices.
        projected.push_back(corner.texcoord_index < 0);
        mesh.vertices.push_back(vertex);
    }
    // Must come before the projection below: only fitted positions lie within -0.5 to 0.5, so that
    // adding 0.5 gives 0 to 1.
    fitToCube(mesh.vertices);
    for (std::size_t at = 0; at < mesh.vertices.size(); ++at) {
        SurfaceVertex& vertex = mesh.vertices[at];
        if (projected[at]) {
            vertex.texCoord[0] = vertex.position[0] + 0.5f;
            vertex.texCoord[1] = vertex.position[1] + 0.5f;
        }
        // Runs for every vertex once its texture coordinate is final, whether read or projected.
        colorFromTexCoord(vertex);
    }
    return mesh;
}

}  // namespace

ModelReading modelFromObjText(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        return refused("it is not an OBJ model: it holds binary data");
    }
    tinyobj::ObjReaderConfig config;
    // The mesh code takes corners three at a time, so it depends on this setting.
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    // Materials are not read: the images are the program's own.
    if (!reader.ParseFromString(text, "", config)) {
        const std::string& error = reader.Error();
        if (error.find("zero value for face index") != std::string::npos) {
            return refused("a face has the index 0, out of range (OBJ files count from 1)");
        }
        // Only the first line of the error is kept, so the refusal stays on one line; without a
        // line break the whole text is taken.
        return refused("it is not a valid OBJ model: " + error.substr(0, error.find('\n')));
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    // Checked before any geometry: a single infinite coordinate would make the bounding box
    // infinite and spoil every vertex's position on that axis, not just its own.
    if (!allFinite(attrib.vertices) || !allFinite(attrib.normals) || !allFinite(attrib.texcoords)) {
        return refused("it holds a number that is not finite");
    }
    // A face the library dropped leaves no corner behind, so the index check further down could
    // not notice it.
    if (warnsOfBadIndex(reader.Warning())) {
        return refused("a face refers to a vertex, normal or texture coordinate the file does not have");
    }
    std::vector<tinyobj::index_t> corners;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        // Triangulated, every face has three corners.
        corners.insert(corners.end(), shape.mesh.indices.begin(), shape.mesh.indices.end());
    }
    if (corners.empty()) {
        // Tells a text that is probably no model at all from one that has points but no surface.
        if (attrib.vertices.empty()) {
            return refused("it is not an OBJ model: it holds no vertices and no faces");
        }
        return refused("it has no faces");
    }
    // Every corner must pass before buildMesh starts, since a bad index there would read outside
    // the arrays.
    for (const tinyobj::index_t& corner : corners) {
        const std::string problem = badIndexProblem(corner, attrib);
        if (!problem.empty()) {
            return refused(problem);
        }
    }
    return {.mesh = buildMesh(attrib, corners), .problem = ""};
}

ModelReading readModelFile(const std::string& path) {
    // The overloads taking an error code do not throw, so a failing file query ends in a refusal
    // instead of an exception.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        return refused("there is no such file");
    }
    // Asked before the size, because a folder has no dependable file size.
    if (fs::is_directory(status)) {
        return refused("it is a folder, not a file");
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return refused("it cannot be read");
    }
    // Tested before the text is allocated, so an oversized file costs no memory. A file of exactly
    // 268435456 bytes is still accepted.
    if (size > modelFileSizeLimit) {
        return refused(std::string("it is larger than ") + modelFileSizeLimitText + ", the most a model may be");
    }
    // Binary mode keeps line endings untranslated, so the count of bytes read can be compared with
    // the file's size.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return refused("it cannot be read");
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken ends the read early without setting the bad bit,
    // so the count is compared as well.
    if (file.bad() || static_cast<std::uintmax_t>(file.gcount()) != size) {
        return refused("it cannot be read");
    }
    if (text.empty()) {
        return refused("it is empty");
    }
    return modelFromObjText(text);
}

// The problem is a clause that continues the sentence, as in: Model "a.obj" not loaded: it is
// empty.
std::string modelRefusalLine(const std::string& path, const std::string& problem) {
    return "Model \"" + path + "\" not loaded: " + problem;
}
