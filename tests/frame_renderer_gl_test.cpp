//  frame_renderer_gl_test.cpp
//  renderFrame in a real context with the shipped shaders, meshes and
//  images: the uniforms it leaves in the program and what it draws.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/input.h"
#include "entry/program.h"
#include "gl/frame_renderer.h"
#include "gl/panel_layer.h"
#include "gl/run_resources.h"
#include "platform/window.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "tests/gl_test_context.h"
#include "tests/math_expectations.h"

namespace {

// Whether p is the light's colour (253, 244, 242 in 8 bits) at some
// brightness, as the marker's glowing faces are: full in the middles of its
// faces, down to 0.4 of it in their corners.
bool lampColoured(const Pixel& p) {
    const float share = static_cast<float>(p.r) / 253.0f;
    return share > 0.3f && std::fabs(static_cast<float>(p.g) - share * 244.0f) <= 3.0f &&
           std::fabs(static_cast<float>(p.b) - share * 242.0f) <= 3.0f;
}

// Every model matrix a frame uploads, in order, as the shader receives it:
// the upload goes through to OpenGL and is noted on the way.
struct ModelUploads {
    GLint modelLocation = -1;
    std::vector<Mat4> matrices;
};
ModelUploads* recording = nullptr;
PFNGLUNIFORMMATRIX4FVPROC uploadToOpenGL = nullptr;

void GLAD_API_PTR noteModelUpload(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    if (location == recording->modelLocation) {
        Mat4 m{};
        for (int i = 0; i < 16; ++i) {
            m.elements[i] = transpose ? value[i] : value[4 * (i % 4) + i / 4];
        }
        recording->matrices.push_back(m);
    }
    uploadToOpenGL(location, count, transpose, value);
}

// The angle of a rotation R about axis (not quite of unit length, as the
// scene's axes are), from R = (1 - cos) a a^T + cos I + sin [a]x: its trace
// is |a|^2 + cos (3 - |a|^2), and its skew part is 2 sin a.
double rotationAngle(const Mat4& m, Vec3 a) {
    const auto e = [&](int row, int column) { return static_cast<double>(m.elements[4 * row + column]); };
    const double lengthSquared = double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z;
    const double cosine = (e(0, 0) + e(1, 1) + e(2, 2) - lengthSquared) / (3.0 - lengthSquared);
    const double sine =
        ((e(2, 1) - e(1, 2)) * a.x + (e(0, 2) - e(2, 0)) * a.y + (e(1, 0) - e(0, 1)) * a.z) / (2.0 * lengthSquared);
    return std::atan2(sine, cosine);
}

// The difference of two angles, brought into [-pi, pi].
double angleBetween(double a, double b) {
    return std::remainder(a - b, 2.0 * M_PI);
}

class FrameRendererGLTest : public ProgramGLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        cam = makeStartCamera();
        state = makeStartInteractionState();
    }

    // A still clock: every object reads the same time.
    static double stillClock() {
        return 2.5;
    }

    FrameView viewWith(Clock clock) const {
        return {.camera = cam,
                .settings = state.scene,
                .aspect = windowAspect,
                .clock = clock,
                .model = &model,
                .front = std::nullopt};
    }

    void draw(Clock clock = stillClock) {
        renderFrame(*run, viewWith(clock));
        glFinish();
    }

    // The pair as its files have it, which the start scene draws with.
    static GLuint pairProgram() {
        return run->lightingShader.pairAsItIs().programId;
    }

    // The model matrices of one frame drawn with clock.
    std::vector<Mat4> modelUploadsOfAFrame(Clock clock) {
        ModelUploads uploads;
        uploads.modelLocation = glGetUniformLocation(pairProgram(), "model");
        recording = &uploads;
        uploadToOpenGL = glad_glUniformMatrix4fv;
        glad_glUniformMatrix4fv = noteModelUpload;
        draw(clock);
        glad_glUniformMatrix4fv = uploadToOpenGL;
        recording = nullptr;
        return uploads.matrices;
    }

    // The uniform as the shader sees it, in row-major order like Mat4.
    Mat4 matrixUniform(const char* name) const {
        float columnMajor[16] = {};
        glGetUniformfv(pairProgram(), glGetUniformLocation(pairProgram(), name), columnMajor);
        Mat4 m{};
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                m.elements[4 * row + column] = columnMajor[4 * column + row];
            }
        }
        return m;
    }
    Vec3 vec3Uniform(const char* name) const {
        float v[3] = {};
        glGetUniformfv(pairProgram(), glGetUniformLocation(pairProgram(), name), v);
        return {v[0], v[1], v[2]};
    }
    float floatUniform(const char* name) const {
        float v = -1.0f;
        glGetUniformfv(pairProgram(), glGetUniformLocation(pairProgram(), name), &v);
        return v;
    }
    int intUniform(const char* name) const {
        int v = -1;
        glGetUniformiv(pairProgram(), glGetUniformLocation(pairProgram(), name), &v);
        return v;
    }

    // Where the light's centre lands in the window, in pixels from the bottom left.
    void lightPixel(int* x, int* y) const {
        const Mat4 view = lookAt(cam.position, cam.position + cam.front, cam.up);
        const Mat4 projection = horizontalPerspective(cam.zoom, windowAspect, zNear, zFar);
        const Vec3 ndc = transformPoint(projection, transformPoint(view, lightPosition));
        *x = static_cast<int>((ndc.x * 0.5f + 0.5f) * programWindow.width);
        *y = static_cast<int>((ndc.y * 0.5f + 0.5f) * programWindow.height);
    }

    static std::vector<unsigned char> readWindow() {
        std::vector<unsigned char> rgba(programWindow.width * programWindow.height * 4);
        glReadPixels(0, 0, programWindow.width, programWindow.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // The number of pixels in columns [x0, x1) where the two pictures differ.
    static int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int x0,
                               int x1) {
        int differing = 0;
        for (int y = 0; y < programWindow.height; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t at = 4 * (static_cast<std::size_t>(y) * programWindow.width + x);
                differing += std::memcmp(&a[at], &b[at], 3) != 0 ? 1 : 0;
            }
        }
        return differing;
    }

    // How many pixels of the window differ from the clear colour.
    static int coveredPixels() {
        const std::vector<unsigned char> rgba = readWindow();
        const Pixel clear = clearColorPixel();
        int covered = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            if (std::abs(rgba[i] - clear.r) > 2 || std::abs(rgba[i + 1] - clear.g) > 2 ||
                std::abs(rgba[i + 2] - clear.b) > 2) {
                ++covered;
            }
        }
        return covered;
    }

    Camera cam{};
    InteractionState state{};
    LoadedModel model{};
};

