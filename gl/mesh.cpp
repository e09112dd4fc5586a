//  mesh.cpp
//  The mesh tables and their one-time upload to vertex arrays and buffers.
#include "gl/mesh.h"

#include <array>
#include <cstddef>
#include <cstdint>

// clang-format off

// corner:                           x      y      z
const float quadPositions[4][3] = {{ 0.5f,  0.5f,  0.0f},   // 0 top right
                                   { 0.5f, -0.5f,  0.0f},   // 1 bottom right
                                   {-0.5f, -0.5f,  0.0f},   // 2 bottom left
                                   {-0.5f,  0.5f,  0.0f}};  // 3 top left

// corner:                        r     g     b
const float quadColors[4][3] = {{1.0f, 0.0f, 0.0f},   // 0 red
                                {0.0f, 1.0f, 0.0f},   // 1 green
                                {0.0f, 0.0f, 1.0f},   // 2 blue
                                {1.0f, 1.0f, 0.0f}};  // 3 yellow

// corner:                           s     t
const float quadTexCoords[4][2] = {{1.0f, 1.0f},   // 0
                                   {1.0f, 0.0f},   // 1
                                   {0.0f, 0.0f},   // 2
                                   {0.0f, 1.0f}};  // 3

// corner:                         x     y     z
const float quadNormals[4][3] = {{0.0f, 0.0f, 1.0f},   // 0
                                 {0.0f, 0.0f, 1.0f},   // 1
                                 {0.0f, 0.0f, 1.0f},   // 2
                                 {0.0f, 0.0f, 1.0f}};  // 3

// Two triangles sharing the diagonal from corner 1 to corner 3.
const GLuint quadIndices[6] = {0, 1, 3,
                               1, 2, 3};

// Each face lists its corners counter-clockwise as seen from outside; corner k
// of every face has the same colour and texture coordinate.
const CubeVertex cubeVertices[24] = {
//    position                colour                     tex coord     normal
    // 0 front (z = 0.5)
    {{-0.5f, -0.5f,  0.5f}, {0.193f, 0.76f,  0.562f}, {0.0f, 1.0f}, { 0.0f,  0.0f,  1.0f}},  //  0
    {{ 0.5f, -0.5f,  0.5f}, {0.031f, 0.274f, 0.019f}, {1.0f, 1.0f}, { 0.0f,  0.0f,  1.0f}},  //  1
    {{ 0.5f,  0.5f,  0.5f}, {0.563f, 0.373f, 0.07f},  {1.0f, 0.0f}, { 0.0f,  0.0f,  1.0f}},  //  2
    {{-0.5f,  0.5f,  0.5f}, {0.439f, 0.992f, 0.698f}, {0.0f, 0.0f}, { 0.0f,  0.0f,  1.0f}},  //  3
    // 1 back (z = -0.5)
    {{ 0.5f, -0.5f, -0.5f}, {0.193f, 0.76f,  0.562f}, {0.0f, 1.0f}, { 0.0f,  0.0f, -1.0f}},  //  4
    {{-0.5f, -0.5f, -0.5f}, {0.031f, 0.274f, 0.019f}, {1.0f, 1.0f}, { 0.0f,  0.0f, -1.0f}},  //  5
    {{-0.5f,  0.5f, -0.5f}, {0.563f, 0.373f, 0.07f},  {1.0f, 0.0f}, { 0.0f,  0.0f, -1.0f}},  //  6
    {{ 0.5f,  0.5f, -0.5f}, {0.439f, 0.992f, 0.698f}, {0.0f, 0.0f}, { 0.0f,  0.0f, -1.0f}},  //  7
    // 2 left (x = -0.5)
    {{-0.5f, -0.5f, -0.5f}, {0.193f, 0.76f,  0.562f}, {0.0f, 1.0f}, {-1.0f,  0.0f,  0.0f}},  //  8
    {{-0.5f, -0.5f,  0.5f}, {0.031f, 0.274f, 0.019f}, {1.0f, 1.0f}, {-1.0f,  0.0f,  0.0f}},  //  9
    {{-0.5f,  0.5f,  0.5f}, {0.563f, 0.373f, 0.07f},  {1.0f, 0.0f}, {-1.0f,  0.0f,  0.0f}},  // 10
    {{-0.5f,  0.5f, -0.5f}, {0.439f, 0.992f, 0.698f}, {0.0f, 0.0f}, {-1.0f,  0.0f,  0.0f}},  // 11
    // 3 right (x = 0.5)
    {{ 0.5f, -0.5f,  0.5f}, {0.193f, 0.76f,  0.562f}, {0.0f, 1.0f}, { 1.0f,  0.0f,  0.0f}},  // 12
    {{ 0.5f, -0.5f, -0.5f}, {0.031f, 0.274f, 0.019f}, {1.0f, 1.0f}, { 1.0f,  0.0f,  0.0f}},  // 13
    {{ 0.5f,  0.5f, -0.5f}, {0.563f, 0.373f, 0.07f},  {1.0f, 0.0f}, { 1.0f,  0.0f,  0.0f}},  // 14
    {{ 0.5f,  0.5f,  0.5f}, {0.439f, 0.992f, 0.698f}, {0.0f, 0.0f}, { 1.0f,  0.0f,  0.0f}},  // 15
    // 4 top (y = 0.5)
    {{-0.5f,  0.5f,  0.5f}, {0.193f, 0.76f,  0.562f}, {0.0f, 1.0f}, { 0.0f,  1.0f,  0.0f}},  // 16
    {{ 0.5f,  0.5f,  0.5f}, {0.031f, 0.274f, 0.019f}, {1.0f, 1.0f}, { 0.0f,  1.0f,  0.0f}},  // 17
    {{ 0.5f,  0.5f, -0.5f}, {0.563f, 0.373f, 0.07f},  {1.0f, 0.0f}, { 0.0f,  1.0f,  0.0f}},  // 18
    {{-0.5f,  0.5f, -0.5f}, {0.439f, 0.992f, 0.698f}, {0.0f, 0.0f}, { 0.0f,  1.0f,  0.0f}},  // 19
    // 5 bottom (y = -0.5)
    {{-0.5f, -0.5f, -0.5f}, {0.193f, 0.76f,  0.562f}, {0.0f, 1.0f}, { 0.0f, -1.0f,  0.0f}},  // 20
    {{ 0.5f, -0.5f, -0.5f}, {0.031f, 0.274f, 0.019f}, {1.0f, 1.0f}, { 0.0f, -1.0f,  0.0f}},  // 21
    {{ 0.5f, -0.5f,  0.5f}, {0.563f, 0.373f, 0.07f},  {1.0f, 0.0f}, { 0.0f, -1.0f,  0.0f}},  // 22
    {{-0.5f, -0.5f,  0.5f}, {0.439f, 0.992f, 0.698f}, {0.0f, 0.0f}, { 0.0f, -1.0f,  0.0f}},  // 23
};

