//  shader_look_gl_test.cpp
//  The shipped shader pair drawn in a real context: what each rendering type and lighting control does to the picture.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/lighting_shader.h"
#include "gl/shader_program.h"
#include "tests/gl_test_context.h"

namespace {

namespace fs = std::filesystem;

// Pictures are drawn off screen into a float target, so that nothing the
// shader writes is clamped or rounded before the tests see it.
constexpr int width = 320;
constexpr int height = 240;

// The scene's light and colours; the camera sits at (0, 0, 5) looking down -z.
constexpr float lightPos[3] = {1.15493691f, 0.95955354f, 1.95715129f};
constexpr float objectColor[3] = {0.969401896f, 0.498726815f, 0.310568005f};
constexpr float lightColor[3] = {0.991426766f, 0.956779301f, 0.95035845f};
constexpr float viewPos[3] = {0.0f, 0.0f, 5.0f};

// Row-major, for column vectors, uploaded with transpose set, as the program does.
// clang-format off
constexpr float identity[16] = {1, 0, 0, 0,
                                0, 1, 0, 0,
                                0, 0, 1, 0,
                                0, 0, 0, 1};
constexpr float view[16] = {1, 0, 0,  0,
                            0, 1, 0,  0,
                            0, 0, 1, -5,
                            0, 0, 0,  1};
// 45 degrees vertical field of view, aspect 4:3, planes 0.1 and 100.
constexpr float projection[16] = {1.81066f, 0,         0,          0,
                                  0,        2.41421f,  0,          0,
                                  0,        0,        -1.002002f, -0.2002002f,
                                  0,        0,        -1,          0};
// clang-format on

struct Vertex {
    float position[3];
    float color[3];
    float texCoord[2];
    float normal[3];
};

// A square of side 3 in the plane z = 0, facing the camera, corners red,
// green, blue and yellow; its texture coordinates span both images once.
std::vector<Vertex> facingSquare(const float normal[3]) {
    const float corner[4][2] = {{1.5f, 1.5f}, {1.5f, -1.5f}, {-1.5f, -1.5f}, {-1.5f, 1.5f}};
    const float color[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    const float texCoord[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    std::vector<Vertex> square;
    for (int i = 0; i < 4; ++i) {
        square.push_back({{corner[i][0], corner[i][1], 0.0f},
                          {color[i][0], color[i][1], color[i][2]},
                          {texCoord[i][0], texCoord[i][1]},
                          {normal[0], normal[1], normal[2]}});
    }
    return square;
}

const float towardsCamera[3] = {0, 0, 1};
const float awayFromCamera[3] = {0, 0, -1};

struct Lighting {
    int renderingType = 4;
    float ambientIntensity = 0.1f;
    float diffuseIntensity = 1.0f;
    float specularIntensity = 0.5f;
    float specularShinyness = 32.0f;
    int objectType = 1;
    const float* light = lightPos;
};

// RGBA floats, row by row from the bottom.
using Picture = std::vector<float>;

float brightness(const Picture& picture, int pixel) {
    return picture[4 * pixel] + picture[4 * pixel + 1] + picture[4 * pixel + 2];
}

float totalBrightness(const Picture& picture) {
    float sum = 0.0f;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        sum += brightness(picture, pixel);
    }
    return sum;
}

// Pixels whose brightness differs by more than a just visible step.
int visiblyDifferentPixels(const Picture& a, const Picture& b) {
    int count = 0;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        count += std::fabs(brightness(a, pixel) - brightness(b, pixel)) > 0.05f ? 1 : 0;
    }
    return count;
}

float largestDifference(const Picture& a, const Picture& b) {
    float largest = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    }
    return largest;
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const fs::path shaderDir = CANDLEWORK_RUNTIME_DIR;
const fs::path vertexPath = shaderDir / "Candlework_Basic_Lighting_shader.vs";
const fs::path fragmentPath = shaderDir / "Candlework_Basic_Lighting_shader.fs";

class ShaderLookGLTest : public GLTest {
public:
    static void SetUpTestSuite() {
        // Mesa skips the real compile when it finds a shader in its cache, and
        // with it the warnings; only an uncached compile shows them.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        GLTest::SetUpTestSuite();
        ASSERT_NE(window, nullptr);
        std::string printed = captureStdout([] {
            ShaderProgram program(vertexPath.string().c_str(), fragmentPath.string().c_str(), lightingPrelude(0));
            programId = program.programId;
        });
        ASSERT_EQ(printed, "");

        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const GLsizei stride = sizeof(Vertex);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, texCoord)));
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        for (GLuint location = 0; location < 4; ++location) {
            glEnableVertexAttribArray(location);
        }

        // Two texels each, left and right. The second image is see-through on
        // the left and opaque blue on the right, with white hidden under its
        // zero alpha so that ignoring the alpha shows.
        const unsigned char firstImage[] = {50, 150, 230, 230, 230, 80};
        const unsigned char secondImage[] = {255, 255, 255, 0, 30, 60, 250, 255};
        texture1 = makeTexture(GL_RGB, firstImage);
        texture2 = makeTexture(GL_RGBA, secondImage);

        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA32F, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, width, height);
        glEnable(GL_DEPTH_TEST);
    }

    static void TearDownTestSuite() {
        if (window != nullptr) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &colorBuffer);
            glDeleteRenderbuffers(1, &depthBuffer);
            glDeleteTextures(1, &texture1);
            glDeleteTextures(1, &texture2);
            glDeleteBuffers(1, &vbo);
            glDeleteVertexArrays(1, &vao);
            glDeleteProgram(programId);
        }
        GLTest::TearDownTestSuite();
    }

