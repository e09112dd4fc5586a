//  surfaces_gl_test.cpp
//  The sphere, the torus and a model drawn by renderFrame in a real context
//  with the shipped shaders: uploaded when first drawn and only then, the
//  shading uniforms set only when they change, and what the pictures show.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/input.h"
#include "entry/program.h"
#include "gl/frame_renderer.h"
#include "gl/run_resources.h"
#include "platform/window.h"
#include "scene/model_file.h"
#include "scene/rendering_types.h"
#include "scene/scene.h"
#include "scene/shapes.h"
#include "tests/gl_test_context.h"

namespace {

using Picture = std::vector<unsigned char>;

// The glUniform1i calls of the frames drawn while counting, by the program
// current then and the location.
std::map<std::pair<GLint, GLint>, int>* uniform1iCalls = nullptr;
PFNGLUNIFORM1IPROC uniform1iToOpenGL = nullptr;

void GLAD_API_PTR countUniform1i(GLint location, GLint value) {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    ++(*uniform1iCalls)[{program, location}];
    uniform1iToOpenGL(location, value);
}

// The names looked up with glGetUniformLocation while counting.
std::map<std::string, int>* uniformLookups = nullptr;
PFNGLGETUNIFORMLOCATIONPROC lookupToOpenGL = nullptr;

GLint GLAD_API_PTR countLookup(GLuint program, const GLchar* name) {
    ++(*uniformLookups)[name];
    return lookupToOpenGL(program, name);
}

// An OBJ text of a sphere cut into segments around and half as many rings,
// in triangles as the generated one is at that detail, about another centre and of
// another radius, with its exact normals and the generated sphere's texture
// coordinates (s around from -x through +z, t up).
std::string sphereObj(int segments) {
    const int rings = segments / 2;
    constexpr double pi = 3.14159265358979323846;
    constexpr double radius = 3.0;
    std::string text;
    char line[160];
    for (int ring = 0; ring <= rings; ++ring) {
        const double t = static_cast<double>(ring) / rings;
        const double polar = pi * (1.0 - t);
        for (int segment = 0; segment <= segments; ++segment) {
            const double s = static_cast<double>(segment) / segments;
            const double nx = -std::sin(polar) * std::cos(2.0 * pi * s);
            const double ny = std::cos(polar);
            const double nz = std::sin(polar) * std::sin(2.0 * pi * s);
            std::snprintf(line, sizeof line, "v %.9f %.9f %.9f\nvn %.9f %.9f %.9f\nvt %.9f %.9f\n", 5.0 + radius * nx,
                          1.0 + radius * ny, -3.0 + radius * nz, nx, ny, nz, s, t);
            text += line;
        }
    }
    const auto at = [segments](int segment, int ring) { return ring * (segments + 1) + segment + 1; };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const int a = at(segment, ring);
            const int b = at(segment + 1, ring);
            const int c = at(segment + 1, ring + 1);
            const int d = at(segment, ring + 1);
            // Cut as the generated sphere's cells are, the poles' cells in one triangle.
            if (ring != 0) {
                std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c);
                text += line;
            }
            if (ring != rings - 1) {
                std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, c, c, c, d, d, d);
                text += line;
            }
        }
    }
    return text;
}

class SurfacesGLTest : public ProgramGLTest {
protected:
    // The pair as its files have it, and its build with SURFACE_LIGHTING alone (0 until made).
    static GLuint pairProgram() {
        return run->lightingShader.pairAsItIs().programId;
    }
    static GLuint surfaceProgram() {
        return run->lightingShader.builtProgram(surfaceLightingSection);
    }

    void SetUp() override {
        GLTest::SetUp();
        cam = makeStartCamera();
        state = makeStartInteractionState();
    }

    static double stillClock() {
        return 2.5;
    }

    FrameView view() const {
        return {.camera = cam,
                .settings = state.scene,
                .aspect = windowAspect,
                .clock = stillClock,
                .model = &model,
                .front = std::nullopt};
    }