TEST_F(FrameRendererGLTest, UploadsTheCameraAndTheLighting) {
    cam.position = {0.5f, -0.25f, 6.0f};
    applyMouseLook(cam, 40.0f, -30.0f);
    cam.zoom = 60.0f;
    state.scene.lighting = {5, 0.3f, 0.7f, 0.9f, 128.0f};
    draw();

    expectMatEq(matrixUniform("view"), lookAt(cam.position, cam.position + cam.front, cam.up));
    expectMatEq(matrixUniform("projection"), horizontalPerspective(60.0f, 1.333333f, 0.1f, 100.0f));
    const struct {
        const char* name;
        Vec3 expected;
    } vectors[] = {{"objectColor", {0.969401896f, 0.498726815f, 0.310568005f}},
                   {"ambientLightColor", {0.991426766f, 0.956779301f, 0.95035845f}},
                   {"lightColor", {0.991426766f, 0.956779301f, 0.95035845f}},
                   {"lightPos", {1.15493691f, 0.95955354f, 1.95715129f}},
                   {"viewPos", cam.position}};
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.name);
        const Vec3 actual = vec3Uniform(v.name);
        EXPECT_EQ(actual.x, v.expected.x);
        EXPECT_EQ(actual.y, v.expected.y);
        EXPECT_EQ(actual.z, v.expected.z);
    }
    EXPECT_EQ(floatUniform("ambientIntensity"), 0.3f);
    EXPECT_EQ(floatUniform("diffuseIntensity"), 0.7f);
    EXPECT_EQ(floatUniform("specularIntensity"), 0.9f);
    EXPECT_EQ(floatUniform("specularShinyness"), 128.0f);
    EXPECT_EQ(intUniform("renderingType"), 5);
    EXPECT_EQ(intUniform("texture1"), 0);
    EXPECT_EQ(intUniform("texture2"), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A clock that moves on a hundredth of a second at every reading, from a start.
double clockStart = 0.0;
int clockReadings = 0;
double steppingClock() {
    return clockStart + 0.01 * clockReadings++;
}

TEST_F(FrameRendererGLTest, EachObjectSpinsAboutItsAxisAtOneRadianASecondTwentyDegreesAheadOfTheLast) {
    for (double start : {0.0, 0.75, 4.0, 1000.0}) {
        SCOPED_TRACE(start);
        clockStart = start;
        clockReadings = 0;
        const std::vector<Mat4> models = modelUploadsOfAFrame(steppingClock);
        ASSERT_EQ(models.size(), objectCount);
        // One fresh reading of the clock for each object, in order.
        EXPECT_EQ(clockReadings, static_cast<int>(objectCount));
        for (unsigned int i = 0; i < objectCount; ++i) {
            SCOPED_TRACE("object " + std::to_string(i));
            const Mat4& m = models[i];
            // Turned about its own centre, then moved to its place.
            EXPECT_EQ(m.elements[3], objectPositions[i].x);
            EXPECT_EQ(m.elements[7], objectPositions[i].y);
            EXPECT_EQ(m.elements[11], objectPositions[i].z);
            for (int column = 0; column < 4; ++column) {
                EXPECT_EQ(m.elements[12 + column], column == 3 ? 1.0f : 0.0f);
            }
            // The axis stays where it is (up to its length's distance from 1).
            const Vec3 a = rotationAxes[i];
            const Vec3 turned = transformPoint(m, a) - objectPositions[i];
            expectVecNear(turned, a, 0.003);
            const double seconds = start + 0.01 * i;
            const double expected = seconds * 1.0 + i * 20.0 * M_PI / 180.0;
            EXPECT_NEAR(angleBetween(rotationAngle(m, a), expected), 0.0, 2e-4)
                << "angle " << rotationAngle(m, a) << " at " << seconds << " s";
        }
    }
}

TEST_F(FrameRendererGLTest, TheLastDrawIsTheUnturnedMarkerFromTypeFourOn) {
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        state.scene.lighting.renderingType = type;
        const std::vector<Mat4> models = modelUploadsOfAFrame(stillClock);
        if (type > 3) {
            ASSERT_EQ(models.size(), objectCount + 1);
            EXPECT_EQ(intUniform("objectType"), 0);
            // A pure translation to the light.
            const float light[3] = {1.15493691f, 0.95955354f, 1.95715129f};
            for (int i = 0; i < 16; ++i) {
                const int row = i / 4;
                const int column = i % 4;
                const float expected = column == 3 && row < 3 ? light[row] : (row == column ? 1.0f : 0.0f);
                EXPECT_EQ(models.back().elements[i], expected) << "element " << i;
            }
        } else {
            EXPECT_EQ(models.size(), objectCount);
            EXPECT_EQ(intUniform("objectType"), 1);
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameRendererGLTest, NearerSurfacesHideFartherOnesDrawnAfterThem) {
    // From beyond object 0, on the line from the light through the origin,
    // the first cube (always over the middle of the picture, whatever its
    // angle) stands in front of the light marker, which is drawn after it.
    const Vec3 towardsLight = normalize(lightPosition);
    cam.position = lightPosition * -2.0f;
    cam.front = towardsLight;
    cam.up = normalize(cross(cross(towardsLight, Vec3{0.0f, 1.0f, 0.0f}), towardsLight));
    state.scene.cubeMeshSelected = 1;
    state.scene.lighting.renderingType = 4;
    const auto middleIsLightColoured = [&] {
        draw();
        return lampColoured(readPixel(programWindow.width / 2, programWindow.height / 2));
    };
    EXPECT_FALSE(middleIsLightColoured()) << "the marker shows through the cube in front of it";
    // Looking the same way from between the cube and the light, the marker fills the middle.
    cam.position = lightPosition * 0.5f;
    EXPECT_TRUE(middleIsLightColoured());
}

TEST_F(FrameRendererGLTest, TheMarkerShowsWhereTheLightProjects) {
    // At the start zoom the light sits at the top edge of the picture; a wider
    // view brings the whole marker in.
    cam.zoom = 90.0f;
    int x = 0;
    int y = 0;
    lightPixel(&x, &y);
    ASSERT_TRUE(x > 0 && x < programWindow.width && y > 0 && y < programWindow.height);
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        state.scene.lighting.renderingType = type;
        draw();
        const Pixel p = readPixel(x, y);
        EXPECT_EQ(lampColoured(p), type > 3) << p.r << "," << p.g << "," << p.b;
    }
}

TEST_F(FrameRendererGLTest, OutlinesDrawLinesAndTheMeshChoiceChangesThePicture) {
    draw();
    const int filledQuads = coveredPixels();
    state.scene.wireframeKeyHeld = true;
    draw();
    const int outlinedQuads = coveredPixels();
    state.scene.wireframeKeyHeld = false;
    state.scene.cubeMeshSelected = 1;
    draw();
    const int filledCubes = coveredPixels();

    EXPECT_GT(filledQuads, 20000);
    EXPECT_GT(outlinedQuads, 500);
    EXPECT_LT(outlinedQuads, filledQuads / 4);
    // Cubes show more than their front faces' squares.
    EXPECT_GT(filledCubes, filledQuads * 5 / 4);
    // Outline mode is restored for the next frames.
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameRendererGLTest, LeavesUnitOneActiveWithBothTexturesBound) {
    draw();
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE1);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), run->textures.textureId2);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), run->textures.textureId1);
}