protected:
    static GLuint makeTexture(GLenum format, const unsigned char* texels) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), 2, 1, 0, format, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return texture;
    }

    static GLint location(const char* name) {
        return glGetUniformLocation(programId, name);
    }

    // Draws the square (or any four corners) with the given lighting and
    // model matrix and reads the picture back.
    static Picture draw(const Lighting& lighting, const std::vector<Vertex>& square = facingSquare(towardsCamera),
                        const float* model = identity) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(programId);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture2);
        glUniform1i(location("texture1"), 0);
        glUniform1i(location("texture2"), 1);
        glUniformMatrix4fv(location("model"), 1, GL_TRUE, model);
        glUniformMatrix4fv(location("view"), 1, GL_TRUE, view);
        glUniformMatrix4fv(location("projection"), 1, GL_TRUE, projection);
        glUniform3fv(location("objectColor"), 1, objectColor);
        glUniform3fv(location("ambientLightColor"), 1, lightColor);
        glUniform3fv(location("lightColor"), 1, lightColor);
        glUniform3fv(location("lightPos"), 1, lighting.light);
        glUniform3fv(location("viewPos"), 1, viewPos);
        glUniform1f(location("ambientIntensity"), lighting.ambientIntensity);
        glUniform1f(location("diffuseIntensity"), lighting.diffuseIntensity);
        glUniform1f(location("specularIntensity"), lighting.specularIntensity);
        glUniform1f(location("specularShinyness"), lighting.specularShinyness);
        glUniform1i(location("renderingType"), lighting.renderingType);
        glUniform1i(location("objectType"), lighting.objectType);

        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(square.size() * sizeof(Vertex)), square.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);

        Picture picture(4 * width * height);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, picture.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return picture;
    }

    static Picture draw(int renderingType) {
        Lighting lighting;
        lighting.renderingType = renderingType;
        return draw(lighting);
    }

    static GLuint programId;
    static GLuint vao;
    static GLuint vbo;
    static GLuint texture1;
    static GLuint texture2;
    static GLuint framebuffer;
    static GLuint colorBuffer;
    static GLuint depthBuffer;
};

GLuint ShaderLookGLTest::programId = 0;
GLuint ShaderLookGLTest::vao = 0;
GLuint ShaderLookGLTest::vbo = 0;
GLuint ShaderLookGLTest::texture1 = 0;
GLuint ShaderLookGLTest::texture2 = 0;
GLuint ShaderLookGLTest::framebuffer = 0;
GLuint ShaderLookGLTest::colorBuffer = 0;
GLuint ShaderLookGLTest::depthBuffer = 0;

