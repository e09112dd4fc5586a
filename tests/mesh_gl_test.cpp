//  mesh_gl_test.cpp
//  createMeshes and deleteMeshes in a real OpenGL context: the uploaded bytes,
//  the recorded vertex layouts, and what the two meshes look like when drawn.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/mesh.h"
#include "tests/gl_test_context.h"

namespace {

// Draws any mesh orthographically: `view` holds three rows (screen right,
// screen up, towards the screen) and `shown` picks which attribute becomes
// the colour: 0 colour, 1 normal mapped to 0..1, 2 texture coordinate.
const char* const probeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 color;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in vec3 normal;
uniform mat3 view;
uniform int shown;
out vec3 shade;
void main() {
    gl_Position = vec4(view * position, 1.0);
    if (shown == 0) shade = color;
    else if (shown == 1) shade = normal * 0.5 + 0.5;
    else shade = vec3(texCoord, 0.0);
}
)";

const char* const probeFragment = R"(#version 330 core
in vec3 shade;
out vec4 fragColor;
void main() { fragColor = vec4(shade, 1.0); }
)";

// The values go straight into the `shown` uniform, so they must stay in step with the branches of
// the vertex shader.
enum Shown { Color = 0, Normal = 1, TexCoord = 2 };

// The compile status is not read here. A stage that fails to compile makes the link fail, which
// buildProbeProgram checks.
GLuint compileStage(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint buildProbeProgram() {
    GLuint program = glCreateProgram();
    GLuint vertex = compileStage(GL_VERTEX_SHADER, probeVertex);
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, probeFragment);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion, so the program keeps working and the shaders
    // go away together with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
    // compile in a function that returns one.
    EXPECT_EQ(linked, GL_TRUE);
    return program;
}

std::vector<unsigned char> bufferBytes(GLuint buffer) {
    // The copy-read target leaves the array and element bindings alone.
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint size = 0;
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, bytes.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return bytes;
}

// Copies the table into the same type that bufferBytes returns, so that one == compares both
// length and contents. The size is in bytes, and the table must be at least that long.
std::vector<unsigned char> tableBytes(const void* table, std::size_t size) {
    const auto* first = static_cast<const unsigned char*>(table);
    return {first, first + size};
}

GLint integerState(GLenum name) {
    // Starts at -1 so that a query that fails and writes nothing cannot pass for a binding of 0.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

struct Rgb {
    int r, g, b;
};

// Adding 0.5 before the cast rounds to nearest for inputs from 0 to 1: 0.5 gives 127.5 + 0.5 =
// 128, and 0.274 gives 69.87 + 0.5, cut to 70.
Rgb toBytes(float r, float g, float b) {
    return {static_cast<int>(r * 255 + 0.5f), static_cast<int>(g * 255 + 0.5f), static_cast<int>(b * 255 + 0.5f)};
}

// Where the corners of the square from -0.5 to 0.5 fall in the window,
// a few pixels inside it, and where its centre falls.
struct SquareProbe {
    int left, right, bottom, top, centreX, centreY;
};

// Clip coordinates -0.5 and 0.5 fall at one and three quarters of the viewport. With a viewport
// 800 wide starting at 0, x0 is 200 and x1 is 600, so the square covers pixels 200 to 599, left is
// 203, right is 596 and centreX is 400. The extra -1 is there because x1 is already the first
// pixel past the square.
SquareProbe squareProbe() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int inset = 3;
    const int x0 = viewport[0] + viewport[2] / 4;
    const int x1 = viewport[0] + viewport[2] * 3 / 4;
    const int y0 = viewport[1] + viewport[3] / 4;
    const int y1 = viewport[1] + viewport[3] * 3 / 4;
    return {x0 + inset, x1 - 1 - inset, y0 + inset, y1 - 1 - inset, (x0 + x1) / 2, (y0 + y1) / 2};
}

class MeshesGLTest : public GLTest {
protected:
    void SetUp() override {
        // The base class goes first, since createMeshes issues GL calls and those need a current
        // context.
        GLTest::SetUp();
        meshes = createMeshes();
    }
    void TearDown() override {
        deleteMeshes(meshes);
    }

