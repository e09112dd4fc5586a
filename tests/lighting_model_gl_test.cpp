//  lighting_model_gl_test.cpp
//  The plain lighting model held to the pixels the shipped shader pair draws:
//  at points of every rendering type, on the quads and on the cubes, the
//  probe's point and the model's colour against the drawn pixel; in both
//  shadings on every mesh, the probe's reading against it; and the term
//  views against the full picture.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/input.h"
#include "decisions/probe_reading.h"
#include "entry/program.h"
#include "gl/probe_readback.h"
#include "platform/window.h"
#include "scene/camera.h"
#include "scene/lighting_model.h"
#include "scene/model_file.h"
#include "scene/ray_hit.h"
#include "scene/shapes.h"
#include "tests/frame_pixels.h"
#include "tests/gl_test_context.h"

namespace {

constexpr int width = frameWidth;
constexpr int height = frameHeight;

bool sameVector(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

class LightingModelGLTest : public ProgramGLTest {
protected:
    static double stillClock() {
        return 2.5;
    }

    FrameView viewWith(const SceneSettings& settings) const {
        return {.camera = makeStartCamera(),
                .settings = settings,
                .aspect = windowAspect,
                .clock = stillClock,
                .model = nullptr,
                .front = std::nullopt};
    }

    // Whether the pixel shows a flat part of one face: its neighbours one
    // pixel away show the same object with the same normal, so the GL's
    // choice at an edge cannot decide it.
    bool flatAt(const FrameView& view, ProbedPixel at) const {
        const ProbeScene scene = probeSceneFor(*run, view);
        const SurfaceHit centre = findSurface(rayThroughPixel(view.camera, view.aspect, width, height, at), scene);
        if (centre.target != ProbeTarget::Object) {
            return false;
        }
        for (const ProbedPixel next : {ProbedPixel{at.x - 1, at.y}, ProbedPixel{at.x + 1, at.y},
                                       ProbedPixel{at.x, at.y - 1}, ProbedPixel{at.x, at.y + 1}}) {
            const SurfaceHit hit = findSurface(rayThroughPixel(view.camera, view.aspect, width, height, next), scene);
            if (hit.target != ProbeTarget::Object || hit.object != centre.object ||
                !sameVector(hit.normal, centre.normal)) {
                return false;
            }
        }
        return true;
    }

    Frame frameShowing(SceneSettings settings, TermView view) const {
        settings.shownTerm = view;
        renderFrame(*run, viewWith(settings));
        return readFrame();
    }
};

struct Case {
    const char* name;
    int renderingType;
    bool cubes;
    float ambient;
    float specular;
    float shininess;
};

// clang-format off
const Case cases[] = {
//   name                              type  cubes  ka     ks    s
    {"type 1, quads",                  1,    false, 0.1f,  0.5f, 32.0f},
    {"type 1, cubes",                  1,    true,  0.1f,  0.5f, 32.0f},
    {"type 2, quads",                  2,    false, 0.5f,  0.5f, 32.0f},
    {"type 2, cubes",                  2,    true,  0.5f,  0.5f, 32.0f},
    {"type 3, quads",                  3,    false, 0.1f,  0.5f, 32.0f},
    {"type 3, cubes",                  3,    true,  0.1f,  0.5f, 32.0f},
    {"type 4, quads",                  4,    false, 0.1f,  0.5f, 32.0f},
    {"type 4, cubes, broad sheen",     4,    true,  0.1f,  1.0f,  2.0f},
    {"type 5, quads",                  5,    false, 0.1f,  0.5f, 32.0f},
    {"type 5, cubes, sharp",           5,    true,  0.2f,  1.0f, 256.0f},
    {"type 6, quads",                  6,    false, 0.1f,  0.5f, 32.0f},
    {"type 6, cubes",                  6,    true,  0.1f,  0.5f,  8.0f},
    {"type 7, quads",                  7,    false, 0.1f,  0.5f, 32.0f},
    {"type 7, cubes",                  7,    true,  0.3f,  0.8f, 16.0f},
};
// clang-format on

SceneSettings settingsFor(const Case& c) {
    InteractionState state = makeStartInteractionState();
    state.scene.lighting.renderingType = c.renderingType;
    state.scene.cubeMeshSelected = c.cubes ? 1 : 0;
    state.scene.lighting.ambientIntensity = c.ambient;
    state.scene.lighting.specularIntensity = c.specular;
    state.scene.lighting.specularShinyness = c.shininess;
    return state.scene;
}

TEST_F(LightingModelGLTest, ModelGivesTheDrawnPixelAtFlatPointsOfEveryType) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameView view = viewWith(settingsFor(c));
        // Each point's reading first (for the images it draws into its one
        // pixel), then the frame that covers them all.
        std::vector<ProbeResult> probes;
        for (int y = 6; y < height; y += 23) {
            for (int x = 6; x < width; x += 23) {
                const ProbedPixel at{x, y};
                if (flatAt(view, at)) {
                    probes.push_back(probePixel(*run, view, at, width, height));
                }
            }
        }
        renderFrame(*run, view);
        const Frame frame = readFrame();
        ASSERT_GT(probes.size(), 40u) << "too few flat points to hold the model to";
        int worst = 0;
        for (const ProbeResult& probe : probes) {
            const ColorBytes drawn = pixelOf(frame, probe.pixel);
            const ColorBytes computed = colorBytes(probe.terms.color);
            const int gap = largestChannelGap(drawn, computed);
            worst = std::max(worst, gap);
            EXPECT_LE(gap, 1) << "at " << probe.pixel.x << "," << probe.pixel.y << ": object " << probe.hit.object
                              << ", drawn " << drawn.red << " " << drawn.green << " " << drawn.blue << ", computed "
                              << computed.red << " " << computed.green << " " << computed.blue;
        }
        RecordProperty(std::string("worst gap, ") + c.name, worst);
    }
}