const std::vector<int> allTypes = {1, 2, 3, 4, 5, 6, 7};

bool contains(const std::vector<int>& types, int type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

TEST_F(ShaderLookGLTest, MesaCompilesAndLinksEveryBuildWithEmptyLogs) {
    // A warning leaves the compile status set, so the logs are read on success too.
    auto compile = [](GLenum stage, const fs::path& path, unsigned sections) {
        const std::string source = glslWithPrelude(readFile(path), lightingPrelude(sections));
        const char* text = source.c_str();
        GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        return shader;
    };
    auto shaderLog = [](GLuint shader) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        return std::string(log);
    };
    for (unsigned sections = 0; sections < lightingSectionSets; ++sections) {
        SCOPED_TRACE("sections " + std::to_string(sections));
        GLuint vertex = compile(GL_VERTEX_SHADER, vertexPath, sections);
        GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentPath, sections);
        GLint status = GL_FALSE;
        glGetShaderiv(vertex, GL_COMPILE_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE);
        glGetShaderiv(fragment, GL_COMPILE_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE);
        EXPECT_EQ(shaderLog(vertex), "");
        EXPECT_EQ(shaderLog(fragment), "");

        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE);
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        EXPECT_EQ(std::string(log), "");
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        glDeleteProgram(program);
    }
}

TEST_F(ShaderLookGLTest, DeclaresEveryUniformTheProgramSets) {
    // The program sets these by name and never checks; one that the shaders
    // drop is a control that silently does nothing.
    for (const char* name : {"model", "view", "projection", "objectColor", "ambientLightColor", "lightColor",
                             "lightPos", "viewPos", "ambientIntensity", "diffuseIntensity", "specularIntensity",
                             "specularShinyness", "renderingType", "objectType", "texture1", "texture2"}) {
        EXPECT_NE(location(name), -1) << name;
    }
}

TEST_F(ShaderLookGLTest, EveryRenderingTypeLooksDifferentFromEveryOther) {
    std::vector<Picture> pictures;
    for (int type : allTypes) {
        pictures.push_back(draw(type));
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            // A patch of some 20 by 20 pixels at least.
            EXPECT_GT(visiblyDifferentPixels(pictures[a], pictures[b]), 400)
                << "types " << allTypes[a] << " and " << allTypes[b];
        }
    }
}

TEST_F(ShaderLookGLTest, LightMarkerGlowsInTheLightColourWhateverTheLighting) {
    // The marker's front face, as the program draws it: a unit cube's face
    // half a unit in front of the light at the cube's centre. The light sits
    // on the camera's axis here, so the face is seen whole in the middle.
    const float markerLight[3] = {0.0f, 0.0f, 1.5f};
    // clang-format off
    const float toLight[16] = {1, 0, 0, 0,
                               0, 1, 0, 0,
                               0, 0, 1, 1.5f,
                               0, 0, 0, 1};
    // clang-format on
    std::vector<Vertex> face = facingSquare(towardsCamera);
    for (Vertex& vertex : face) {
        vertex.position[0] /= 3.0f;
        vertex.position[1] /= 3.0f;
        vertex.position[2] = 0.5f;
    }
    for (int type : allTypes) {
        SCOPED_TRACE("rendering type " + std::to_string(type));
        const Picture dim = draw(Lighting{type, 0.1f, 0.1f, 0.1f, 256.0f, 0, markerLight}, face, toLight);
        const Picture bright = draw(Lighting{type, 1, 1, 1, 2, 0, markerLight}, face, toLight);
        // Unlit by itself: no lighting control changes it.
        EXPECT_EQ(largestDifference(dim, bright), 0.0f);

        int covered = 0;
        int offHue = 0;
        int left = width;
        int right = 0;
        int bottom = height;
        int top = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int pixel = y * width + x;
                if (dim[4 * pixel + 3] == 0.0f) {
                    continue;
                }
                ++covered;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
                // The light's colour at some brightness: every channel the same share of the light's.
                const float share = dim[4 * pixel] / lightColor[0];
                for (int channel = 1; channel < 3; ++channel) {
                    offHue += std::fabs(dim[4 * pixel + channel] - share * lightColor[channel]) > 1e-5f ? 1 : 0;
                }
            }
        }
        ASSERT_GT(covered, 5000);
        EXPECT_EQ(offHue, 0);

        // Full light colour in the middle of the face, darker toward its borders and darkest in its corners.
        const auto share = [&](int x, int y) { return dim[4 * (y * width + x)] / lightColor[0]; };
        const int middleX = (left + right) / 2;
        const int middleY = (bottom + top) / 2;
        EXPECT_NEAR(share(middleX, middleY), 1.0f, 1e-5f);
        for (int x : {left + 1, right - 1}) {
            EXPECT_LT(share(x, middleY), 0.75f);
        }
        for (int y : {bottom + 1, top - 1}) {
            EXPECT_LT(share(middleX, y), 0.75f);
        }
        EXPECT_LT(share(left + 1, bottom + 1), share(left + 1, middleY));
        EXPECT_GT(share(left + 1, bottom + 1), 0.3f);
    }
}