    // Clears, draws one mesh through the probe program and leaves the picture
    // in the back buffer for readPixel.
    void draw(GLuint vao, GLsizei indexCount, const float viewRows[9], Shown shown) {
        GLuint program = buildProbeProgram();
        glUseProgram(program);
        // GL_TRUE transposes on upload, because viewRows is stored row by row and GL expects
        // columns. Each group of three floats is then dotted with the position to give screen x,
        // screen y and depth.
        glUniformMatrix3fv(glGetUniformLocation(program, "view"), 1, GL_TRUE, viewRows);
        glUniform1i(glGetUniformLocation(program, "shown"), shown);
        // The cube needs the depth test: faces on its near and far sides cover the same pixels,
        // and without it the one drawn last would show.
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindVertexArray(vao);
        // The indices come from the element buffer recorded in the vertex array, so the null
        // pointer means offset 0 in that buffer.
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glDisable(GL_DEPTH_TEST);
        // A program that is still current is only marked for deletion, so it is released first to
        // let the next line free it at once.
        glUseProgram(0);
        glDeleteProgram(program);
        glFinish();
    }

    MeshHandles meshes{};
};

void expectPixelNear(int x, int y, Rgb expected, int tolerance, const std::string& where) {
    const Pixel p = readPixel(x, y);
    EXPECT_NEAR(p.r, expected.r, tolerance) << where;
    EXPECT_NEAR(p.g, expected.g, tolerance) << where;
    EXPECT_NEAR(p.b, expected.b, tolerance) << where;
}

TEST_F(MeshesGLTest, BuffersHoldTheTablesByteForByte) {
    struct Case {
        const char* name;
        GLuint buffer;
        const void* table;
        std::size_t bytes;
    };
    // The sizes are written out rather than taken from the tables, so a table that changes length
    // is noticed. Four quad vertices of three floats make 48 bytes, 24 cube vertices of 44 bytes
    // make 1056, and 36 cube indices of 4 bytes make 144.
    for (const Case& c :
         {Case{"quadPositionVBO", meshes.quadPositionVBO, quadPositions, 48},
          Case{"quadColorVBO", meshes.quadColorVBO, quadColors, 48},
          Case{"quadTexCoordVBO", meshes.quadTexCoordVBO, quadTexCoords, 32},
          Case{"quadNormalVBO", meshes.quadNormalVBO, quadNormals, 48},
          Case{"quadEBO", meshes.quadEBO, quadIndices, 24}, Case{"cubeVBO", meshes.cubeVBO, cubeVertices, 1056},
          Case{"cubeEBO", meshes.cubeEBO, cubeIndices, 144}}) {
        SCOPED_TRACE(c.name);
        // A name counts as a buffer only once it has been bound, so this also catches one that was
        // generated and never filled. It is fatal because the reads below need a real buffer.
        ASSERT_TRUE(glIsBuffer(c.buffer));
        glBindBuffer(GL_COPY_READ_BUFFER, c.buffer);
        GLint usage = 0;
        glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_USAGE, &usage);
        EXPECT_EQ(usage, GL_STATIC_DRAW);
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        const std::vector<unsigned char> uploaded = bufferBytes(c.buffer);
        EXPECT_EQ(uploaded.size(), c.bytes);
        EXPECT_EQ(uploaded, tableBytes(c.table, c.bytes));
    }
    // A few values picked out of the uploaded bytes by hand.
    const std::vector<unsigned char> cube = bufferBytes(meshes.cubeVBO);
    // Takes a byte offset, not a float index. Copying the bytes avoids reading a float through a
    // pointer to unsigned char.
    const auto floatAt = [&cube](std::size_t offset) {
        float value = 0;
        std::memcpy(&value, &cube[offset], sizeof value);
        return value;
    };
    // One row is 44 bytes, so row 13 starts at byte 572. Within it the position is at 0, the
    // colour at 12, the texture coordinate at 24 and the normal at 32; colour g is the second
    // float of its group, hence 12 + 4 = 16.
    EXPECT_EQ(floatAt(13 * 44 + 0), 0.5f);     // row 13 position x
    EXPECT_EQ(floatAt(13 * 44 + 8), -0.5f);    // row 13 position z
    EXPECT_EQ(floatAt(13 * 44 + 16), 0.274f);  // row 13 colour g
    EXPECT_EQ(floatAt(13 * 44 + 24), 1.0f);    // row 13 tex coord s
    EXPECT_EQ(floatAt(13 * 44 + 32), 1.0f);    // row 13 normal x
    const std::vector<unsigned char> quadIndexBytes = bufferBytes(meshes.quadEBO);
    GLuint lastQuadIndices[3] = {};
    // Byte 12 skips the three 4-byte indices of the first triangle.
    std::memcpy(lastQuadIndices, &quadIndexBytes[12], sizeof lastQuadIndices);
    EXPECT_EQ(lastQuadIndices[0], 1u);
    EXPECT_EQ(lastQuadIndices[1], 2u);
    EXPECT_EQ(lastQuadIndices[2], 3u);
}