// On the sphere the normal is blended across each triangle, as the two
// stages blend it, and lit per pixel: the model holds there too, wherever the
// pixel and its neighbours show the same object.
TEST_F(LightingModelGLTest, ModelGivesTheDrawnPixelOnTheSmoothSphere) {
    for (const Case& c : {cases[5], cases[7], cases[9], cases[13]}) {
        SCOPED_TRACE(c.name);
        SceneSettings settings = settingsFor(c);
        settings.surface = SurfaceChoice::Sphere;
        const FrameView view = viewWith(settings);
        const ProbeScene scene = probeSceneFor(*run, view);
        const auto objectAt = [&](ProbedPixel at) {
            return findSurface(rayThroughPixel(view.camera, view.aspect, width, height, at), scene);
        };
        std::vector<ProbeResult> probes;
        for (int y = 6; y < height; y += 41) {
            for (int x = 6; x < width; x += 41) {
                const SurfaceHit centre = objectAt({x, y});
                bool inside = centre.target == ProbeTarget::Object;
                for (const ProbedPixel next :
                     {ProbedPixel{x - 1, y}, ProbedPixel{x + 1, y}, ProbedPixel{x, y - 1}, ProbedPixel{x, y + 1}}) {
                    const SurfaceHit hit = objectAt(next);
                    inside = inside && hit.target == ProbeTarget::Object && hit.object == centre.object;
                }
                if (inside) {
                    probes.push_back(probePixel(*run, view, {x, y}, width, height));
                }
            }
        }
        renderFrame(*run, view);
        const Frame frame = readFrame();
        ASSERT_GT(probes.size(), 25u);
        for (const ProbeResult& probe : probes) {
            const ColorBytes drawn = pixelOf(frame, probe.pixel);
            const ColorBytes computed = colorBytes(probe.terms.color);
            EXPECT_LE(largestChannelGap(drawn, computed), 1)
                << "at " << probe.pixel.x << "," << probe.pixel.y << ": drawn " << drawn.red << " " << drawn.green
                << " " << drawn.blue << ", computed " << computed.red << " " << computed.green << " " << computed.blue;
        }
    }
}

// A sphere of 64 triangles with no normals and no texture coordinates in
// its file: the reader gives each vertex the mean of its faces' normals and
// lays the images along the view, as it does for a model of one's own.
std::string coarseModelObj() {
    constexpr int segments = 8;
    constexpr int rings = 5;
    constexpr double pi = 3.14159265358979323846;
    std::string text;
    char line[96];
    for (int ring = 0; ring <= rings; ++ring) {
        const double polar = pi * ring / rings;
        for (int segment = 0; segment < segments; ++segment) {
            const double around = 2.0 * pi * segment / segments;
            std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", std::sin(polar) * std::cos(around), std::cos(polar),
                          std::sin(polar) * std::sin(around));
            text += line;
        }
    }
    const auto at = [](int segment, int ring) { return ring * segments + segment % segments + 1; };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", at(segment, ring), at(segment, ring + 1),
                          at(segment + 1, ring + 1), at(segment, ring), at(segment + 1, ring + 1),
                          at(segment + 1, ring));
            text += line;
        }
    }
    return text;
}