// Each lighting control, the two values it is drawn at, and the rendering
// types whose pictures it must brighten; in every other type it must leave
// the picture exactly as it was.
struct Control {
    const char* name;
    float Lighting::*field;
    float low;
    float high;
    std::vector<int> typesUsingIt;
};

TEST_F(ShaderLookGLTest, EachIntensityBrightensOnlyTheTypesThatUseItsTerm) {
    const Control controls[] = {
        {"ambientIntensity", &Lighting::ambientIntensity, 0.1f, 1.0f, {2, 3, 4, 5, 6, 7}},
        {"diffuseIntensity", &Lighting::diffuseIntensity, 0.3f, 1.0f, {3, 4, 5, 6, 7}},
        {"specularIntensity", &Lighting::specularIntensity, 0.1f, 1.0f, {4, 5, 6, 7}},
    };
    for (const Control& control : controls) {
        for (int type : allTypes) {
            SCOPED_TRACE(std::string(control.name) + ", rendering type " + std::to_string(type));
            // Moderate values elsewhere keep the channels off their ceiling.
            Lighting dim{type, 0.1f, 0.3f, 0.1f, 32.0f, 1};
            Lighting bright = dim;
            dim.*control.field = control.low;
            bright.*control.field = control.high;
            const Picture before = draw(dim);
            const Picture after = draw(bright);
            if (contains(control.typesUsingIt, type)) {
                EXPECT_GT(totalBrightness(after), totalBrightness(before) * 1.02f);
                EXPECT_GT(visiblyDifferentPixels(before, after), 400);
                // Brighter means brighter everywhere it changed.
                int darkened = 0;
                for (int pixel = 0; pixel < width * height; ++pixel) {
                    darkened += brightness(after, pixel) < brightness(before, pixel) - 1e-5f ? 1 : 0;
                }
                EXPECT_EQ(darkened, 0);
            } else {
                EXPECT_EQ(largestDifference(before, after), 0.0f);
            }
        }
    }
}

TEST_F(ShaderLookGLTest, HigherShininessShrinksTheHighlight) {
    // Pixels that the highlight brightens by more than a tenth of full white.
    auto highlightPixels = [](Lighting lighting) {
        const Picture lit = draw(lighting);
        lighting.specularIntensity = 0.0f;
        const Picture unlit = draw(lighting);
        int count = 0;
        for (int pixel = 0; pixel < width * height; ++pixel) {
            count += brightness(lit, pixel) - brightness(unlit, pixel) > 0.3f ? 1 : 0;
        }
        return count;
    };
    for (int type : {4, 5, 6, 7}) {
        SCOPED_TRACE("rendering type " + std::to_string(type));
        int previous = width * height;
        for (float shininess : {2.0f, 8.0f, 32.0f, 128.0f, 256.0f}) {
            const int count = highlightPixels(Lighting{type, 0.1f, 0.3f, 1.0f, shininess, 1});
            EXPECT_GT(count, 0) << "shininess " << shininess;
            EXPECT_LT(count, previous) << "shininess " << shininess;
            previous = count;
        }
    }
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE("rendering type " + std::to_string(type));
        EXPECT_EQ(largestDifference(draw(Lighting{type, 0.1f, 0.3f, 1.0f, 2.0f, 1}),
                                    draw(Lighting{type, 0.1f, 0.3f, 1.0f, 256.0f, 1})),
                  0.0f);
    }
}