// Each row is 3 + 3 + 2 + 3 = 11 floats, so 44 bytes, and 24 rows make 1056. Padding or an added
// field stops the build here, before the brace-initialised table and its upload can drift apart.
static_assert(sizeof cubeVertices == 1056, "the cube's rows are 44 bytes, tightly packed");

// Per face f: 4f, 4f+1, 4f+2 and 4f, 4f+2, 4f+3.
const GLuint cubeIndices[36] = { 0,  1,  2,   0,  2,  3,   // front
                                 4,  5,  6,   4,  6,  7,   // back
                                 8,  9, 10,   8, 10, 11,   // left
                                12, 13, 14,  12, 14, 15,   // right
                                16, 17, 18,  16, 18, 19,   // top
                                20, 21, 22,  20, 22, 23};  // bottom

// clang-format on

namespace {

// Where a field of CubeVertex starts within a row, in the form
// glVertexAttribPointer takes it.
const void* fieldOffset(std::size_t offset) {
    // With a buffer bound to GL_ARRAY_BUFFER, OpenGL reads this pointer argument as a byte offset
    // into that buffer, so the number is only dressed as an address and is never dereferenced on
    // the CPU.
    return reinterpret_cast<const void*>(offset);
}

// The four attribute pointers of the cube's interleaved rows, from the
// buffer bound to GL_ARRAY_BUFFER, each location enabled right after its pointer.
void pointAttributesAtCubeRows() {
    // The stride is the distance from one vertex's field to the same field of the next: row 2's
    // position starts at byte 88.
    const GLsizei cubeStride = sizeof(CubeVertex);
    // The call records the buffer bound at this moment in the vertex array bound at this moment,
    // so a caller must bind both before coming here. Position takes bytes 0 to 11 of a row.
    glVertexAttribPointer(positionAttribute, 3, GL_FLOAT, GL_FALSE, cubeStride,
                          fieldOffset(offsetof(CubeVertex, position)));
    glEnableVertexAttribArray(positionAttribute);
    // Colour starts after the three position floats, at byte 12.
    glVertexAttribPointer(colorAttribute, 3, GL_FLOAT, GL_FALSE, cubeStride, fieldOffset(offsetof(CubeVertex, color)));
    glEnableVertexAttribArray(colorAttribute);
    // Two components only, starting at byte 24; a count of 3 would read the normal's x as a third
    // coordinate.
    glVertexAttribPointer(texCoordAttribute, 2, GL_FLOAT, GL_FALSE, cubeStride,
                          fieldOffset(offsetof(CubeVertex, texCoord)));
    glEnableVertexAttribArray(texCoordAttribute);
    // The normal starts at byte 32 and its 12 bytes end the row at 44.
    glVertexAttribPointer(normalAttribute, 3, GL_FLOAT, GL_FALSE, cubeStride,
                          fieldOffset(offsetof(CubeVertex, normal)));
    glEnableVertexAttribArray(normalAttribute);
}

// A surface's vertex is a cube row, field for field.
static_assert(sizeof(SurfaceVertex) == sizeof(CubeVertex));
// Equal sizes alone would not catch two fields swapped, so each offset is compared too.
// pointAttributesAtCubeRows takes its offsets from CubeVertex even when the bound buffer holds
// SurfaceVertex rows; reordering either struct alone must fail to compile rather than feed, say,
// normals to the colour attribute.
static_assert(offsetof(SurfaceVertex, position) == offsetof(CubeVertex, position));
static_assert(offsetof(SurfaceVertex, color) == offsetof(CubeVertex, color));
static_assert(offsetof(SurfaceVertex, texCoord) == offsetof(CubeVertex, texCoord));
static_assert(offsetof(SurfaceVertex, normal) == offsetof(CubeVertex, normal));

}  // namespace