TEST_F(MeshesGLTest, VertexArraysRecordTheLayoutsAndElementBuffers) {
    struct Layout {
        const char* vao;
        GLuint vaoName;
        GLuint location;
        GLuint buffer;
        GLint components;
        GLint stride;
        std::uintptr_t offset;
    };
    // The quad has one tightly packed buffer per attribute, so its strides are 3 * 4 = 12 or 2 * 4
    // = 8 and its offsets are 0. The cube interleaves 3 + 3 + 2 + 3 floats in one buffer, which
    // gives stride 44 and offsets 0, 12, 24 and 32.
    for (const Layout& l : {Layout{"quadVAO", meshes.quadVAO, 0, meshes.quadPositionVBO, 3, 12, 0},
                            Layout{"quadVAO", meshes.quadVAO, 1, meshes.quadColorVBO, 3, 12, 0},
                            Layout{"quadVAO", meshes.quadVAO, 2, meshes.quadTexCoordVBO, 2, 8, 0},
                            Layout{"quadVAO", meshes.quadVAO, 3, meshes.quadNormalVBO, 3, 12, 0},
                            Layout{"cubeVAO", meshes.cubeVAO, 0, meshes.cubeVBO, 3, 44, 0},
                            Layout{"cubeVAO", meshes.cubeVAO, 1, meshes.cubeVBO, 3, 44, 12},
                            Layout{"cubeVAO", meshes.cubeVAO, 2, meshes.cubeVBO, 2, 44, 24},
                            Layout{"cubeVAO", meshes.cubeVAO, 3, meshes.cubeVBO, 3, 44, 32}}) {
        SCOPED_TRACE(std::string(l.vao) + " location " + std::to_string(l.location));
        // Attribute queries read the vertex array that is bound, so this must come before them.
        glBindVertexArray(l.vaoName);
        const auto attribute = [&l](GLenum name) {
            GLint value = -1;
            glGetVertexAttribiv(l.location, name, &value);
            return value;
        };
        EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_SIZE), l.components);
        EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
        EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
        EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_INTEGER), GL_FALSE);
        EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_STRIDE), l.stride);
        EXPECT_EQ(attribute(GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(l.buffer));
        // Most expected offsets are 0, so a null start value would hide a query that wrote
        // nothing.
        void* pointer = reinterpret_cast<void*>(std::uintptr_t{12345});
        glGetVertexAttribPointerv(l.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), l.offset);
    }
    for (GLuint vao : {meshes.quadVAO, meshes.cubeVAO}) {
        glBindVertexArray(vao);
        GLint enabled = -1;
        // Location 4 is the first one past those in the table above.
        glGetVertexAttribiv(4, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, GL_FALSE) << "only locations 0 to 3 are used";
    }
    glBindVertexArray(meshes.quadVAO);
    // The element buffer binding belongs to the vertex array, so binding the array is enough to
    // bring back the buffer it recorded.
    EXPECT_EQ(integerState(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(meshes.quadEBO));
    glBindVertexArray(meshes.cubeVAO);
    EXPECT_EQ(integerState(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(meshes.cubeEBO));
    glBindVertexArray(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshesGLTest, LeavesNoVertexArrayAndNoArrayBufferBound) {
    // With a vertex array left bound, a later element buffer binding elsewhere would silently
    // change that mesh.
    EXPECT_EQ(integerState(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(integerState(GL_ARRAY_BUFFER_BINDING), 0);
    const GLuint names[9] = {meshes.quadVAO,         meshes.quadPositionVBO, meshes.quadColorVBO,
                             meshes.quadTexCoordVBO, meshes.quadNormalVBO,   meshes.quadEBO,
                             meshes.cubeVAO,         meshes.cubeVBO,         meshes.cubeEBO};
    for (GLuint name : names) {
        EXPECT_NE(name, 0u);
    }
    // Only the two vertex arrays are compared with each other. Buffers and vertex arrays are
    // numbered separately, so a buffer may share its number with a vertex array.
    EXPECT_NE(meshes.quadVAO, meshes.cubeVAO);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A corner of a drawn face: where it lands and the colour and texture
// coordinate it must show there.
struct Corner {
    const char* name;
    int x, y;
    Rgb color;
    Rgb texCoord;
};

TEST_F(MeshesGLTest, QuadShowsItsCornerColoursNormalAndTexCoords) {
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const SquareProbe at = squareProbe();
    // In the last column s shows as red and t as green: the top right corner has coordinate (1,
    // 1), so it must read (255, 255, 0).
    const Corner corners[4] = {{"top right", at.right, at.top, {255, 0, 0}, {255, 255, 0}},
                               {"bottom right", at.right, at.bottom, {0, 255, 0}, {255, 0, 0}},
                               {"bottom left", at.left, at.bottom, {0, 0, 255}, {0, 0, 0}},
                               {"top left", at.left, at.top, {255, 255, 0}, {0, 255, 0}}};

    draw(meshes.quadVAO, 6, identity, Color);
    for (const Corner& c : corners) {
        expectPixelNear(c.x, c.y, c.color, 12, std::string("colour at ") + c.name);
    }
    // The square ends where it should: just outside each side is background.
    const int outside = 2 * 3 + 1;
    // The probes sit 3 pixels inside the square, so moving 7 outwards lands on the fourth pixel
    // beyond the edge: with the edge at 200, 203 - 7 = 196. The tolerance is 0 because nothing but
    // the black clear colour may be there.
    expectPixelNear(at.left - outside, at.centreY, {0, 0, 0}, 0, "left of the quad");
    expectPixelNear(at.right + outside, at.centreY, {0, 0, 0}, 0, "right of the quad");
    expectPixelNear(at.centreX, at.bottom - outside, {0, 0, 0}, 0, "below the quad");
    expectPixelNear(at.centreX, at.top + outside, {0, 0, 0}, 0, "above the quad");

    draw(meshes.quadVAO, 6, identity, TexCoord);
    for (const Corner& c : corners) {
        expectPixelNear(c.x, c.y, c.texCoord, 12, std::string("tex coord at ") + c.name);
    }

    draw(meshes.quadVAO, 6, identity, Normal);
    // The normal (0, 0, 1) maps to (0.5, 0.5, 1), which is (128, 128, 255) in bytes. The small
    // tolerance covers 127.5 being rounded either way.
    expectPixelNear(at.centreX, at.centreY, toBytes(0.5f, 0.5f, 1.0f), 2, "normal faces +z");
}

TEST_F(MeshesGLTest, CubeShowsEveryFaceFromOutside) {
    // Looking at each face from outside: the rows are screen right, screen up
    // and the inward normal, so the face nearest the viewer wins the depth test.
    struct Face {
        const char* name;
        float viewRows[9];
        Rgb normal;
    };
    // The shader does not apply the view to the normal, so each face has its own expected colour:
    // left, with normal (-1, 0, 0), gives (0, 0.5, 0.5). As an example of the rows, "right" sends
    // the vertex (0.5, -0.5, -0.5) to (0.5, -0.5, -0.5), the bottom right corner at the near
    // depth.
    const Face faces[6] = {
        {"front", {1, 0, 0, 0, 1, 0, 0, 0, -1}, toBytes(0.5f, 0.5f, 1.0f)},
        {"back", {-1, 0, 0, 0, 1, 0, 0, 0, 1}, toBytes(0.5f, 0.5f, 0.0f)},
        {"left", {0, 0, 1, 0, 1, 0, 1, 0, 0}, toBytes(0.0f, 0.5f, 0.5f)},
        {"right", {0, 0, -1, 0, 1, 0, -1, 0, 0}, toBytes(1.0f, 0.5f, 0.5f)},
        {"top", {1, 0, 0, 0, 0, -1, 0, -1, 0}, toBytes(0.5f, 1.0f, 0.5f)},
        {"bottom", {1, 0, 0, 0, 0, 1, 0, 1, 0}, toBytes(0.5f, 0.0f, 0.5f)},
    };
    // Corners 0 to 3 run counter-clockwise from the bottom left on every face.
    const SquareProbe at = squareProbe();
    // One table serves all six faces, because each repeats the same four colours and texture
    // coordinates. Here t is 1 at the bottom and 0 at the top, the reverse of the quad.
    const Corner corners[4] = {
        {"bottom left", at.left, at.bottom, toBytes(0.193f, 0.76f, 0.562f), {0, 255, 0}},
        {"bottom right", at.right, at.bottom, toBytes(0.031f, 0.274f, 0.019f), {255, 255, 0}},
        {"top right", at.right, at.top, toBytes(0.563f, 0.373f, 0.07f), {255, 0, 0}},
        {"top left", at.left, at.top, toBytes(0.439f, 0.992f, 0.698f), {0, 0, 0}},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(std::string(face.name) + " face");
        // Six faces of two triangles each make 36 indices.
        draw(meshes.cubeVAO, 36, face.viewRows, Color);
        for (const Corner& c : corners) {
            expectPixelNear(c.x, c.y, c.color, 12, std::string("colour at ") + c.name);
        }
        draw(meshes.cubeVAO, 36, face.viewRows, TexCoord);
        for (const Corner& c : corners) {
            expectPixelNear(c.x, c.y, c.texCoord, 12, std::string("tex coord at ") + c.name);
        }
        draw(meshes.cubeVAO, 36, face.viewRows, Normal);
        expectPixelNear(at.centreX, at.centreY, face.normal, 2, "outward normal");
    }
}

// A suite of its own: here the test, not the fixture, deletes the meshes.
class MeshLifetimeGLTest : public GLTest {};

TEST_F(MeshLifetimeGLTest, DeleteMeshesReleasesEveryName) {
    const MeshHandles meshes = createMeshes();
    const GLuint vaos[2] = {meshes.quadVAO, meshes.cubeVAO};
    const GLuint buffers[7] = {meshes.quadPositionVBO, meshes.quadColorVBO, meshes.quadTexCoordVBO,
                               meshes.quadNormalVBO,   meshes.quadEBO,      meshes.cubeVBO,
                               meshes.cubeEBO};
    for (GLuint vao : vaos) {
        // Checked before the deletion as well, since a name that never became an object would also
        // give false afterwards and prove nothing.
        ASSERT_TRUE(glIsVertexArray(vao));
    }
    for (GLuint buffer : buffers) {
        ASSERT_TRUE(glIsBuffer(buffer));
    }
    deleteMeshes(meshes);
    for (GLuint vao : vaos) {
        // Not fatal, so that one run lists every name that survived.
        EXPECT_FALSE(glIsVertexArray(vao)) << vao;
    }
    for (GLuint buffer : buffers) {
        EXPECT_FALSE(glIsBuffer(buffer)) << buffer;
    }
    // Deleting zero or an unknown name raises no error, so this check adds to the ones above and
    // cannot replace them.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