TEST_F(FrameRendererGLTest, TheLightsSettingsReachTheShadersAndMoveTheMarker) {
    state.scene.lighting.renderingType = 4;
    state.scene.lights[0].position = {-1.5f, 0.25f, 2.0f};
    state.scene.lights[0].color = {0.25f, 0.5f, 1.0f};
    draw();
    for (const char* name : {"ambientLightColor", "lightColor"}) {
        SCOPED_TRACE(name);
        const Vec3 color = vec3Uniform(name);
        EXPECT_EQ(color.x, 0.25f);
        EXPECT_EQ(color.y, 0.5f);
        EXPECT_EQ(color.z, 1.0f);
    }
    const Vec3 position = vec3Uniform("lightPos");
    EXPECT_EQ(position.x, -1.5f);
    EXPECT_EQ(position.y, 0.25f);
    EXPECT_EQ(position.z, 2.0f);
    expectMatEq(matrixUniform("model"), applyTranslation({-1.5f, 0.25f, 2.0f}, makeIdentity()));
}

// At an odd width the right half is the wider one: it reaches the last
// column, which the framebuffer's black from before must not keep.
TEST_F(FrameRendererGLTest, AKeptPictureLiesInFrontAndNothingOfTheSceneIsDrawnUnderIt) {
    state.scene.cubeMeshSelected = 1;
    state.scene.lighting.renderingType = 7;
    draw();
    const std::vector<unsigned char> plain = readWindow();

    // A box over the middle, where the objects are: inside it the picture,
    // outside it the frame as it was.
    const FramebufferBox box{.x = 300, .y = 250, .width = 200, .height = 100};
    PanelLayerGpu layer = createPanelLayerGpu();
    beginPanelLayer(layer, programWindow.width, programWindow.height);
    constexpr GLfloat picture[4] = {0.8f, 0.1f, 0.6f, 1.0f};
    glClearBufferfv(GL_COLOR, 0, picture);
    endPanelLayer(layer, box);

    FrameView view = viewWith(stillClock);
    view.front = frontPictureOf(layer, box);
    renderFrame(*run, view);
    glFinish();
    const std::vector<unsigned char> covered = readWindow();
    int inside = 0;
    int changedOutside = 0;
    for (int y = 0; y < programWindow.height; ++y) {
        for (int x = 0; x < programWindow.width; ++x) {
            const std::size_t at = 4 * (static_cast<std::size_t>(y) * programWindow.width + x);
            if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) {
                inside += covered[at] == 204 && covered[at + 1] == 26 && covered[at + 2] == 153;
            } else {
                changedOutside += std::memcmp(&covered[at], &plain[at], 3) != 0;
            }
        }
    }
    EXPECT_EQ(inside, box.width * box.height);
    EXPECT_EQ(changedOutside, 0);

    // Over the whole window, only the picture's own fragments pass: not one
    // of the scene's.
    view.front = frontPictureOf(layer, {.x = 0, .y = 0, .width = programWindow.width, .height = programWindow.height});
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    renderFrame(*run, view);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint passed = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
    glDeleteQueries(1, &query);
    EXPECT_EQ(passed, static_cast<GLuint>(programWindow.width * programWindow.height));
    deletePanelLayerGpu(layer);

    // The frame after it, without a picture, is the plain frame again.
    draw();
    EXPECT_EQ(differingPixels(readWindow(), plain, 0, programWindow.width), 0);
}