// In every shading the probe computes what the pixel shows: per vertex, the
// blend of the triangle's lit corners by the pixel's weights. At flat and
// curved points of every lit type, on the cubes, the round surfaces (the
// sphere coarse and fine) and a model, within 2 of 255.
TEST_F(LightingModelGLTest, ModelGivesTheDrawnPixelInBothShadingsOnEveryMesh) {
    LoadedModel model{.mesh = modelFromObjText(coarseModelObj()).mesh, .revision = 1};
    ASSERT_GT(model.mesh.indices.size(), 0u);
    struct Mesh {
        const char* name;
        SurfaceChoice surface;
        int detail;
    };
    // clang-format off
    const Mesh meshes[] = {
        {"cubes",                SurfaceChoice::QuadsOrCubes, surfaceDetailStart},
        {"sphere",               SurfaceChoice::Sphere,       surfaceDetailStart},
        {"sphere at detail 8",   SurfaceChoice::Sphere,       8},
        {"torus",                SurfaceChoice::Torus,        surfaceDetailStart},
        {"a model",              SurfaceChoice::Model,        surfaceDetailStart},
    };
    // clang-format on
    for (const Mesh& mesh : meshes) {
        for (const Shading shading : {Shading::Pixel, Shading::Vertex}) {
            for (const Case& c : {cases[5], cases[7], cases[9], cases[11], cases[13]}) {
                SCOPED_TRACE(std::string(mesh.name) + ", " + shadingName(shading) + ", " + c.name);
                SceneSettings settings = settingsFor(c);
                settings.surface = mesh.surface;
                settings.surfaceDetail = mesh.detail;
                settings.shading = shading;
                FrameView view = viewWith(settings);
                view.model = &model;
                const ProbeScene scene = probeSceneFor(*run, view);
                const auto hitAt = [&](ProbedPixel at) {
                    return findSurface(rayThroughPixel(view.camera, view.aspect, width, height, at), scene);
                };
                std::vector<ProbeResult> probes;
                for (int y = 10; y < height; y += 37) {
                    for (int x = 10; x < width; x += 37) {
                        const SurfaceHit centre = hitAt({x, y});
                        bool inside = centre.target == ProbeTarget::Object;
                        for (const ProbedPixel next : {ProbedPixel{x - 1, y}, ProbedPixel{x + 1, y},
                                                       ProbedPixel{x, y - 1}, ProbedPixel{x, y + 1}}) {
                            const SurfaceHit hit = inside ? hitAt(next) : centre;
                            // A flat face's neighbours on the same face, a round one's on the same object.
                            inside =
                                inside && hit.target == ProbeTarget::Object && hit.object == centre.object &&
                                (mesh.surface != SurfaceChoice::QuadsOrCubes || sameVector(hit.normal, centre.normal));
                        }
                        if (inside) {
                            probes.push_back(probePixel(*run, view, {x, y}, width, height));
                        }
                    }
                }
                renderFrame(*run, view);
                const Frame frame = readFrame();
                ASSERT_GT(probes.size(), 20u);
                int worst = 0;
                for (const ProbeResult& probe : probes) {
                    ASSERT_EQ(probe.perVertex.has_value(), shading == Shading::Vertex);
                    const ColorBytes drawn = pixelOf(frame, probe.pixel);
                    const ColorBytes computed = colorBytes(readingOf(probe).computed);
                    const int gap = largestChannelGap(drawn, computed);
                    worst = std::max(worst, gap);
                    EXPECT_LE(gap, 2) << "at " << probe.pixel.x << "," << probe.pixel.y << ": drawn " << drawn.red
                                      << " " << drawn.green << " " << drawn.blue << ", computed " << computed.red << " "
                                      << computed.green << " " << computed.blue;
                }
                RecordProperty(std::string("worst gap, ") + mesh.name + ", " + shadingName(shading) + ", " + c.name,
                               worst);
            }
        }
    }
}