// Works through OpenGL's bound state, so the context must be current and the order matters: a
// vertex array is bound first, then each buffer is bound, filled and pointed at. The quad spreads
// its attributes over four buffers, while the cube keeps them interleaved in one. The caller owns
// the returned names and gives them back through deleteMeshes.
MeshHandles createMeshes() {
    MeshHandles meshes{};

    glGenVertexArrays(1, &meshes.quadVAO);
    glGenBuffers(1, &meshes.quadPositionVBO);
    glGenBuffers(1, &meshes.quadColorVBO);
    glGenBuffers(1, &meshes.quadTexCoordVBO);
    glGenBuffers(1, &meshes.quadNormalVBO);
    glGenBuffers(1, &meshes.quadEBO);

    // From here until the array is unbound, attribute pointers, enables and the element buffer
    // binding are recorded in quadVAO.
    glBindVertexArray(meshes.quadVAO);

    // The GL_ARRAY_BUFFER binding itself is not part of the vertex array; glVertexAttribPointer
    // copies it into the attribute. That is why the next attribute can rebind the target without
    // disturbing this one, and why each pointer call must follow its own bind.
    glBindBuffer(GL_ARRAY_BUFFER, meshes.quadPositionVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof quadPositions, quadPositions, GL_STATIC_DRAW);
    // This buffer holds positions alone, so rows lie 12 bytes apart and the null pointer means
    // offset 0.
    glVertexAttribPointer(positionAttribute, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(positionAttribute);

    glBindBuffer(GL_ARRAY_BUFFER, meshes.quadColorVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof quadColors, quadColors, GL_STATIC_DRAW);
    glVertexAttribPointer(colorAttribute, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(colorAttribute);

    glBindBuffer(GL_ARRAY_BUFFER, meshes.quadTexCoordVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof quadTexCoords, quadTexCoords, GL_STATIC_DRAW);
    // Texture coordinates have two floats per corner, so both the count and the 8-byte stride
    // differ from the other three attributes.
    glVertexAttribPointer(texCoordAttribute, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glEnableVertexAttribArray(texCoordAttribute);

    glBindBuffer(GL_ARRAY_BUFFER, meshes.quadNormalVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof quadNormals, quadNormals, GL_STATIC_DRAW);
    glVertexAttribPointer(normalAttribute, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(normalAttribute);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshes.quadEBO);
    // The indices are GLuint, so a draw from this buffer must name GL_UNSIGNED_INT as its type and
    // a count of 6.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quadIndices, quadIndices, GL_STATIC_DRAW);

    // The element buffer stays bound until the vertex array is unbound, so
    // quadVAO keeps it.
    glBindVertexArray(0);

    glGenVertexArrays(1, &meshes.cubeVAO);
    glGenBuffers(1, &meshes.cubeVBO);
    glGenBuffers(1, &meshes.cubeEBO);

    // Bound before any cube buffer is set up, so that the pointers and the element buffer land in
    // cubeVAO and leave the quad's array as it was.
    glBindVertexArray(meshes.cubeVAO);
    glBindBuffer(GL_ARRAY_BUFFER, meshes.cubeVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof cubeVertices, cubeVertices, GL_STATIC_DRAW);

    // Reads the current bindings, so it has to run after cubeVBO is bound and before anything else
    // takes GL_ARRAY_BUFFER.
    pointAttributesAtCubeRows();

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshes.cubeEBO);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof cubeIndices, cubeIndices, GL_STATIC_DRAW);

    glBindVertexArray(0);
    // The attributes hold their own reference to cubeVBO, so clearing the target does not detach
    // it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    return meshes;
}

// Needs the same context current as the upload did. OpenGL ignores a zero name, so a zeroed
// MeshHandles passes through without effect. The struct is const and keeps its old numbers, which
// must not be drawn with or deleted again, since OpenGL may hand them out anew.
void deleteMeshes(const MeshHandles& meshes) {
    glDeleteVertexArrays(1, &meshes.quadVAO);
    glDeleteBuffers(1, &meshes.quadPositionVBO);
    glDeleteBuffers(1, &meshes.quadColorVBO);
    glDeleteBuffers(1, &meshes.quadTexCoordVBO);
    glDeleteBuffers(1, &meshes.quadNormalVBO);
    glDeleteBuffers(1, &meshes.quadEBO);

    glDeleteVertexArrays(1, &meshes.cubeVAO);
    glDeleteBuffers(1, &meshes.cubeVBO);
    glDeleteBuffers(1, &meshes.cubeEBO);
}

namespace {

Vec3 vec3Of(const float v[3]) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// Expands the indexed tables into standalone triangles, without touching OpenGL. Both static
// arrays are built on the first call, whichever mesh is asked for, and later calls only pick one.
// The span views that static storage, so it stays valid after the return and nobody has to free
// it. Texture coordinates are not carried over.
std::span<const SurfaceTriangle> meshSurface(bool cubes) {
    static const std::array<SurfaceTriangle, 2> quad = [] {
        std::array<SurfaceTriangle, 2> triangles{};
        for (std::size_t t = 0; t < triangles.size(); ++t) {
            for (std::size_t k = 0; k < 3; ++k) {
                // Triangle t owns indices 3t to 3t + 2. For t = 1, k = 0 this reads
                // quadIndices[3], which is corner 1, the bottom right.
                const GLuint corner = quadIndices[3 * t + k];
                triangles[t].corners[k] = vec3Of(quadPositions[corner]);
                triangles[t].colors[k] = vec3Of(quadColors[corner]);
                triangles[t].normals[k] = vec3Of(quadNormals[corner]);
            }
        }
        return triangles;
    }();
    static const std::array<SurfaceTriangle, 12> cube = [] {
        std::array<SurfaceTriangle, 12> triangles{};
        for (std::size_t t = 0; t < triangles.size(); ++t) {
            for (std::size_t k = 0; k < 3; ++k) {
                // The same walk over the cube: t = 2, k = 1 reads cubeIndices[7], which is row 5,
                // a corner of the back face. Triangles 2f and 2f + 1 therefore belong to face f.
                const CubeVertex& corner = cubeVertices[cubeIndices[3 * t + k]];
                triangles[t].corners[k] = vec3Of(corner.position);
                triangles[t].colors[k] = vec3Of(corner.color);
                triangles[t].normals[k] = vec3Of(corner.normal);
            }
        }
        return triangles;
    }();
    if (cubes) {
        return cube;
    }
    return quad;
}

// The buffers receive copies of the vertices and indices, so the mesh may be changed or dropped
// afterwards. The caller must pass the handles to deleteSurfaceMesh to release them.
SurfaceMeshHandles createSurfaceMesh(const SurfaceMesh& mesh) {
    // Counts indices, not triangles or bytes: a mesh of 12 triangles gives 36. An empty mesh gives
    // 0, yet still gets a vertex array of its own.
    SurfaceMeshHandles handles{.vao = 0, .vbo = 0, .ebo = 0, .indexCount = static_cast<GLsizei>(mesh.indices.size())};
    glGenVertexArrays(1, &handles.vao);
    glGenBuffers(1, &handles.vbo);
    glGenBuffers(1, &handles.ebo);

    glBindVertexArray(handles.vao);
    glBindBuffer(GL_ARRAY_BUFFER, handles.vbo);
    // The size is in bytes: 100 vertices of 44 bytes take 4400. sizeof on the vector, as used for
    // the fixed tables, would measure the container and not its elements.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(SurfaceVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // Valid for SurfaceVertex rows because of the layout assertions above.
    pointAttributesAtCubeRows();
    // Must happen while handles.vao is bound, because the vertex array is what remembers the
    // element buffer for later draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, handles.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return handles;
}

void deleteSurfaceMesh(const SurfaceMeshHandles& handles) {
    // Lets a caller pass handles that were never uploaded. The handles are const and vao is not
    // reset here, so a caller that keeps the struct has to clear it before this test can stop a
    // second deletion.
    if (handles.vao == 0) {
        return;
    }
    glDeleteVertexArrays(1, &handles.vao);
    glDeleteBuffers(1, &handles.vbo);
    glDeleteBuffers(1, &handles.ebo);
}