// The picture copied over a finished frame: inside its box the layer's own
// pixels, the right way up and unchanged, its bottom rows at the bottom and
// its left columns at the left; outside the box the frame as drawn. Drawn
// again with another box, the copy follows the new box.
TEST_F(FrameRendererGLTest, AKeptPictureCopiedOverTheFrameKeepsItsPixelsAndItsWayUpInItsBoxAlone) {
    state.scene.cubeMeshSelected = 1;
    state.scene.lighting.renderingType = 7;
    draw();
    const std::vector<unsigned char> plain = readWindow();

    // Unlike colours for the picture's bottom rows, its left columns, the
    // rest of the box and the layer outside the box, each channel a whole
    // number of 255ths so that its byte is known.
    constexpr GLfloat bottom[4] = {204 / 255.0f, 26 / 255.0f, 153 / 255.0f, 1.0f};
    constexpr GLfloat left[4] = {26 / 255.0f, 178 / 255.0f, 51 / 255.0f, 1.0f};
    constexpr GLfloat middle[4] = {51 / 255.0f, 77 / 255.0f, 230 / 255.0f, 1.0f};
    constexpr GLfloat outside[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    PanelLayerGpu layer = createPanelLayerGpu();
    const auto drawPicture = [&](FramebufferBox box) {
        beginPanelLayer(layer, programWindow.width, programWindow.height);
        glClearBufferfv(GL_COLOR, 0, outside);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        glClearBufferfv(GL_COLOR, 0, middle);
        glScissor(box.x, box.y, box.width, 10);
        glClearBufferfv(GL_COLOR, 0, bottom);
        glScissor(box.x, box.y, 7, box.height);
        glClearBufferfv(GL_COLOR, 0, left);
        glDisable(GL_SCISSOR_TEST);
        endPanelLayer(layer, box);
    };
    const auto byte = [](GLfloat c) { return static_cast<unsigned char>(std::lround(c * 255.0f)); };

    for (const FramebufferBox box : {FramebufferBox{.x = 300, .y = 250, .width = 200, .height = 100},
                                     FramebufferBox{.x = 8, .y = 240, .width = 256, .height = 352}}) {
        SCOPED_TRACE(box.x);
        drawPicture(box);
        renderFrame(*run, viewWith(stillClock));
        copyFrontPicture(frontPictureOf(layer, box));
        glFinish();
        const std::vector<unsigned char> copied = readWindow();
        int wrongInside = 0;
        int changedOutside = 0;
        for (int y = 0; y < programWindow.height; ++y) {
            for (int x = 0; x < programWindow.width; ++x) {
                const std::size_t at = 4 * (static_cast<std::size_t>(y) * programWindow.width + x);
                if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) {
                    const GLfloat* expected = x < box.x + 7 ? left : y < box.y + 10 ? bottom : middle;
                    wrongInside += copied[at] != byte(expected[0]) || copied[at + 1] != byte(expected[1]) ||
                                   copied[at + 2] != byte(expected[2]);
                } else {
                    changedOutside += std::memcmp(&copied[at], &plain[at], 3) != 0;
                }
            }
        }
        EXPECT_EQ(wrongInside, 0);
        EXPECT_EQ(changedOutside, 0);
    }
    deletePanelLayerGpu(layer);
}

