//  model_file.cpp
//  From an OBJ file to a fitted SurfaceMesh: the checks around the file, a
//  look at its lines, tinyobjloader's parse, the checks on what it found,
//  the polygons cut into triangles, and the mesh built from them.
#include "scene/model_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <tiny_obj_loader.h>

#include "scene/printable.h"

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

// --- The file's lines, looked at before the parse -----------------------------
//
// tinyobjloader reads a word where a number belongs (nan, inf, "1,5") as 0
// and says nothing, and it names no line; so the lines that hold numbers are
// checked here first, as the reader splits them: at \n, \r\n or \r, words
// parted by spaces and tabs.

constexpr std::size_t shownWordLength = 24;

// Calls visit(number, line) for each line, numbered from 1, until it returns
// false.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
    std::size_t number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
            ++end;
        }
        if (!visit(++number, text.substr(at, end - at))) {
            return;
        }
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words of a line after its keyword; an empty keyword for a blank line.
struct Statement {
    std::string_view keyword;
    std::string_view rest;
};

Statement statementOf(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < line.size() && !isBlank(line[end])) {
        ++end;
    }
    return {line.substr(start, end - start), line.substr(end)};
}

// Calls visit(word) for each word of a statement's rest.
template <typename Visit>
void forEachWord(std::string_view rest, Visit visit) {
    std::size_t at = 0;
    while (at < rest.size()) {
        if (isBlank(rest[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < rest.size() && !isBlank(rest[end])) {
            ++end;
        }
        visit(rest.substr(at, end - at));
        at = end;
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitsFrom(std::string_view word, std::size_t at) {
    std::size_t end = at;
    while (end < word.size() && isDigit(word[end])) {
        ++end;
    }
    return end - at;
}

// A decimal number as OBJ files write them, the whole word: a sign, digits
// with or without a point (".5" and "5." too), and an exponent.
bool isNumber(std::string_view word) {
    std::size_t at = word.empty() || (word[0] != '+' && word[0] != '-') ? 0 : 1;
    const std::size_t whole = digitsFrom(word, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < word.size() && word[at] == '.') {
        fraction = digitsFrom(word, ++at);
        at += fraction;
    }
    if (whole + fraction == 0) {
        return false;
    }
    if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
        ++at;
        if (at < word.size() && (word[at] == '+' || word[at] == '-')) {
            ++at;
        }
        const std::size_t exponent = digitsFrom(word, at);
        if (exponent == 0) {
            return false;
        }
        at += exponent;
    }
    return at == word.size();
}

bool holdsNumbers(std::string_view keyword) {
    return keyword == "v" || keyword == "vn" || keyword == "vt";
}

std::string shownWord(std::string_view word) {
    return word.size() <= shownWordLength ? printable(word) : printable(word.substr(0, shownWordLength)) + "...";
}

std::string onLine(std::size_t line, const std::string& problem) {
    return "line " + std::to_string(line) + ": " + problem;
}

// The first line whose words are wrong for its statement: a word that is no
// number in a vertex, normal or texture coordinate, or a face of more corners
// than a face may have. Empty when there is none.
std::string firstBadLine(std::string_view text) {
    std::string problem;
    forEachLine(text, [&](std::size_t line, std::string_view content) {
        const Statement statement = statementOf(content);
        if (holdsNumbers(statement.keyword)) {
            forEachWord(statement.rest, [&](std::string_view word) {
                if (problem.empty() && !isNumber(word)) {
                    problem = onLine(line, "\"" + shownWord(word) + "\" is not a number");
                }
            });
        } else if (statement.keyword == "f") {
            std::size_t corners = 0;
            forEachWord(statement.rest, [&](std::string_view) { ++corners; });
            if (corners > modelFaceCornerLimit) {
                problem = onLine(line, "a face has " + std::to_string(corners) + " corners, more than the " +
                                           std::to_string(modelFaceCornerLimit) + " a face may have");
            }
        }
        return problem.empty();
    });
    return problem;
}

// The line of the count-th (from 0) statement with this keyword.
std::size_t lineOfStatement(std::string_view text, std::string_view keyword, std::size_t count) {
    std::size_t found = 0;
    forEachLine(text, [&](std::size_t line, std::string_view content) {
        if (statementOf(content).keyword == keyword && count-- == 0) {
            found = line;
            return false;
        }
        return true;
    });
    return found;
}

// --- What tinyobjloader found, checked ----------------------------------------

// Where the first value that is not finite lies: the index of its
// statement among those of its kind, or none.
std::optional<std::size_t> firstNotFinite(const std::vector<tinyobj::real_t>& values, std::size_t perStatement) {
    const auto found =
        std::find_if(values.begin(), values.end(), [](tinyobj::real_t value) { return !std::isfinite(value); });
    if (found == values.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - values.begin()) / perStatement;
}

// A number too large for the reader's floats, on its line.
std::string notFiniteProblem(std::string_view text, const tinyobj::attrib_t& attrib) {
    const struct {
        const std::vector<tinyobj::real_t>& values;
        std::size_t perStatement;
        std::string_view keyword;
    } kinds[] = {{attrib.vertices, 3, "v"}, {attrib.normals, 3, "vn"}, {attrib.texcoords, 2, "vt"}};
    for (const auto& kind : kinds) {
        if (const std::optional<std::size_t> statement = firstNotFinite(kind.values, kind.perStatement)) {
            return onLine(lineOfStatement(text, kind.keyword, *statement), "a number is too large (more than 3.4e38)");
        }
    }
    return "";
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

// --- Cutting faces into triangles ----------------------------------------------

// A corner of a polygon in the plane it mostly lies in.
struct Flat {
    double x;
    double y;
};

// Twice the signed area of a b c: above 0 where a, b, c turn left.
double turnOf(Flat a, Flat b, Flat c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The polygon's corners with the axis along which its normal (Newell's sum,
// which holds for a bent polygon too) is longest dropped, and the other two
// in the order that has the corners run counter-clockwise.
std::vector<Flat> flattened(const std::vector<tinyobj::real_t>& vertices, const tinyobj::index_t* corners,
                            std::size_t count) {
    Point normal{0.0, 0.0, 0.0};
    for (std::size_t at = 0; at < count; ++at) {
        const Point a = pointAt(vertices, corners[at].vertex_index);
        const Point b = pointAt(vertices, corners[(at + 1) % count].vertex_index);
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    // Each pair of axes, in the order that looks down the dropped one.
    const double along[3] = {normal.x, normal.y, normal.z};
    const int axesLookingDown[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    int dropped = 2;
    if (std::fabs(along[0]) > std::fabs(along[dropped])) {
        dropped = 0;
    }
    if (std::fabs(along[1]) > std::fabs(along[dropped])) {
        dropped = 1;
    }
    int first = axesLookingDown[dropped][0];
    int second = axesLookingDown[dropped][1];
    if (along[dropped] < 0.0) {
        std::swap(first, second);
    }
    std::vector<Flat> flat(count);
    for (std::size_t at = 0; at < count; ++at) {
        const std::size_t vertex = 3 * static_cast<std::size_t>(corners[at].vertex_index);
        flat[at] = {vertices[vertex + static_cast<std::size_t>(first)],
                    vertices[vertex + static_cast<std::size_t>(second)]};
    }
    return flat;
}

// Cuts a polygon into its corners' count less two triangles, each in the
// face's own winding, by cutting off ears: a corner that turns left and
// whose triangle holds no corner that does not. Only such corners can lie
// in an ear, so a convex polygon has every test done at once, and any
// polygon takes its corners times its concave ones. A polygon with no ear
// left (it crosses itself, or folds flat) has a corner cut all the same.
void cutPolygon(const std::vector<tinyobj::real_t>& vertices, const tinyobj::index_t* corners, std::size_t count,
                std::vector<tinyobj::index_t>& into) {
    const std::vector<Flat> flat = flattened(vertices, corners, count);
    std::vector<std::size_t> previous(count);
    std::vector<std::size_t> next(count);
    for (std::size_t at = 0; at < count; ++at) {
        previous[at] = (at + count - 1) % count;
        next[at] = (at + 1) % count;
    }
    std::vector<char> left(count, 1);  // still a corner of what is left to cut
    std::vector<char> blocking(count, 0);
    std::vector<std::size_t> blockers;  // may hold corners that block no more, skipped
    const auto turnsLeft = [&](std::size_t at) { return turnOf(flat[previous[at]], flat[at], flat[next[at]]) > 0.0; };
    const auto classify = [&](std::size_t at) {
        const bool blocks = !turnsLeft(at);
        if (blocks && !blocking[at]) {
            blockers.push_back(at);
        }
        blocking[at] = blocks;
    };
    const auto isEar = [&](std::size_t at) {
        if (!left[at] || blocking[at]) {
            return false;
        }
        const Flat a = flat[previous[at]];
        const Flat b = flat[at];
        const Flat c = flat[next[at]];
        for (const std::size_t other : blockers) {
            if (!blocking[other] || other == previous[at] || other == next[at]) {
                continue;
            }
            const Flat p = flat[other];
            if (turnOf(a, b, p) >= 0.0 && turnOf(b, c, p) >= 0.0 && turnOf(c, a, p) >= 0.0) {
                return false;
            }
        }
        return true;
    };
    const auto emit = [&](std::size_t at) {
        into.push_back(corners[previous[at]]);
        into.push_back(corners[at]);
        into.push_back(corners[next[at]]);
    };
    for (std::size_t at = 0; at < count; ++at) {
        classify(at);
    }
    std::vector<std::size_t> candidates;
    for (std::size_t at = count; at-- > 0;) {
        candidates.push_back(at);
    }
    std::size_t remaining = count;
    std::size_t lastTouched = 0;
    while (remaining > 3) {
        std::size_t cut = lastTouched;
        while (!candidates.empty()) {
            const std::size_t candidate = candidates.back();
            candidates.pop_back();
            if (isEar(candidate)) {
                cut = candidate;
                break;
            }
        }
        emit(cut);
        const std::size_t before = previous[cut];
        const std::size_t after = next[cut];
        next[before] = after;
        previous[after] = before;
        left[cut] = 0;
        blocking[cut] = 0;
        --remaining;
        classify(before);
        classify(after);
        candidates.push_back(after);
        candidates.push_back(before);
        lastTouched = before;
        if (blockers.size() > 2 * remaining) {
            std::erase_if(blockers, [&](std::size_t at) { return !blocking[at]; });
        }
    }
    emit(lastTouched);
}

// The file's faces as triangles: a triangle as it is, a quad cut along its
// shorter diagonal (in the reader's own single precision, as it cut quads
// before), and a larger polygon by its ears.
std::vector<tinyobj::index_t> trianglesOf(const tinyobj::attrib_t& attrib,
                                          const std::vector<tinyobj::shape_t>& shapes) {
    std::vector<tinyobj::index_t> triangles;
    for (const tinyobj::shape_t& shape : shapes) {
        const tinyobj::index_t* corners = shape.mesh.indices.data();
        for (const unsigned int count : shape.mesh.num_face_vertices) {
            if (count == 3) {
                triangles.insert(triangles.end(), corners, corners + 3);
            } else if (count == 4) {
                const auto squaredDiagonal = [&](int from, int to) {
                    const std::size_t a = 3 * static_cast<std::size_t>(corners[from].vertex_index);
                    const std::size_t b = 3 * static_cast<std::size_t>(corners[to].vertex_index);
                    const tinyobj::real_t x = attrib.vertices[b] - attrib.vertices[a];
                    const tinyobj::real_t y = attrib.vertices[b + 1] - attrib.vertices[a + 1];
                    const tinyobj::real_t z = attrib.vertices[b + 2] - attrib.vertices[a + 2];
                    return x * x + y * y + z * z;
                };
                const int order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}};
                for (const int corner : order[squaredDiagonal(0, 2) < squaredDiagonal(1, 3) ? 0 : 1]) {
                    triangles.push_back(corners[corner]);
                }
            } else {
                cutPolygon(attrib.vertices, corners, count, triangles);
            }
            corners += count;
        }
    }
    return triangles;
}

}  // namespace

ModelReading modelFromObjText(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        return refused("it is not an OBJ model: it holds binary data");
    }
    if (std::string problem = firstBadLine(text); !problem.empty()) {
        return refused(std::move(problem));
    }
    tinyobj::ObjReaderConfig config;
    // The faces are cut here, in time that grows gently with their corners.
    config.triangulate = false;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    // Materials are not read: the images are the program's own.
    if (!reader.ParseFromString(text, "", config)) {
        const std::string& error = reader.Error();
        if (error.find("zero value for face index") != std::string::npos) {
            return refused("a face has the index 0, out of range (OBJ files count from 1)");
        }
        return refused("it is not a valid OBJ model: " + printable(error.substr(0, error.find('\n'))));
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    if (std::string problem = notFiniteProblem(text, attrib); !problem.empty()) {
        return refused(std::move(problem));
    }
    if (warnsOfBadIndex(reader.Warning())) {
        return refused("a face refers to a vertex, normal or texture coordinate the file does not have");
    }
    bool anyFace = false;
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        anyFace = anyFace || !shape.mesh.indices.empty();
        for (const tinyobj::index_t& corner : shape.mesh.indices) {
            if (std::string problem = badIndexProblem(corner, attrib); !problem.empty()) {
                return refused(std::move(problem));
            }
        }
    }
    if (!anyFace) {
        if (attrib.vertices.empty()) {
            return refused("it is not an OBJ model: it holds no vertices and no faces");
        }
        return refused("it has no faces");
    }
    return {.mesh = buildMesh(attrib, trianglesOf(attrib, reader.GetShapes())), .problem = ""};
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

std::string modelRefusalLine(const std::string& path, const std::string& problem) {
    return "Model \"" + printable(path) + "\" not loaded: " + problem;
}