// The probe's pixel read back is the frame's.
TEST_F(LightingModelGLTest, ReadProbedPixelIsTheFramesPixel) {
    const FrameView view = viewWith(settingsFor(cases[7]));
    renderFrame(*run, view);
    const Frame frame = readFrame();
    for (const ProbedPixel at :
         {ProbedPixel{0, 0}, ProbedPixel{400, 300}, ProbedPixel{799, 599}, ProbedPixel{650, 40}}) {
        const ColorBytes read = readProbedPixel(at, height);
        EXPECT_EQ(largestChannelGap(read, pixelOf(frame, at)), 0) << at.x << "," << at.y;
    }
}

// Over the object pixels where the full picture is not saturated, the three
// term views add up to it: each view rounds once, so within 2 of 255.
TEST_F(LightingModelGLTest, TheThreeTermViewsAddUpToTheFullPicture) {
    for (const Case& c : {cases[5], cases[7], cases[9], cases[13]}) {
        SCOPED_TRACE(c.name);
        const SceneSettings settings = settingsFor(c);
        const Frame full = frameShowing(settings, TermView::All);
        const Frame ambient = frameShowing(settings, TermView::Ambient);
        const Frame diffuse = frameShowing(settings, TermView::Diffuse);
        const Frame specular = frameShowing(settings, TermView::Specular);
        const FrameView view = viewWith(settings);
        int compared = 0;
        for (int y = 3; y < height; y += 11) {
            for (int x = 3; x < width; x += 11) {
                const ProbedPixel at{x, y};
                const ColorBytes whole = pixelOf(full, at);
                if (!flatAt(view, at) || std::max({whole.red, whole.green, whole.blue}) == 255) {
                    continue;
                }
                const ColorBytes a = pixelOf(ambient, at);
                const ColorBytes d = pixelOf(diffuse, at);
                const ColorBytes s = pixelOf(specular, at);
                const ColorBytes added{a.red + d.red + s.red, a.green + d.green + s.green, a.blue + d.blue + s.blue};
                EXPECT_LE(largestChannelGap(added, whole), 2) << "at " << x << "," << y;
                ++compared;
            }
        }
        EXPECT_GT(compared, 200);
    }
}

// The normals view shows unit vectors as n * 0.5 + 0.5, each turned to the
// eye; the background and the light's marker are as in the full picture.
TEST_F(LightingModelGLTest, TheNormalsViewShowsUnitNormalsAndLeavesTheRestAlone) {
    const SceneSettings settings = settingsFor(cases[7]);
    const Frame full = frameShowing(settings, TermView::All);
    const Frame normals = frameShowing(settings, TermView::Normals);
    const FrameView view = viewWith(settings);
    const ProbeScene scene = probeSceneFor(*run, view);
    int objectPixels = 0;
    int otherPixels = 0;
    for (int y = 2; y < height; y += 7) {
        for (int x = 2; x < width; x += 7) {
            const ProbedPixel at{x, y};
            const ColorBytes shown = pixelOf(normals, at);
            if (flatAt(view, at)) {
                const SurfaceHit hit = findSurface(rayThroughPixel(view.camera, view.aspect, width, height, at), scene);
                const Vec3 n{shown.red / 127.5f - 1.0f, shown.green / 127.5f - 1.0f, shown.blue / 127.5f - 1.0f};
                EXPECT_NEAR(std::sqrt(dot(n, n)), 1.0f, 0.015f) << "at " << x << "," << y;
                EXPECT_LE(largestChannelGap(shown, colorBytes(hit.normal * 0.5f + Vec3{0.5f, 0.5f, 0.5f})), 1);
                // Turned to the eye, as the lighting uses it.
                EXPECT_LT(dot(hit.normal, hit.position - view.camera.position), 0.0f);
                ++objectPixels;
            } else if (findSurface(rayThroughPixel(view.camera, view.aspect, width, height, at), scene).target !=
                       ProbeTarget::Object) {
                EXPECT_EQ(largestChannelGap(shown, pixelOf(full, at)), 0) << "at " << x << "," << y;
                ++otherPixels;
            }
        }
    }
    EXPECT_GT(objectPixels, 500);
    EXPECT_GT(otherPixels, 500);
}

}  // namespace