    Picture draw() {
        renderFrame(*run, view());
        glFinish();
        Picture rgba(programWindow.width * programWindow.height * 4);
        glReadPixels(0, 0, programWindow.width, programWindow.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    Picture drawWith(SurfaceChoice surface, int cubeMeshSelected = 0) {
        state.scene.surface = surface;
        state.scene.cubeMeshSelected = cubeMeshSelected;
        return draw();
    }

    // Pixels that differ by more than tolerance in some channel.
    static int differing(const Picture& a, const Picture& b, int tolerance = 0) {
        int count = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) {
            bool differs = false;
            for (int c = 0; c < 3; ++c) {
                differs = differs || std::abs(a[i + c] - b[i + c]) > tolerance;
            }
            count += differs ? 1 : 0;
        }
        return count;
    }

    static std::vector<bool> covered(const Picture& rgba) {
        const Pixel clear = clearColorPixel();
        std::vector<bool> mask;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            mask.push_back(std::abs(rgba[i] - clear.r) > 2 || std::abs(rgba[i + 1] - clear.g) > 2 ||
                           std::abs(rgba[i + 2] - clear.b) > 2);
        }
        return mask;
    }

    // Counts the glUniform1i calls of the frames drawn inside fn, by uniform
    // name, over both builds of the shader pair.
    std::map<std::string, int> uniform1iCallsOf(const std::function<void()>& fn) {
        std::map<std::pair<GLint, GLint>, int> calls;
        uniform1iCalls = &calls;
        uniform1iToOpenGL = glad_glUniform1i;
        glad_glUniform1i = countUniform1i;
        fn();
        glad_glUniform1i = uniform1iToOpenGL;
        uniform1iCalls = nullptr;
        std::map<std::string, int> byName;
        for (const GLuint program : {pairProgram(), surfaceProgram()}) {
            for (const char* name : {"smoothSurface", "vertexShading", "renderingType"}) {
                const GLint location = program == 0 ? -1 : glGetUniformLocation(program, name);
                if (location != -1) {
                    byName[name] += calls[{static_cast<GLint>(program), location}];
                }
            }
        }
        return byName;
    }

    // The uniform names looked up in the frames drawn inside fn.
    static std::map<std::string, int> uniformLookupsOf(const std::function<void()>& fn) {
        std::map<std::string, int> lookups;
        uniformLookups = &lookups;
        lookupToOpenGL = glad_glGetUniformLocation;
        glad_glGetUniformLocation = countLookup;
        fn();
        glad_glGetUniformLocation = lookupToOpenGL;
        uniformLookups = nullptr;
        return lookups;
    }

    // A uniform of the second build, the one with SURFACE_LIGHTING.
    int intUniform(const char* name) const {
        const GLuint program = surfaceProgram();
        int v = -1;
        glGetUniformiv(program, glGetUniformLocation(program, name), &v);
        return v;
    }

    static GLint currentProgram() {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        return program;
    }

    Camera cam{};
    InteractionState state{};
    LoadedModel model{};
};