TEST_F(ShaderLookGLTest, HighlightIsTheCosineRaisedToTheShininess) {
    // At every shininess the controls can set, each pixel's highlight is the
    // model's cosine raised to the shininess, computed here from where the
    // pixel's centre lies on the square (the plane z = 0, straight ahead).
    auto dot = [](const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    auto normalize = [&](double v[3]) {
        const double length = std::sqrt(dot(v, v));
        for (int i = 0; i < 3; ++i) {
            v[i] /= length;
        }
    };
    auto expectedHighlight = [&](int type, float shininess, double x, double y) {
        double toLight[3] = {lightPos[0] - x, lightPos[1] - y, lightPos[2]};
        double toEye[3] = {viewPos[0] - x, viewPos[1] - y, viewPos[2]};
        normalize(toLight);
        normalize(toEye);
        const double normal[3] = {0, 0, 1};
        double cosine = 0;
        if (type == 5) {
            double halfway[3] = {toLight[0] + toEye[0], toLight[1] + toEye[1], toLight[2] + toEye[2]};
            normalize(halfway);
            cosine = dot(normal, halfway);
        } else {
            const double reflected[3] = {-toLight[0], -toLight[1], toLight[2]};  // about the normal (0, 0, 1)
            cosine = dot(reflected, toEye);
        }
        return std::pow(std::max(cosine, 0.0), static_cast<double>(shininess));
    };
    const float lightColorSum = lightColor[0] + lightColor[1] + lightColor[2];
    for (int type : {4, 5}) {
        for (float shininess : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 128.0f, 256.0f}) {
            SCOPED_TRACE("rendering type " + std::to_string(type) + ", shininess " + std::to_string(shininess));
            // Weak enough that no channel reaches 1 and is cut off there.
            Lighting lighting{type, 0.1f, 0.3f, 0.5f, shininess, 1};
            const Picture lit = draw(lighting);
            lighting.specularIntensity = 0.0f;
            const Picture unlit = draw(lighting);
            float largestError = 0.0f;
            int highlighted = 0;
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    const int pixel = row * width + column;
                    if (lit[4 * pixel + 3] == 0.0f) {
                        continue;  // off the square
                    }
                    // Back through the projection: the square is 5 in front of the eye.
                    const double x = ((column + 0.5) / width * 2.0 - 1.0) * 5.0 / projection[0];
                    const double y = ((row + 0.5) / height * 2.0 - 1.0) * 5.0 / projection[5];
                    const float drawn = (brightness(lit, pixel) - brightness(unlit, pixel)) / (0.5f * lightColorSum);
                    const double expected = expectedHighlight(type, shininess, x, y);
                    largestError = std::max(largestError, std::fabs(drawn - static_cast<float>(expected)));
                    highlighted += expected > 0.05 ? 1 : 0;
                }
            }
            EXPECT_GT(highlighted, 20);
            EXPECT_LT(largestError, 2e-3f);
        }
    }
}

