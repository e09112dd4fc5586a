//  several_lights_gl_test.cpp
//  Several lights of every kind, drawn by the pair's build for them, held to
//  the plain lighting model: at flat points of the quads, the cubes and the
//  sphere, per pixel and per vertex, the model's colour is the drawn pixel's;
//  a directional light, a falloff and a spot do what a course says they do;
//  the probe's terms add up; the lights view counts the lights that reach;
//  in linear light the markers and the guides show as in stored colours.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/input.h"
#include "gl/framebuffer_srgb.h"
#include "gl/light_guides.h"
#include "gl/lighting_shader.h"
#include "gl/mesh.h"
#include "gl/probe_readback.h"
#include "gl/shader_program.h"
#include "scene/camera.h"
#include "scene/lighting_model.h"
#include "scene/ray_hit.h"
#include "scene/shapes.h"
#include "scene/vertex_lighting.h"
#include "tests/frame_pixels.h"
#include "tests/gl_test_context.h"

namespace {

constexpr int width = frameWidth;
constexpr int height = frameHeight;

std::string bytesText(ColorBytes c) {
    return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue);
}

bool sameVector(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

Light pointAt(int number, Vec3 position, Vec3 color) {
    Light light = lightAtStart(number);
    light.on = true;
    light.kind = LightKind::Point;
    light.position = position;
    light.color = color;
    return light;
}

Light spotAt(int number, Vec3 position, Vec3 aim, float inner, float outer) {
    Light light = pointAt(number, position, {1.0f, 0.85f, 0.6f});
    light.kind = LightKind::Spot;
    light.direction = aim - position;
    light.innerConeDegrees = inner;
    light.outerConeDegrees = outer;
    return light;
}

Light directionalAlong(int number, Vec3 direction, Vec3 color) {
    Light light = pointAt(number, {}, color);
    light.kind = LightKind::Directional;
    light.direction = direction;
    return light;
}

Light withRange(Light light, int range) {
    light.falloff = FalloffChoice::Range;
    light.rangeRow = *falloffRangeRow(range);
    return light;
}

// Four lights of every kind and falloff: light 1 with a range, a spot with
// one, a directional light and a point light with falloff terms of its own.
LightSlots mixedLights() {
    LightSlots lights = lightsAtStart();
    lights[0] = withRange(lights[0], 20);
    lights[1] = withRange(spotAt(2, {-1.0f, 2.5f, 2.0f}, {0.0f, 0.0f, 0.0f}, 15.0f, 25.0f), 50);
    lights[2] = directionalAlong(3, {0.3f, -1.0f, -0.6f}, {0.35f, 0.6f, 1.0f});
    lights[3] = pointAt(4, {2.0f, -1.0f, 0.5f}, {0.5f, 1.0f, 0.45f});
    lights[3].falloff = FalloffChoice::Own;
    lights[3].ownFalloff = {.constant = 1.0f, .linear = 0.2f, .quadratic = 0.5f};
    return lights;
}

class SeveralLightsGLTest : public ProgramGLTest {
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

    SurfaceHit hitAt(const FrameView& view, ProbedPixel at) const {
        return findSurface(rayThroughPixel(view.camera, view.aspect, width, height, at), probeSceneFor(*run, view));
    }

    // The pixel and its four neighbours show one object with one normal (on
    // a smooth surface, one object).
    bool flatAt(const FrameView& view, ProbedPixel at, bool smooth) const {
        const SurfaceHit centre = hitAt(view, at);
        if (centre.target != ProbeTarget::Object) {
            return false;
        }
        for (const ProbedPixel next : {ProbedPixel{at.x - 1, at.y}, ProbedPixel{at.x + 1, at.y},
                                       ProbedPixel{at.x, at.y - 1}, ProbedPixel{at.x, at.y + 1}}) {
            const SurfaceHit hit = hitAt(view, next);
            if (hit.target != ProbeTarget::Object || hit.object != centre.object ||
                (!smooth && !sameVector(hit.normal, centre.normal))) {
                return false;
            }
        }
        return true;
    }

    Frame frameOf(const FrameView& view) const {
        renderFrame(*run, view);
        return readFrame();
    }
};

SceneSettings settingsWith(int type, SurfaceChoice surface, bool cubes, const LightSlots& lights) {
    InteractionState state = makeStartInteractionState();
    state.scene.lighting.renderingType = type;
    state.scene.surface = surface;
    state.scene.cubeMeshSelected = cubes ? 1 : 0;
    state.scene.lights = lights;
    state.scene.lighting.ambientIntensity = 0.2f;
    state.scene.lighting.specularIntensity = 0.8f;
    return state.scene;
}

// --- Per vertex: the triangle a point lies on, as the model blends it ---------

// The drawn triangle of an object that holds a world point, with its
// corners as the vertex stage has them: placed, and their normals turned
// with the object (a flat face's turned to the eye, as the hit's is).
std::optional<std::array<TriangleCorner, 3>> cornersAround(const FrameView& view, const SurfaceHit& hit,
                                                           std::span<const SurfaceTriangle> mesh, bool smooth) {
    const Mat4 model = objectModel(makeIdentity(), hit.object, static_cast<float>(view.clock()));
    const auto place = [&model](Vec3 p) {
        const float* m = model.elements;
        return Vec3{m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                    m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
    };
    const auto turn = [&model](Vec3 n) {
        const float* m = model.elements;
        return normalize({m[0] * n.x + m[1] * n.y + m[2] * n.z, m[4] * n.x + m[5] * n.y + m[6] * n.z,
                          m[8] * n.x + m[9] * n.y + m[10] * n.z});
    };
    for (const SurfaceTriangle& triangle : mesh) {
        std::array<TriangleCorner, 3> corners{};
        for (std::size_t k = 0; k < 3; ++k) {
            corners[k] = {.position = place(triangle.corners[k]),
                          .normal = smooth ? turn(triangle.normals[k]) : hit.normal};
        }
        const Vec3 edge1 = corners[1].position - corners[0].position;
        const Vec3 edge2 = corners[2].position - corners[0].position;
        const Vec3 across = normalize(cross(edge1, edge2));
        if (std::fabs(dot(hit.position - corners[0].position, across)) > 1e-4f) {
            continue;
        }
        const std::array<float, 3> w =
            triangleWeights({corners[0].position, corners[1].position, corners[2].position}, hit.position);
        if (w[0] >= -1e-5f && w[1] >= -1e-5f && w[2] >= -1e-5f) {
            return corners;
        }
    }
    return std::nullopt;
}

struct MeshCase {
    const char* name;
    SurfaceChoice surface;
    bool cubes;
};

const MeshCase meshes[] = {
    {"quads", SurfaceChoice::QuadsOrCubes, false},
    {"cubes", SurfaceChoice::QuadsOrCubes, true},
    {"sphere", SurfaceChoice::Sphere, false},
};

// Per pixel: at every flat point the probe's computed colour, the lights'
// terms added, is the drawn pixel's within 1 of 255, for types 3 to 7 on
// the quads, the cubes and the sphere.
TEST_F(SeveralLightsGLTest, TheModelGivesTheDrawnPixelWithLightsOfEveryKind) {
    for (const MeshCase& mesh : meshes) {
        for (int type = 3; type <= 7; ++type) {
            SCOPED_TRACE(std::string(mesh.name) + ", type " + std::to_string(type));
            const FrameView view = viewWith(settingsWith(type, mesh.surface, mesh.cubes, mixedLights()));
            const bool smooth = mesh.surface != SurfaceChoice::QuadsOrCubes;
            std::vector<ProbeResult> probes;
            for (int y = 5; y < height; y += 29) {
                for (int x = 5; x < width; x += 29) {
                    if (flatAt(view, {x, y}, smooth)) {
                        probes.push_back(probePixel(*run, view, {x, y}, width, height));
                    }
                }
            }
            const Frame frame = frameOf(view);
            ASSERT_GT(probes.size(), 25u);
            int worst = 0;
            for (const ProbeResult& probe : probes) {
                ASSERT_TRUE(probe.severalLights);
                const ColorBytes drawn = pixelOf(frame, probe.pixel);
                const ColorBytes computed = colorBytes(probe.terms.color);
                worst = std::max(worst, largestChannelGap(drawn, computed));
                EXPECT_LE(largestChannelGap(drawn, computed), 1)
                    << "at " << probe.pixel.x << "," << probe.pixel.y << ": drawn " << bytesText(drawn) << ", computed "
                    << bytesText(computed);
            }
            RecordProperty(std::string("worst gap, ") + mesh.name + ", type " + std::to_string(type), worst);
        }
    }
}

// Lights of every kind, none fading: light 1 as the program starts it, two
// directional lights, a point light and a spot, all without falloff, dim
// enough that few points saturate (where the images' colour, read back a
// hair apart from the model's, would be taken several times over).
LightSlots mixedLightsWithoutFalloff() {
    LightSlots lights = lightsAtStart();
    lights[1] = spotAt(2, {-1.0f, 2.5f, 2.0f}, {0.0f, 0.0f, 0.0f}, 15.0f, 25.0f);
    lights[2] = directionalAlong(3, {0.3f, -1.0f, -0.6f}, {0.2f, 0.3f, 0.5f});
    lights[3] = pointAt(4, {2.0f, -1.0f, 0.5f}, {0.25f, 0.5f, 0.2f});
    lights[4] = directionalAlong(5, {-0.5f, 0.2f, -1.0f}, {0.5f, 0.2f, 0.35f});
    return lights;
}

// Where no light fades, the frame's build takes no falloff, its directional
// lights summed first and its spot last, with either highlight: the model
// still gives the drawn pixel within 1 of 255, per pixel and per vertex.
TEST_F(SeveralLightsGLTest, WithoutFalloffTheBuildTakesNoneAndTheModelStillGivesThePixel) {
    for (const MeshCase& mesh : {meshes[1], meshes[2]}) {
        for (const Shading shading : {Shading::Pixel, Shading::Vertex}) {
            for (const int type : {3, 4, 5, 7}) {
                SCOPED_TRACE(std::string(mesh.name) + ", " + shadingName(shading) + ", type " + std::to_string(type));
                SceneSettings settings = settingsWith(type, mesh.surface, mesh.cubes, mixedLightsWithoutFalloff());
                settings.shading = shading;
                const FrameView view = viewWith(settings);
                const bool smooth = mesh.surface != SurfaceChoice::QuadsOrCubes;
                std::vector<ProbeResult> probes;
                for (int y = 5; y < height; y += 29) {
                    for (int x = 5; x < width; x += 29) {
                        if (flatAt(view, {x, y}, smooth)) {
                            probes.push_back(probePixel(*run, view, {x, y}, width, height));
                        }
                    }
                }
                const Frame frame = frameOf(view);
                GLint current = 0;
                glGetIntegerv(GL_CURRENT_PROGRAM, &current);
                const unsigned sections =
                    severalLightsSection | (smooth || shading == Shading::Vertex ? surfaceLightingSection : 0u);
                const GLuint built = run->lightingShader.builtProgram(
                    sections, 5, 1, settings.lighting.specularShinyness, 2, usesHalfVector(type), false);
                ASSERT_NE(built, 0u) << "five lights, two directional and one a spot, without falloff";
                // Type 3 draws no marker after the objects, so its build is still the current one.
                if (type == 3) {
                    EXPECT_EQ(static_cast<GLuint>(current), built);
                }
                ASSERT_GT(probes.size(), 25u);
                for (const ProbeResult& probe : probes) {
                    ASSERT_EQ(probe.perVertex.has_value(), shading == Shading::Vertex);
                    const ColorBytes drawn = pixelOf(frame, probe.pixel);
                    const ColorBytes computed =
                        colorBytes(shading == Shading::Vertex ? probe.perVertex->color : probe.terms.color);
                    EXPECT_LE(largestChannelGap(drawn, computed), 1)
                        << "at " << probe.pixel.x << "," << probe.pixel.y << ": drawn " << bytesText(drawn)
                        << ", computed " << bytesText(computed);
                }
            }
        }
    }
}

// In linear light the lights' colours are decoded with the frame's others
// and the sum encoded for the screen: the probe's encoded sum is the drawn
// pixel's within 1 of 255.
TEST_F(SeveralLightsGLTest, InLinearLightTheEncodedSumOfTheLightsIsTheDrawnPixel) {
    for (const int type : {3, 4, 7}) {
        SCOPED_TRACE("type " + std::to_string(type));
        SceneSettings settings = settingsWith(type, SurfaceChoice::QuadsOrCubes, true, mixedLights());
        settings.colorSpace = ColorSpace::Linear;
        const FrameView view = viewWith(settings);
        std::vector<ProbeResult> probes;
        for (int y = 5; y < height; y += 37) {
            for (int x = 5; x < width; x += 37) {
                if (flatAt(view, {x, y}, false)) {
                    probes.push_back(probePixel(*run, view, {x, y}, width, height));
                }
            }
        }
        const Frame frame = frameOf(view);
        ASSERT_GT(probes.size(), 25u);
        for (const ProbeResult& probe : probes) {
            ASSERT_TRUE(probe.linearLight.has_value());
            const ColorBytes drawn = pixelOf(frame, probe.pixel);
            const ColorBytes computed = colorBytes(probe.linearLight->shown);
            EXPECT_LE(largestChannelGap(drawn, computed), 1)
                << "at " << probe.pixel.x << "," << probe.pixel.y << ": drawn " << bytesText(drawn) << ", computed "
                << bytesText(computed);
        }
    }
}

// In linear light, the framebuffer's encoding kept on from frame to frame,
// the lights' markers (each a lamp in its own colour, by the build that
// decodes it) and the guides drawn over the frame show as in stored colours:
// wherever the background or a marker shows, the pixel is the stored
// picture's, guides and all.
TEST_F(SeveralLightsGLTest, InLinearLightTheMarkersAndTheGuidesAreAsInStoredColours) {
    ASSERT_TRUE(framebufferEncodesSrgb()) << "the test's framebuffer stores sRGB, as Mesa's does";
    SceneSettings stored = settingsWith(7, SurfaceChoice::QuadsOrCubes, true, mixedLights());
    stored.lightGuidesShown = true;
    SceneSettings linear = stored;
    linear.colorSpace = ColorSpace::Linear;
    const auto drawn = [this](const SceneSettings& settings, bool guides) {
        const FrameView view = viewWith(settings);
        renderFrame(*run, view);
        // Twice: the second frame finds the encoding left on by the first.
        renderFrame(*run, view);
        if (guides) {
            drawLightGuides(*run, view);
        }
        return readFrame();
    };
    const Frame storedBare = drawn(stored, false);
    const Frame storedFrame = drawn(stored, true);
    const Frame linearFrame = drawn(linear, true);
    const FrameView view = viewWith(stored);
    const ProbeScene scene = probeSceneFor(*run, view);
    ASSERT_GE(scene.otherMarkerCount, 2u);
    int background = 0;
    int guides = 0;
    int markers = 0;
    for (int y = 2; y < height; y += 3) {
        for (int x = 2; x < width; x += 3) {
            const ProbedPixel at{x, y};
            const ProbeTarget target = hitAt(view, at).target;
            bool inside = target != ProbeTarget::Object;
            for (const ProbedPixel next :
                 {ProbedPixel{x - 2, y}, ProbedPixel{x + 2, y}, ProbedPixel{x, y - 2}, ProbedPixel{x, y + 2}}) {
                inside = inside && hitAt(view, next).target == target;
            }
            if (!inside) {
                continue;
            }
            const ColorBytes before = pixelOf(storedFrame, at);
            EXPECT_EQ(largestChannelGap(before, pixelOf(linearFrame, at)), 0)
                << (target == ProbeTarget::LightMarker ? "marker" : "background") << " at " << x << "," << y;
            markers += target == ProbeTarget::LightMarker ? 1 : 0;
            background += target == ProbeTarget::Background ? 1 : 0;
            guides += target == ProbeTarget::Background && largestChannelGap(before, pixelOf(storedBare, at)) > 0;
        }
    }
    EXPECT_GT(background, 5000);
    EXPECT_GT(markers, 50);
    EXPECT_GT(guides, 100) << "too few pixels of the guides over the background";
    stopFramebufferEncoding(*run);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Per vertex: the vertex stage sums the lights at the corners and the pixel
// blends them; the model does the same on the triangle the point lies on.
TEST_F(SeveralLightsGLTest, PerVertexTheVertexStageSumsTheLightsAndThePixelBlendsThem) {
    const std::vector<SurfaceTriangle> sphere = surfaceTriangles(makeSphere(surfaceDetailStart));
    for (const MeshCase& mesh : meshes) {
        for (const int type : {3, 4, 5}) {
            SCOPED_TRACE(std::string(mesh.name) + ", type " + std::to_string(type));
            SceneSettings settings = settingsWith(type, mesh.surface, mesh.cubes, mixedLights());
            settings.shading = Shading::Vertex;
            const FrameView view = viewWith(settings);
            const bool smooth = mesh.surface != SurfaceChoice::QuadsOrCubes;
            const std::span<const SurfaceTriangle> triangles = smooth ? sphere : meshSurface(mesh.cubes);
            const Frame frame = frameOf(view);
            int compared = 0;
            for (int y = 5; y < height; y += 23) {
                for (int x = 5; x < width; x += 23) {
                    if (!flatAt(view, {x, y}, smooth)) {
                        continue;
                    }
                    const SurfaceHit hit = hitAt(view, {x, y});
                    const auto corners = cornersAround(view, hit, triangles, smooth);
                    if (!corners) {
                        continue;
                    }
                    const Vec3 color = type == 1 ? hit.vertexColor : objectColor;
                    const BlendedLighting blend = blendCornerLighting(
                        *corners, hit.position, color, settings.lighting,
                        lightsThatMayReach(settings.lights, objectPositions[hit.object], objectBoundingRadius),
                        ambientLightColor(settings.lights, settings.ambientColor), view.camera.position,
                        ColorSpace::Stored);
                    const ColorBytes drawn = pixelOf(frame, {x, y});
                    EXPECT_LE(largestChannelGap(drawn, colorBytes(blend.color)), 1)
                        << "at " << x << "," << y << ": drawn " << bytesText(drawn) << ", blended "
                        << bytesText(colorBytes(blend.color));
                    ++compared;
                }
            }
            EXPECT_GT(compared, 25);
        }
    }
}

// A directional light has no place: every point of a face, whatever its
// distance, gets the same diffuse term, the face's n.l alone; a point light
// at the same side varies across the face.
TEST_F(SeveralLightsGLTest, ADirectionalLightAloneLightsEveryPointOfAFaceEqually) {
    const auto spreadOverFaces = [this](const LightSlots& lights) {
        SceneSettings settings = settingsWith(3, SurfaceChoice::QuadsOrCubes, false, lights);
        settings.shownTerm = TermView::Diffuse;
        const FrameView view = viewWith(settings);
        const Frame frame = frameOf(view);
        std::array<ColorBytes, objectCount> lowest{};
        std::array<ColorBytes, objectCount> highest{};
        std::array<int, objectCount> seen{};
        for (int y = 3; y < height; y += 7) {
            for (int x = 3; x < width; x += 7) {
                if (!flatAt(view, {x, y}, false)) {
                    continue;
                }
                const unsigned object = hitAt(view, {x, y}).object;
                const ColorBytes c = pixelOf(frame, {x, y});
                if (seen[object]++ == 0) {
                    lowest[object] = highest[object] = c;
                }
                lowest[object] = {std::min(lowest[object].red, c.red), std::min(lowest[object].green, c.green),
                                  std::min(lowest[object].blue, c.blue)};
                highest[object] = {std::max(highest[object].red, c.red), std::max(highest[object].green, c.green),
                                   std::max(highest[object].blue, c.blue)};
            }
        }
        int widest = 0;
        int faces = 0;
        for (std::size_t object = 0; object < objectCount; ++object) {
            if (seen[object] > 20) {
                widest = std::max(widest, largestChannelGap(lowest[object], highest[object]));
                ++faces;
            }
        }
        EXPECT_GE(faces, 5);
        return widest;
    };
    LightSlots directional = lightsAtStart();
    directional[0] = directionalAlong(1, {-0.4f, -0.5f, -1.0f}, lightColor);
    EXPECT_LE(spreadOverFaces(directional), 1) << "one n.l a face";
    LightSlots point = lightsAtStart();
    point[0] = pointAt(1, {0.0f, 0.3f, 1.0f}, lightColor);
    point[0].falloff = FalloffChoice::Own;
    point[0].ownFalloff = {.constant = 1.0f, .linear = 0.0f, .quadratic = 2.0f};
    EXPECT_GT(spreadOverFaces(point), 5) << "a near point light with falloff varies across a face";
}

// The probe's falloff factor is 1 / (1 + l d + q d^2) of the light's range,
// d the probed point's distance from the light.
TEST_F(SeveralLightsGLTest, TheProbesFalloffIsTheRangesFormulaAtThePointsDistance) {
    struct Row {
        int range;
        double linear;
        double quadratic;
    };
    for (const Row row : {Row{7, 0.7, 1.8}, Row{13, 0.35, 0.44}, Row{50, 0.09, 0.032}, Row{3250, 0.0014, 0.000007}}) {
        SCOPED_TRACE("range " + std::to_string(row.range));
        LightSlots lights = lightsAtStart();
        lights[0] = withRange(lights[0], row.range);
        const FrameView view = viewWith(settingsWith(4, SurfaceChoice::QuadsOrCubes, true, lights));
        int probed = 0;
        for (int y = 40; y < height; y += 61) {
            for (int x = 40; x < width; x += 61) {
                const ProbeResult probe = probePixel(*run, view, {x, y}, width, height);
                if (probe.hit.target != ProbeTarget::Object || !probe.lights.lights[0].reaches) {
                    continue;
                }
                const Vec3 offset = lights[0].position - probe.hit.position;
                const double d = std::sqrt(static_cast<double>(dot(offset, offset)));
                EXPECT_NEAR(probe.lights.lights[0].falloff, 1.0 / (1.0 + row.linear * d + row.quadratic * d * d), 1e-3);
                ++probed;
            }
        }
        EXPECT_GT(probed, 10);
    }
}

// A spot lights nothing outside its outer cone and fully inside its inner:
// there its diffuse term is that of a point light at its place. A spot whose
// cones are equal has a hard edge.
TEST_F(SeveralLightsGLTest, ASpotGivesNoDiffuseOutsideItsOuterConeAndAllOfItInsideItsInner) {
    const auto diffuseFrame = [this](const Light& light) {
        LightSlots lights = lightsAtStart();
        lights[0] = light;
        SceneSettings settings = settingsWith(3, SurfaceChoice::QuadsOrCubes, true, lights);
        settings.shownTerm = TermView::Diffuse;
        return frameOf(viewWith(settings));
    };
    for (const Light& spot : {spotAt(1, {0.2f, 2.6f, 2.5f}, {0.0f, 0.0f, 0.0f}, 8.0f, 14.0f),
                              spotAt(1, {0.2f, 2.6f, 2.5f}, {0.0f, 0.0f, 0.0f}, 11.0f, 11.0f)}) {
        SCOPED_TRACE(spot.innerConeDegrees == spot.outerConeDegrees ? "a hard edge" : "a soft edge");
        Light point = spot;
        point.kind = LightKind::Point;
        const Frame bySpot = diffuseFrame(spot);
        const Frame byPoint = diffuseFrame(point);
        const FrameView view = viewWith(settingsWith(3, SurfaceChoice::QuadsOrCubes, true, lightsAtStart()));
        const LightValues values = lightValues(spot);
        int outside = 0;
        int inside = 0;
        for (int y = 2; y < height; y += 5) {
            for (int x = 2; x < width; x += 5) {
                if (!flatAt(view, {x, y}, false)) {
                    continue;
                }
                const SurfaceHit hit = hitAt(view, {x, y});
                const double cosTheta = -dot(directionToLight(values, hit.position), values.direction);
                const ColorBytes lit = pixelOf(bySpot, {x, y});
                if (cosTheta < values.cosOuter - 1e-4) {
                    EXPECT_EQ(largestChannelGap(lit, {0, 0, 0}), 0) << "outside, at " << x << "," << y;
                    ++outside;
                } else if (cosTheta > values.cosInner + 1e-4 &&
                           dot(hit.normal, directionToLight(values, hit.position)) > 0) {
                    EXPECT_LE(largestChannelGap(lit, pixelOf(byPoint, {x, y})), 1) << "inside, at " << x << "," << y;
                    ++inside;
                }
            }
        }
        EXPECT_GT(outside, 1000);
        EXPECT_GT(inside, 30);
    }
}

// The fragment stage's spot factor of a light as the frame packs it, at a
// direction l, read back from one pixel: the function the pair calls, built
// on its own with the lighting functions before it.
class SpotFactorProgram {
public:
    SpotFactorProgram()
        : program(
              ShaderSources{
                  .vertex = "#version 330 core\n"
                            "void main() {\n"
                            "    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
                            "    gl_Position = vec4(corner, 0.0, 1.0);\n"
                            "}\n",
                  .fragment =
                      "#version 330 core\n"
                      "uniform vec3 toLight;\n"
                      "uniform vec3 spotDirection;\n"
                      "uniform vec2 cone;\n"
                      "out vec4 fragColor;\n"
                      "void main() {\n"
                      "    fragColor = vec4(candleworkSpotFactor(toLight, spotDirection, cone), 0.0, 0.0, 1.0);\n"
                      "}\n"},
              lightingPrelude(0)) {
        glGenVertexArrays(1, &vao);
    }
    ~SpotFactorProgram() {
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program.programId);
    }
    SpotFactorProgram(const SpotFactorProgram&) = delete;
    SpotFactorProgram& operator=(const SpotFactorProgram&) = delete;

    // 0 to 255.
    int factorAt(const ShaderLights& packed, Vec3 toLight) const {
        glUseProgram(program.programId);
        glUniform3f(glGetUniformLocation(program.programId, "toLight"), toLight.x, toLight.y, toLight.z);
        glUniform3fv(glGetUniformLocation(program.programId, "spotDirection"), 1, packed.spotDirections.data());
        glUniform2fv(glGetUniformLocation(program.programId, "cone"), 1, packed.spotCones.data());
        glDisable(GL_DEPTH_TEST);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_DEPTH_TEST);
        return readPixel(10, 10).r;
    }

private:
    ShaderProgram program;
    GLuint vao = 0;
};

// A spot at its very edge, where cos theta is the outer cone's cosine, and a
// float to either side of it: the fragment stage gives the plain model's
// factor, a hard edge's 1 at the edge and 0 just outside, a soft edge's 0.
TEST_F(SeveralLightsGLTest, ASpotAtTheVeryEdgeOfItsConeIsLitAsTheModelSays) {
    const SpotFactorProgram spotFactorOnGpu;
    struct Row {
        float inner;
        float outer;
        float atTheEdge;  // the model's factor there
    };
    for (const Row row : {Row{11.0f, 11.0f, 1.0f}, Row{17.5f, 17.5f, 1.0f}, Row{45.0f, 45.0f, 1.0f},
                          Row{80.0f, 80.0f, 1.0f}, Row{8.0f, 14.0f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(row.inner) + " and " + std::to_string(row.outer) + " degrees");
        LightSlots lights = lightsAtStart();
        // Shining along x, so that cos theta is minus l's x exactly.
        lights[0] = spotAt(1, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, row.inner, row.outer);
        const LightValues values = lightValues(lights[0]);
        const ShaderLights packed =
            shaderLightsOf(lights, {.directional = 0, .point = 0, .spot = 1}, ColorSpace::Stored);
        ASSERT_EQ(packed.spotCount, 1);
        const float edge = values.cosOuter;
        for (const float cosTheta : {std::nextafter(edge, -1.0f), edge, std::nextafter(edge, 2.0f)}) {
            const Vec3 toLight{-cosTheta, -std::sqrt(1.0f - cosTheta * cosTheta), 0.0f};
            ASSERT_EQ(-dot(toLight, values.direction), cosTheta);
            const float model = spotFactor(values, toLight);
            EXPECT_NEAR(spotFactorOnGpu.factorAt(packed, toLight), model * 255.0f, 1.0)
                << (cosTheta < edge    ? "just outside"
                    : cosTheta == edge ? "at the edge"
                                       : "just inside");
            if (cosTheta < edge) {
                EXPECT_EQ(model, 0.0f) << "just outside";
            } else if (cosTheta == edge) {
                EXPECT_EQ(model, row.atTheEdge) << "at the edge";
            }
        }
    }
}

// With two lights the probe's terms, ambient and each light's diffuse and
// specular, add up to its computed colour, and that is the drawn pixel's
// within 2 of 255 at flat points.
TEST_F(SeveralLightsGLTest, WithTwoLightsTheProbesTermsAddUpToTheDrawnPixel) {
    LightSlots lights = lightsAtStart();
    lights[1] = withRange(pointAt(2, {-2.0f, 1.0f, 1.5f}, {1.0f, 0.6f, 0.3f}), 20);
    const FrameView view = viewWith(settingsWith(4, SurfaceChoice::QuadsOrCubes, true, lights));
    std::vector<ProbeResult> probes;
    for (int y = 7; y < height; y += 31) {
        for (int x = 7; x < width; x += 31) {
            if (flatAt(view, {x, y}, false)) {
                probes.push_back(probePixel(*run, view, {x, y}, width, height));
            }
        }
    }
    const Frame frame = frameOf(view);
    ASSERT_GT(probes.size(), 40u);
    int withBoth = 0;
    for (const ProbeResult& probe : probes) {
        const PointLighting& lit = probe.lights;
        Vec3 added = lit.ambient;
        for (const LightTerms& light : lit.lights) {
            added = added + light.diffuse + light.specular;
        }
        const ColorBytes sum = colorBytes(added);
        EXPECT_LE(largestChannelGap(sum, colorBytes(probe.terms.color)), 1) << "terms against computed";
        EXPECT_LE(largestChannelGap(colorBytes(probe.terms.color), pixelOf(frame, probe.pixel)), 2)
            << "computed against drawn at " << probe.pixel.x << "," << probe.pixel.y;
        withBoth += lit.lights[0].reaches && lit.lights[1].reaches ? 1 : 0;
    }
    EXPECT_GT(withBoth, 20);
}

// The lights view counts, at every flat point, the lights that reach it:
// 0 outside two spots' cones, 1 inside one, 2 where they overlap.
TEST_F(SeveralLightsGLTest, TheLightsViewCountsZeroOneAndTwoWhereTwoSpotsConesDoAndDoNotMeet) {
    LightSlots lights = lightsAtStart();
    // Above the view, so that their markers stay out of it.
    lights[0] = spotAt(1, {-0.7f, 2.8f, 2.0f}, {-0.35f, 0.0f, 0.0f}, 10.0f, 16.0f);
    lights[1] = spotAt(2, {0.7f, 2.8f, 2.0f}, {0.35f, 0.0f, 0.0f}, 10.0f, 16.0f);
    SceneSettings settings = settingsWith(4, SurfaceChoice::QuadsOrCubes, true, lights);
    settings.shownTerm = TermView::Lights;
    const FrameView view = viewWith(settings);
    const Frame frame = frameOf(view);
    int counted[3] = {};
    int wrong = 0;
    for (int y = 2; y < height; y += 4) {
        for (int x = 2; x < width; x += 4) {
            if (!flatAt(view, {x, y}, false)) {
                continue;
            }
            const SurfaceHit hit = hitAt(view, {x, y});
            // The nearest of the view's colours.
            const ColorBytes shown = pixelOf(frame, {x, y});
            int nearest = 0;
            for (int count = 1; count <= lightSlotCount; ++count) {
                if (largestChannelGap(shown, colorBytes(lightCountColors[count])) <
                    largestChannelGap(shown, colorBytes(lightCountColors[nearest]))) {
                    nearest = count;
                }
            }
            EXPECT_LE(largestChannelGap(shown, colorBytes(lightCountColors[nearest])), 1);
            const int expected = lightsReaching(lights, hit.position, hit.normal);
            // A point on a cone's rim may round either way.
            bool onARim = false;
            for (const Light& light : lights) {
                const LightValues values = lightValues(light);
                const float cosTheta = -dot(directionToLight(values, hit.position), values.direction);
                onARim = onARim || (light.on && std::fabs(cosTheta - values.cosOuter) < 1e-4f);
            }
            if (onARim) {
                continue;
            }
            wrong += nearest != expected ? 1 : 0;
            if (expected <= 2) {
                ++counted[expected];
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(counted[0], 500);
    EXPECT_GT(counted[1], 100);
    EXPECT_GT(counted[2], 50);
}

// A frame is drawn with as many lights of each kind as may reach any one
// object, each object with its own in their places and the places left over
// dark: a spot aimed at nothing and a light whose falloff ends short of
// every object are not paid for at all.
TEST_F(SeveralLightsGLTest, EachObjectIsLitByTheLightsThatMayReachItAlone) {
    LightSlots lights = lightsAtStart();
    const Vec3 last = objectPositions[objectCount - 1];
    lights[1] = spotAt(2, last + Vec3{0.0f, 0.0f, 3.0f}, last, 5.0f, 10.0f);  // the last object alone
    lights[2] = spotAt(3, last + Vec3{0.0f, 0.0f, 3.0f}, last + Vec3{0.0f, 0.0f, 6.0f}, 5.0f, 10.0f);  // aimed away
    lights[3] = withRange(pointAt(4, last + Vec3{30.0f, 0.0f, 0.0f}, lightColor), 7);  // ends short of all
    lights[4] = directionalAlong(5, {0.0f, -1.0f, 0.0f}, lightColor);                  // reaches every one
    renderFrame(*run, viewWith(settingsWith(3, SurfaceChoice::QuadsOrCubes, false, lights)));
    // Lights 5, 1 and the spot 2: three, one of them directional and one a
    // spot, none fading where it reaches.
    const GLuint three = run->lightingShader.builtProgram(severalLightsSection, 3, 1, 32.0f, 1, false, false);
    ASSERT_NE(three, 0u);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), three);
    // The last object's lights, the directional light first and the spot
    // last: 5, 1 and 2, all lighting it.
    const Vec3 places[] = {lights[4].direction * -1.0f, lights[0].position, lights[1].position};
    const float w[] = {0.0f, 1.0f, 1.0f};
    const Vec3 colors[] = {lights[4].color, lights[0].color, lights[1].color};
    for (int k = 0; k < 3; ++k) {
        const std::string at = "[" + std::to_string(k) + "]";
        GLfloat place[4] = {};
        glGetUniformfv(three, glGetUniformLocation(three, ("lightPlaces" + at).c_str()), place);
        const Vec3 expected = k == 0 ? normalize(places[k]) : places[k];
        EXPECT_NEAR(place[0], expected.x, 1e-6) << at;
        EXPECT_NEAR(place[1], expected.y, 1e-6) << at;
        EXPECT_EQ(place[3], w[k]) << at;
        GLfloat color[3] = {};
        glGetUniformfv(three, glGetUniformLocation(three, ("lightColors" + at).c_str()), color);
        EXPECT_EQ(color[0], colors[k].x) << at;
    }
    // Object 0, out of the spot's cone, takes lights 5 and 1 and, in the
    // spot's place, a dark one that reaches nowhere.
    const ShaderLights first = shaderLightsOf(lightsThatMayReach(lights, objectPositions[0], objectBoundingRadius),
                                              {.directional = 1, .point = 1, .spot = 1}, ColorSpace::Stored);
    EXPECT_EQ(first.count, 3);
    EXPECT_EQ(first.directionalCount, 1);
    EXPECT_EQ(first.spotCount, 1);
    EXPECT_EQ(first.places[0], normalize(lights[4].direction * -1.0f).x);
    EXPECT_EQ(first.places[3], 0.0f);
    EXPECT_EQ(first.places[4], lights[0].position.x);
    EXPECT_EQ(first.places[7], 1.0f);
    EXPECT_EQ(first.colors[3], lights[0].color.x);
    EXPECT_EQ(first.colors[6], 0.0f);
    EXPECT_EQ(first.colors[7], 0.0f);
    EXPECT_EQ(first.colors[8], 0.0f);
    EXPECT_LT(1.0f / (first.falloffs[6] + first.falloffs[7] + first.falloffs[8]), faintestFalloff);
}

// Eight spots each aimed at one cube from above and in front of it, each
// reaching that cube alone: the frame's build sums one spot, each cube's own in its place, so
// that no pixel pays for the others; the model still gives the drawn pixel,
// and the lights view counts no light that cannot reach.
TEST_F(SeveralLightsGLTest, SpotsEachAtOneCubeAreSummedAsOneLightTheCubesOwn) {
    LightSlots lights = lightsAtStart();
    const unsigned cubes[] = {1, 2, 3, 4, 5, 6, 7, 9};
    for (std::size_t k = 0; k < std::size(cubes); ++k) {
        const Vec3 cube = objectPositions[cubes[k]];
        lights[k] = spotAt(static_cast<int>(k) + 1, cube + Vec3{0.0f, 0.8f, 1.6f}, cube, 10.0f, 15.0f);
        lights[k].color = lightAtStart(static_cast<int>(k) + 1).color;
        lights[k] = withRange(lights[k], 7);
        for (unsigned i = 0; i < objectCount; ++i) {
            ASSERT_EQ(lightMayReachSphere(lights[k], objectPositions[i], objectBoundingRadius), i == cubes[k])
                << "light " << k + 1 << ", object " << i;
        }
    }
    for (const TermView shown : {TermView::All, TermView::Lights}) {
        SCOPED_TRACE(noteForTermView(shown).name);
        // Type 3, whose frame draws no marker after the objects.
        SceneSettings settings = settingsWith(3, SurfaceChoice::QuadsOrCubes, true, lights);
        settings.shownTerm = shown;
        const FrameView view = viewWith(settings);
        std::vector<ProbeResult> probes;
        for (int y = 5; y < height; y += 13) {
            for (int x = 5; x < width; x += 13) {
                if (flatAt(view, {x, y}, false)) {
                    probes.push_back(probePixel(*run, view, {x, y}, width, height));
                }
            }
        }
        const Frame frame = frameOf(view);
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        const unsigned sections = severalLightsSection | (shown == TermView::Lights ? termViewsSection : 0u);
        const GLuint one = run->lightingShader.builtProgram(sections, 1, 1, settings.lighting.specularShinyness);
        ASSERT_NE(one, 0u);
        EXPECT_EQ(static_cast<GLuint>(current), one);
        ASSERT_GT(probes.size(), 200u);
        int lit = 0;
        for (const ProbeResult& probe : probes) {
            const ColorBytes drawn = pixelOf(frame, probe.pixel);
            const int reaching = lightsReaching(lights, probe.hit.position, probe.hit.normal);
            const ColorBytes expected =
                shown == TermView::All ? colorBytes(probe.terms.color) : colorBytes(lightCountColors[reaching]);
            EXPECT_LE(largestChannelGap(drawn, expected), 1)
                << "at " << probe.pixel.x << "," << probe.pixel.y << ": drawn " << bytesText(drawn) << ", expected "
                << bytesText(expected);
            lit += reaching > 0 ? 1 : 0;
        }
        EXPECT_GT(lit, 20);
    }
}

}  // namespace