// Runs first in the suite: nothing has drawn a surface yet.
TEST_F(SurfacesGLTest, EachMeshIsUploadedTheFirstTimeItIsDrawnAndOnlyThen) {
    const auto nothingUploaded = [&] {
        return run->surfaces.sphere.vao == 0 && run->surfaces.torus.vao == 0 && run->surfaces.model.vao == 0;
    };
    ASSERT_TRUE(nothingUploaded());
    drawWith(SurfaceChoice::QuadsOrCubes, 0);
    const Picture cubes = drawWith(SurfaceChoice::QuadsOrCubes, 1);
    EXPECT_TRUE(nothingUploaded());
    EXPECT_EQ(surfaceProgram(), 0u) << "the second build of the pair before anything needs it";
    // The model chosen while none is loaded draws the quads or cubes.
    EXPECT_EQ(differing(drawWith(SurfaceChoice::Model, 1), cubes), 0);
    EXPECT_TRUE(nothingUploaded());

    drawWith(SurfaceChoice::Sphere);
    const GLuint sphere = run->surfaces.sphere.vao;
    EXPECT_NE(sphere, 0u);
    EXPECT_EQ(run->surfaces.sphere.indexCount, 3 * 2 * surfaceDetailStart * (halfTheDetail(surfaceDetailStart) - 1));
    EXPECT_EQ(run->surfaces.torus.vao, 0u);
    drawWith(SurfaceChoice::Sphere);
    EXPECT_EQ(run->surfaces.sphere.vao, sphere);
    drawWith(SurfaceChoice::Torus);
    EXPECT_NE(run->surfaces.torus.vao, 0u);
    EXPECT_EQ(run->surfaces.sphere.vao, sphere);

    model.mesh = modelFromObjText("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n").mesh;
    model.revision = 1;
    drawWith(SurfaceChoice::Model);
    const GLuint first = run->surfaces.model.vao;
    EXPECT_NE(first, 0u);
    EXPECT_EQ(run->surfaces.model.indexCount, 3);
    drawWith(SurfaceChoice::Model);
    EXPECT_EQ(run->surfaces.model.vao, first);
    // Another model read: the first one's objects go, the new one is uploaded.
    model.mesh = modelFromObjText("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 4 3\n").mesh;
    model.revision = 2;
    drawWith(SurfaceChoice::Model);
    EXPECT_EQ(run->surfaces.model.indexCount, 6);
    EXPECT_EQ(run->surfaces.modelRevision, 2);
    EXPECT_FALSE(glIsVertexArray(first) && first != run->surfaces.model.vao);
    // Drawing leaves nothing bound that an upload would have left behind.
    GLint arrayBuffer = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    EXPECT_EQ(arrayBuffer, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The squares and cubes lit per pixel draw with the pair as the files have
// it; everything else with its second build, made the first time it is
// needed, whose shading uniforms are set only when they change.
TEST_F(SurfacesGLTest, TheShadingUniformsAreSetOnlyWhenTheyChange) {
    drawWith(SurfaceChoice::QuadsOrCubes);
    // The quads lit per pixel, as the program starts: the first build, and
    // neither uniform is ever set.
    std::map<std::string, int> calls = uniform1iCallsOf([&] { draw(); });
    EXPECT_EQ(currentProgram(), static_cast<GLint>(pairProgram()));
    EXPECT_EQ(calls["smoothSurface"], 0);
    EXPECT_EQ(calls["vertexShading"], 0);
    EXPECT_EQ(calls["renderingType"], 1);
    EXPECT_EQ(glGetUniformLocation(pairProgram(), "vertexShading"), -1);
    EXPECT_EQ(glGetUniformLocation(pairProgram(), "smoothSurface"), -1);

    // The cubes lit per vertex: the second build. Once it has drawn them, the
    // frames after set neither uniform again.
    state.scene.shading = Shading::Vertex;
    drawWith(SurfaceChoice::QuadsOrCubes, 1);
    EXPECT_NE(surfaceProgram(), 0u);
    EXPECT_NE(surfaceProgram(), pairProgram());
    EXPECT_EQ(currentProgram(), static_cast<GLint>(surfaceProgram()));
    EXPECT_EQ(intUniform("vertexShading"), 1);
    EXPECT_EQ(intUniform("smoothSurface"), 0);
    calls = uniform1iCallsOf([&] {
        draw();
        draw();
    });
    EXPECT_EQ(calls["vertexShading"], 0);
    EXPECT_EQ(calls["smoothSurface"], 0);

    calls = uniform1iCallsOf([&] {
        drawWith(SurfaceChoice::Torus);
        drawWith(SurfaceChoice::Sphere);
    });
    EXPECT_EQ(calls["smoothSurface"], 1);
    EXPECT_EQ(calls["vertexShading"], 0);
    EXPECT_EQ(intUniform("smoothSurface"), 1);

    // Compare mode with the other shading in the right half sets it twice a frame.
    const auto compared = [&] {
        renderComparedFrame(*run, view(),
                            {.renderingType = 4, .shading = Shading::Pixel, .colorSpace = ColorSpace::Stored},
                            programWindow.width, programWindow.height);
    };
    compared();
    calls = uniform1iCallsOf(compared);
    EXPECT_EQ(calls["vertexShading"], 2);
    EXPECT_EQ(calls["smoothSurface"], 0);

    // Back to the cubes lit per pixel: the first build again, the second's
    // uniforms left as the right half set them.
    state.scene.shading = Shading::Pixel;
    calls = uniform1iCallsOf([&] { drawWith(SurfaceChoice::QuadsOrCubes, 1); });
    EXPECT_EQ(currentProgram(), static_cast<GLint>(pairProgram()));
    EXPECT_EQ(calls["smoothSurface"], 0);
    EXPECT_EQ(calls["vertexShading"], 0);
    EXPECT_EQ(intUniform("smoothSurface"), 1);
    EXPECT_EQ(intUniform("vertexShading"), 0);
    // Then the cubes lit per vertex: both change, once each.
    state.scene.shading = Shading::Vertex;
    calls = uniform1iCallsOf([&] { drawWith(SurfaceChoice::QuadsOrCubes, 1); });
    EXPECT_EQ(calls["smoothSurface"], 1);
    EXPECT_EQ(calls["vertexShading"], 1);
    EXPECT_EQ(intUniform("smoothSurface"), 0);
    EXPECT_EQ(intUniform("vertexShading"), 1);
}

// The uniforms every build declares are looked up by name in every frame, as
// the program always has; one that only a section declares is looked up once,
// the first time its build sets it, however often it changes after.
TEST_F(SurfacesGLTest, ASectionsUniformsAreLookedUpOnceAndTheOthersInEveryFrame) {
    state.scene.surface = SurfaceChoice::Sphere;
    state.scene.shading = Shading::Vertex;
    // Compare mode with the other shading in the right half: vertexShading
    // changes twice a frame.
    const auto compared = [&] {
        renderComparedFrame(*run, view(),
                            {.renderingType = 4, .shading = Shading::Pixel, .colorSpace = ColorSpace::Stored},
                            programWindow.width, programWindow.height);
    };
    compared();
    std::map<std::string, int> lookups;
    const std::map<std::string, int> sets = uniform1iCallsOf([&] {
        lookups = uniformLookupsOf([&] {
            for (int frame = 0; frame < 3; ++frame) {
                compared();
            }
        });
    });
    EXPECT_EQ(sets.at("vertexShading"), 6);
    EXPECT_EQ(lookups["vertexShading"], 0);
    EXPECT_EQ(lookups["smoothSurface"], 0);
    // Once for each half of each frame.
    for (const char* name : {"model", "view", "lightPos", "renderingType", "objectType"}) {
        EXPECT_EQ(lookups[name], 6) << name;
    }
}

TEST_F(SurfacesGLTest, EveryMeshDrawsItsOwnPicture) {
    state.scene.lighting.renderingType = 5;
    const Picture pictures[] = {drawWith(SurfaceChoice::QuadsOrCubes, 0), drawWith(SurfaceChoice::QuadsOrCubes, 1),
                                drawWith(SurfaceChoice::Sphere), drawWith(SurfaceChoice::Torus)};
    for (std::size_t a = 0; a < std::size(pictures); ++a) {
        for (std::size_t b = a + 1; b < std::size(pictures); ++b) {
            EXPECT_GT(differing(pictures[a], pictures[b], 8), 5000) << a << " and " << b;
        }
    }
}

// The sphere is as large as the cube and centred where it is: at the same
// pose its outline lies inside the cube's and fills most of it.
TEST_F(SurfacesGLTest, TheSphereFillsTheCubesBox) {
    const std::vector<bool> cube = covered(drawWith(SurfaceChoice::QuadsOrCubes, 1));
    const std::vector<bool> sphere = covered(drawWith(SurfaceChoice::Sphere));
    int inCube = 0;
    int inSphere = 0;
    int outside = 0;
    for (std::size_t i = 0; i < cube.size(); ++i) {
        inCube += cube[i] ? 1 : 0;
        inSphere += sphere[i] ? 1 : 0;
        outside += sphere[i] && !cube[i] ? 1 : 0;
    }
    EXPECT_LT(outside, 50);
    EXPECT_GT(inSphere, inCube * 45 / 100);
    EXPECT_LT(inSphere, inCube * 80 / 100);
}

// The generated sphere's normals are exact and its cut fine enough: a far
// finer sphere with exact normals read from a file, of another size and
// centre, fitted to the cube's box, looks the same in every rendering type.
TEST_F(SurfacesGLTest, TheSphereLooksLikeAFinelyCutSphereWithExactNormalsReadFromAFile) {
    const ModelReading reading = modelFromObjText(sphereObj(4 * surfaceDetailStart));
    ASSERT_EQ(reading.problem, "");
    model.mesh = reading.mesh;
    model.revision = 100;
    for (const Shading shading : {Shading::Pixel, Shading::Vertex}) {
        for (int type = 1; type <= renderingTypeCount; ++type) {
            SCOPED_TRACE(std::string("type ") + std::to_string(type) + ", " + shadingName(shading));
            state.scene.shading = shading;
            state.scene.lighting.renderingType = type;
            const Picture sphere = drawWith(SurfaceChoice::Sphere);
            const Picture fromFile = drawWith(SurfaceChoice::Model);
            int coveredPixels = 0;
            for (const bool c : covered(sphere)) {
                coveredPixels += c ? 1 : 0;
            }
            // Per pixel the two agree but along the outlines; per vertex the
            // finer cut interpolates over shorter spans.
            const int tolerance = shading == Shading::Pixel ? 8 : 24;
            EXPECT_LT(differing(sphere, fromFile, tolerance), coveredPixels / 100);
        }
    }
}

// At any detail the generated sphere is the sphere of that cut: the same
// sphere read from a file, cut alike, looks the same lit per pixel and per
// vertex; cut four times as finely, per-vertex shading shows the difference,
// the more the coarser the generated one.
TEST_F(SurfacesGLTest, AtEveryDetailTheSphereIsTheSphereOfThatCut) {
    state.scene.lighting.renderingType = 4;
    state.scene.lighting.specularShinyness = 32.0f;
    int previousDiffering = -1;
    for (const int detail : {surfaceDetailStart, 16, 8}) {
        state.scene.surfaceDetail = detail;
        const auto fromFile = [&](int segments) {
            const ModelReading reading = modelFromObjText(sphereObj(segments));
            EXPECT_EQ(reading.problem, "");
            model.mesh = reading.mesh;
            model.revision += 1;
            return drawWith(SurfaceChoice::Model);
        };
        for (const Shading shading : {Shading::Pixel, Shading::Vertex}) {
            SCOPED_TRACE("detail " + std::to_string(detail) + ", " + shadingName(shading));
            state.scene.shading = shading;
            const Picture sphere = drawWith(SurfaceChoice::Sphere);
            int coveredPixels = 0;
            for (const bool c : covered(sphere)) {
                coveredPixels += c ? 1 : 0;
            }
            EXPECT_LT(differing(sphere, fromFile(detail), 4), coveredPixels / 200);
            if (shading == Shading::Vertex) {
                const int fromFinerCut = differing(sphere, fromFile(4 * detail), 4);
                EXPECT_GT(fromFinerCut, previousDiffering);
                previousDiffering = fromFinerCut;
                RecordProperty("pixels apart from a finer cut, detail " + std::to_string(detail), fromFinerCut);
            }
        }
    }
}

// The sphere and the torus are made at the detail a frame asks for, and
// made and uploaded again when it changes; the one uploaded before is deleted.
TEST_F(SurfacesGLTest, EachRoundSurfaceIsUploadedAgainWhenItsDetailChanges) {
    state.scene.surfaceDetail = surfaceDetailStart;
    drawWith(SurfaceChoice::Sphere);
    drawWith(SurfaceChoice::Torus);
    const GLuint sphere = run->surfaces.sphere.vao;
    const GLuint torus = run->surfaces.torus.vao;
    state.scene.surfaceDetail = 8;
    drawWith(SurfaceChoice::Sphere);
    EXPECT_EQ(run->surfaces.sphere.indexCount, 3 * 2 * 8 * (4 - 1));
    EXPECT_EQ(run->surfaces.sphereDetail, 8);
    EXPECT_EQ(run->surfaces.torus.vao, torus) << "the torus waits until it is drawn";
    EXPECT_FALSE(glIsVertexArray(sphere) && sphere != run->surfaces.sphere.vao);
    drawWith(SurfaceChoice::Torus);
    EXPECT_EQ(run->surfaces.torus.indexCount, 3 * 2 * 8 * 4);
    const GLuint coarse = run->surfaces.sphere.vao;
    drawWith(SurfaceChoice::Sphere);
    EXPECT_EQ(run->surfaces.sphere.vao, coarse) << "the same detail again uploads nothing";
    state.scene.surfaceDetail = surfaceDetailStart;
    drawWith(SurfaceChoice::Sphere);
    EXPECT_EQ(run->surfaces.sphere.indexCount, 3 * 2 * 64 * (32 - 1));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SurfacesGLTest, VertexAndPixelShadingDifferWhereTheLightDoes) {
    struct Case {
        int renderingType;
        float shininess;  // wide enough for a highlight on the squares at this pose
        bool differs;
    };
    // Unlit, or the ambient light alone: nothing varies over a surface to
    // interpolate. The highlight, a power of a cosine, interpolates worst.
    const Case cases[] = {{1, 32.0f, false}, {2, 32.0f, false}, {4, 8.0f, true}, {5, 32.0f, true}, {7, 8.0f, true}};
    for (const int cubes : {0, 1}) {
        for (const SurfaceChoice surface : {SurfaceChoice::QuadsOrCubes, SurfaceChoice::Sphere}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(surfaceName(surface)) + (cubes == 1 ? " (cubes)" : "") + ", type " +
                             std::to_string(c.renderingType));
                state.scene.lighting.renderingType = c.renderingType;
                state.scene.lighting.specularShinyness = c.shininess;
                state.scene.shading = Shading::Pixel;
                const Picture pixel = drawWith(surface, cubes);
                state.scene.shading = Shading::Vertex;
                const Picture vertex = drawWith(surface, cubes);
                if (c.differs) {
                    EXPECT_GT(differing(pixel, vertex, 4), 500);
                } else {
                    EXPECT_EQ(differing(pixel, vertex), 0);
                }
            }
        }
    }
}