TEST_F(ShaderLookGLTest, ColoursStayInRangeAtFullIntensity) {
    for (int type : allTypes) {
        SCOPED_TRACE("rendering type " + std::to_string(type));
        const Picture picture = draw(Lighting{type, 1.0f, 1.0f, 1.0f, 2.0f, 1});
        int outside = 0;
        for (float value : picture) {
            // Written this way a NaN counts as outside too.
            outside += value >= 0.0f && value <= 1.0f ? 0 : 1;
        }
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(ShaderLookGLTest, SquareIsLitAlikeFromEitherSide) {
    // Nothing culls the squares, so their backs turn to the camera half the time.
    for (int type : allTypes) {
        SCOPED_TRACE("rendering type " + std::to_string(type));
        Lighting lighting;
        lighting.renderingType = type;
        EXPECT_LT(largestDifference(draw(lighting, facingSquare(towardsCamera)),
                                    draw(lighting, facingSquare(awayFromCamera))),
                  1e-5f);
    }
}

TEST_F(ShaderLookGLTest, LightBehindTheSquareLeavesOnlyAmbientLight) {
    // Low and to the side behind the square, where a reflection or half-vector
    // test alone would still let a highlight through to the camera's side.
    const float behind[3] = {3.0f, 0.0f, -0.3f};
    for (int type : {3, 4, 5, 6, 7}) {
        SCOPED_TRACE("rendering type " + std::to_string(type));
        const Picture weak = draw(Lighting{type, 0.1f, 0.1f, 0.1f, 2.0f, 1, behind});
        const Picture strong = draw(Lighting{type, 0.1f, 1.0f, 1.0f, 2.0f, 1, behind});
        EXPECT_EQ(largestDifference(weak, strong), 0.0f);
    }
}

TEST_F(ShaderLookGLTest, NormalsTurnWithTheModelMatrix) {
    // The objects only spin and move: a turn of 40 degrees about the y axis,
    // with a step back, must light the square as the same square laid out
    // turned in the vertex data, normals and all.
    const float c = std::cos(0.6981317f);
    const float s = std::sin(0.6981317f);
    // clang-format off
    const float turn[16] = { c, 0, s,  0,
                             0, 1, 0,  0,
                            -s, 0, c, -0.5f,
                             0, 0, 0,  1};
    // clang-format on
    std::vector<Vertex> turned = facingSquare(towardsCamera);
    for (Vertex& vertex : turned) {
        const float x = vertex.position[0];
        vertex.position[0] = c * x;
        vertex.position[2] = -s * x - 0.5f;
        vertex.normal[0] = s;
        vertex.normal[2] = c;
    }
    for (int type : {3, 4, 5, 6, 7}) {
        SCOPED_TRACE("rendering type " + std::to_string(type));
        Lighting lighting;
        lighting.renderingType = type;
        const Picture byModel = draw(lighting, facingSquare(towardsCamera), turn);
        const Picture byGeometry = draw(lighting, turned);
        const Picture unturnedNormal = draw(lighting, [&] {
            std::vector<Vertex> square = turned;
            for (Vertex& vertex : square) {
                vertex.normal[0] = 0.0f;
                vertex.normal[2] = 1.0f;
            }
            return square;
        }());
        EXPECT_LT(visiblyDifferentPixels(byModel, byGeometry), 20);
        EXPECT_LT(largestDifference(byModel, byGeometry), 0.02f);
        // The check can tell: the same surface with its normal left unturned looks different.
        EXPECT_GT(visiblyDifferentPixels(unturnedNormal, byGeometry), 400);
    }
}

TEST_F(ShaderLookGLTest, SecondImageCoversTheFirstWhereItIsOpaque) {
    // The second image is see-through on the left half of the square and
    // opaque on the right; the square's middle is the picture's middle column.
    const Picture firstOnly = draw(6);
    const Picture layered = draw(7);
    int leftChanged = 0;
    int rightChanged = 0;
    int rightPixels = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int pixel = y * width + x;
            if (layered[4 * pixel + 3] == 0.0f) {
                continue;
            }
            const bool changed = std::fabs(brightness(layered, pixel) - brightness(firstOnly, pixel)) > 1e-5f;
            if (x < width / 2 - 2) {
                leftChanged += changed ? 1 : 0;
            } else if (x > width / 2 + 2) {
                rightChanged += changed ? 1 : 0;
                ++rightPixels;
            }
        }
    }
    EXPECT_EQ(leftChanged, 0);
    EXPECT_GT(rightPixels, 1000);
    EXPECT_EQ(rightChanged, rightPixels);
}

}  // namespace