TEST_F(FrameRendererGLTest, CompareModeCutsEachHalfFromAFullPictureOfItsType) {
    state.scene.cubeMeshSelected = 1;
    for (const int width : {programWindow.width, programWindow.width - 1}) {
        SCOPED_TRACE(width);
        fitViewport(width, programWindow.height);
        state.scene.lighting.renderingType = 3;
        draw();
        const std::vector<unsigned char> left = readWindow();
        state.scene.lighting.renderingType = 7;
        draw();
        const std::vector<unsigned char> right = readWindow();
        ASSERT_GT(differingPixels(left, right, 0, width), 10000);

        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clearColor.red, clearColor.green, clearColor.blue, clearColor.alpha);
        state.scene.lighting.renderingType = 3;
        renderComparedFrame(*run, viewWith(stillClock),
                            {.renderingType = 7, .shading = Shading::Pixel, .colorSpace = ColorSpace::Stored}, width,
                            programWindow.height);
        glFinish();
        const std::vector<unsigned char> compared = readWindow();
        const int half = width / 2;
        const int dividerStart = half - compareDividerWidth / 2;
        const int dividerEnd = dividerStart + compareDividerWidth;
        EXPECT_EQ(differingPixels(compared, left, 0, dividerStart), 0);
        EXPECT_EQ(differingPixels(compared, right, dividerEnd, width), 0);
        for (int x = dividerStart; x < dividerEnd; ++x) {
            for (int y : {0, programWindow.height / 2, programWindow.height - 1}) {
                const Pixel p = readPixel(x, y);
                EXPECT_EQ(p.r, 242) << x << "," << y;
                EXPECT_EQ(p.g, 242) << x << "," << y;
                EXPECT_EQ(p.b, 242) << x << "," << y;
            }
        }
        // Compare mode leaves nothing behind: no scissor, the program's clear colour.
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        GLfloat clearValue[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearValue);
        EXPECT_EQ(clearValue[0], clearColor.red);
        EXPECT_EQ(clearValue[1], clearColor.green);
        EXPECT_EQ(clearValue[2], clearColor.blue);
        EXPECT_EQ(clearValue[3], clearColor.alpha);
        draw();
        EXPECT_EQ(differingPixels(readWindow(), left, 0, width), 0);
    }
    fitViewport(programWindow.width, programWindow.height);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