// The lesson of the detail slider: on a coarse sphere the per-vertex
// highlight is smeared over the facets, in tens of times as many pixels as
// on the start's fine one, and finer still the two shadings meet.
TEST_F(SurfacesGLTest, ACoarseSphereLitPerVertexPartsFromPerPixelInManyMorePixels) {
    state.scene.lighting.renderingType = 4;
    std::map<int, int> apart;
    for (const int detail : {8, 16, surfaceDetailStart, 256}) {
        state.scene.surfaceDetail = detail;
        state.scene.shading = Shading::Pixel;
        const Picture pixel = drawWith(SurfaceChoice::Sphere);
        state.scene.shading = Shading::Vertex;
        apart[detail] = differing(pixel, drawWith(SurfaceChoice::Sphere), 4);
        RecordProperty("pixels apart at detail " + std::to_string(detail), apart[detail]);
    }
    EXPECT_GT(apart[8], 10 * apart[surfaceDetailStart]);
    EXPECT_GT(apart[8], apart[16]);
    EXPECT_GT(apart[16], apart[surfaceDetailStart]);
    EXPECT_GE(apart[surfaceDetailStart], apart[256]);
}

TEST_F(SurfacesGLTest, CompareModeGivesTheRightHalfItsOwnShading) {
    state.scene.lighting.renderingType = 4;
    state.scene.surface = SurfaceChoice::Sphere;
    const Picture pixel = draw();
    state.scene.shading = Shading::Vertex;
    const Picture vertex = draw();
    state.scene.shading = Shading::Pixel;
    renderComparedFrame(*run, view(),
                        {.renderingType = 4, .shading = Shading::Vertex, .colorSpace = ColorSpace::Stored},
                        programWindow.width, programWindow.height);
    glFinish();
    Picture compared(pixel.size());
    glReadPixels(0, 0, programWindow.width, programWindow.height, GL_RGBA, GL_UNSIGNED_BYTE, compared.data());
    const int half = programWindow.width / 2;
    int leftDiffers = 0;
    int rightDiffers = 0;
    for (int y = 0; y < programWindow.height; ++y) {
        for (int x = 0; x < programWindow.width; ++x) {
            const std::size_t at = 4 * (static_cast<std::size_t>(y) * programWindow.width + x);
            const Picture& expected = x < half ? pixel : vertex;
            const bool differs = std::memcmp(&compared[at], &expected[at], 3) != 0;
            if (x < half - compareDividerWidth / 2) {
                leftDiffers += differs ? 1 : 0;
            } else if (x >= half + compareDividerWidth / 2) {
                rightDiffers += differs ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(leftDiffers, 0);
    EXPECT_EQ(rightDiffers, 0);
}

}  // namespace
