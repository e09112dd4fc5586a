//  linear_light_gl_test.cpp
//  Lighting in linear light as the program draws it, by the framebuffer's
//  encoding and by the fragment stage's: the plain model's encoded colour
//  against the drawn pixel at flat points of the lit types, per pixel and
//  per vertex; the background and the light's marker as the stored colours'
//  picture has them; compare mode's halves as the two single pictures; the
//  framebuffer's encoding kept on from one linear frame to the next; the
//  term views; the images as sRGB textures; and a frame in stored colours
//  making none of it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/input.h"
#include "entry/program.h"
#include "gl/probe_readback.h"
#include "scene/camera.h"
#include "scene/color_space.h"
#include "scene/lighting_model.h"
#include "scene/ray_hit.h"
#include "scene/vertex_lighting.h"
#include "tests/frame_pixels.h"
#include "tests/gl_test_context.h"

namespace {

constexpr int width = frameWidth;
constexpr int height = frameHeight;

Vec3 colorOfBytes(ColorBytes bytes) {
    return {bytes.red / 255.0f, bytes.green / 255.0f, bytes.blue / 255.0f};
}

std::string bytesText(ColorBytes bytes) {
    return std::to_string(bytes.red) + " " + std::to_string(bytes.green) + " " + std::to_string(bytes.blue);
}

// A point of a row-major affine matrix's image.
Vec3 placed(const Mat4& m, Vec3 p) {
    const float* e = m.elements;
    return {e[0] * p.x + e[1] * p.y + e[2] * p.z + e[3], e[4] * p.x + e[5] * p.y + e[6] * p.z + e[7],
            e[8] * p.x + e[9] * p.y + e[10] * p.z + e[11]};
}

// Who encodes linear light for the screen.
enum class Encoder { Framebuffer, FragmentStage };

const char* encoderName(Encoder encoder) {
    return encoder == Encoder::Framebuffer ? "by the framebuffer" : "by the fragment stage";
}

class LinearLightGLTest : public ProgramGLTest {
protected:
    static double stillClock() {
        return 2.5;
    }

    void TearDown() override {
        // The next test finds the encoder as the run chose it.
        if (run->linearLight) {
            run->linearLight->framebufferEncodes = true;
        }
    }

    static FrameView viewWith(const SceneSettings& settings) {
        return {.camera = makeStartCamera(),
                .settings = settings,
                .aspect = windowAspect,
                .clock = stillClock,
                .model = nullptr,
                .front = std::nullopt};
    }

    // Draws a linear-light frame first, so that its GPU objects exist, and
    // picks who encodes. Mesa's framebuffer can encode; WebGL 2's cannot,
    // as the fragment stage's build stands in for here.
    static void encodeBy(Encoder encoder) {
        SceneSettings linear = makeStartInteractionState().scene;
        linear.colorSpace = ColorSpace::Linear;
        renderFrame(*run, viewWith(linear));
        ASSERT_TRUE(run->linearLight.has_value());
        ASSERT_TRUE(run->linearLight->framebufferEncodes) << "the test's framebuffer stores sRGB, as Mesa's does";
        run->linearLight->framebufferEncodes = encoder == Encoder::Framebuffer;
    }

    static Frame frameOf(const SceneSettings& settings) {
        renderFrame(*run, viewWith(settings));
        return readFrame();
    }

    static SurfaceHit hitAt(const FrameView& view, const ProbeScene& scene, ProbedPixel at) {
        return findSurface(rayThroughPixel(view.camera, view.aspect, width, height, at), scene);
    }

    // Whether the pixel and its four neighbours show the same face, so the
    // GL's choice at an edge cannot decide it.
    static bool flatAt(const FrameView& view, const ProbeScene& scene, ProbedPixel at) {
        const SurfaceHit centre = hitAt(view, scene, at);
        if (centre.target != ProbeTarget::Object) {
            return false;
        }
        for (const ProbedPixel next : {ProbedPixel{at.x - 1, at.y}, ProbedPixel{at.x + 1, at.y},
                                       ProbedPixel{at.x, at.y - 1}, ProbedPixel{at.x, at.y + 1}}) {
            const SurfaceHit hit = hitAt(view, scene, next);
            const Vec3 turn = hit.normal - centre.normal;
            if (hit.target != ProbeTarget::Object || hit.object != centre.object || dot(turn, turn) > 1e-10f) {
                return false;
            }
        }
        return true;
    }

    // Whether the pixel and its neighbours two pixels away show what the
    // target is, nothing else.
    static bool wellInside(const FrameView& view, const ProbeScene& scene, ProbedPixel at, ProbeTarget target) {
        for (const ProbedPixel next : {at, ProbedPixel{at.x - 2, at.y}, ProbedPixel{at.x + 2, at.y},
                                       ProbedPixel{at.x, at.y - 2}, ProbedPixel{at.x, at.y + 2}}) {
            if (hitAt(view, scene, next).target != target) {
                return false;
            }
        }
        return true;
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
    {"type 3, quads",                  3,    false, 0.1f,  0.5f, 32.0f},
    {"type 3, cubes",                  3,    true,  0.3f,  0.5f, 32.0f},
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

SceneSettings settingsFor(const Case& c, ColorSpace space, Shading shading) {
    InteractionState state = makeStartInteractionState();
    state.scene.lighting.renderingType = c.renderingType;
    state.scene.cubeMeshSelected = c.cubes ? 1 : 0;
    state.scene.lighting.ambientIntensity = c.ambient;
    state.scene.lighting.specularIntensity = c.specular;
    state.scene.lighting.specularShinyness = c.shininess;
    state.scene.colorSpace = space;
    state.scene.shading = shading;
    return state.scene;
}

// The corners of the object's triangle that holds the point, in the world,
// each with the face's normal turned to the eye as the vertex stage turns it
// (on a flat face every corner sees the same side as the point).
std::array<TriangleCorner, 3> cornersAt(const ProbeScene& scene, const SurfaceHit& hit) {
    const Mat4& model = scene.objectModels[hit.object];
    for (const SurfaceTriangle& triangle : scene.objectMesh) {
        const std::array<Vec3, 3> world = {placed(model, triangle.corners[0]), placed(model, triangle.corners[1]),
                                           placed(model, triangle.corners[2])};
        const Vec3 across = cross(world[1] - world[0], world[2] - world[0]);
        const float offPlane = dot(normalize(across), hit.position - world[0]);
        const std::array<float, 3> weights = triangleWeights(world, hit.position);
        if (std::fabs(offPlane) < 1e-4f &&
            std::all_of(weights.begin(), weights.end(), [](float w) { return w >= -1e-4f; })) {
            return {TriangleCorner{.position = world[0], .normal = hit.normal},
                    TriangleCorner{.position = world[1], .normal = hit.normal},
                    TriangleCorner{.position = world[2], .normal = hit.normal}};
        }
    }
    ADD_FAILURE() << "no triangle of object " << hit.object << " holds the point";
    return {};
}

// Frames in stored colours, of every kind, make no sRGB texture, ask nothing
// of the framebuffer and build no pair that encodes: a run that never lights
// in linear light pays nothing for it. (First: it needs a run that has not
// drawn in linear light yet.)
TEST_F(LinearLightGLTest, AFrameInStoredColoursMakesNothingOfLinearLight) {
    if (run->linearLight) {
        GTEST_SKIP() << "an earlier test of this run drew in linear light";
    }
    for (const Case& c : cases) {
        for (const TermView shown : {TermView::All, TermView::Diffuse}) {
            SceneSettings settings = settingsFor(c, ColorSpace::Stored, Shading::Vertex);
            settings.shownTerm = shown;
            renderFrame(*run, viewWith(settings));
        }
    }
    EXPECT_FALSE(run->linearLight.has_value());
    for (unsigned sections = 0; sections < lightingSectionSets; ++sections) {
        if ((sections & (encodeSrgbSection | decodeLampSection)) != 0) {
            EXPECT_EQ(run->lightingShader.builtProgram(sections), 0u) << sections;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// At flat points of the lit types, on the quads and the cubes, lit per pixel
// and per vertex, with either encoder, the drawn pixel is the model's colour
// in linear light, encoded, within 1 of 255. Per pixel the probe computes it
// (its linear reading); per vertex the triangle's lit corners are blended by
// the pixel's weights. The surface colour C is the one the GL gives the
// pixel: for the images, what they show in the surface colour's own view.
TEST_F(LinearLightGLTest, TheEncodedLinearSumIsTheDrawnPixelAtFlatPoints) {
    for (const Encoder encoder : {Encoder::Framebuffer, Encoder::FragmentStage}) {
        encodeBy(encoder);
        for (const Shading shading : {Shading::Pixel, Shading::Vertex}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", per " + shadingName(shading) + ", " + encoderName(encoder));
                const SceneSettings settings = settingsFor(c, ColorSpace::Linear, shading);
                const FrameView view = viewWith(settings);
                const ProbeScene scene = probeSceneFor(*run, view);
                SceneSettings surfaceOnly = settings;
                surfaceOnly.shownTerm = TermView::SurfaceColor;
                const Frame surface = frameOf(surfaceOnly);
                std::vector<ProbedPixel> points;
                std::vector<ColorBytes> computed;
                for (int y = 6; y < height; y += 29) {
                    for (int x = 6; x < width; x += 29) {
                        const ProbedPixel at{x, y};
                        if (!flatAt(view, scene, at)) {
                            continue;
                        }
                        if (shading == Shading::Pixel) {
                            const ProbeResult probe = probePixel(*run, view, at, width, height);
                            ASSERT_TRUE(probe.linearLight.has_value());
                            computed.push_back(colorBytes(probe.linearLight->shown));
                        } else {
                            const SurfaceHit hit = hitAt(view, scene, at);
                            const Vec3 color = c.renderingType >= 6 ? colorOfBytes(pixelOf(surface, at)) : objectColor;
                            const BlendedLighting blend = blendCornerLighting(
                                cornersAt(scene, hit), hit.position, color, settings.lighting, settings.lights,
                                settings.lights[0].color, view.camera.position, ColorSpace::Linear);
                            computed.push_back(colorBytes(blend.shown));
                        }
                        points.push_back(at);
                    }
                }
                const Frame frame = frameOf(settings);
                ASSERT_GT(points.size(), 30u) << "too few flat points to hold the model to";
                int worst = 0;
                for (std::size_t i = 0; i < points.size(); ++i) {
                    const ColorBytes drawn = pixelOf(frame, points[i]);
                    const int gap = largestChannelGap(drawn, computed[i]);
                    worst = std::max(worst, gap);
                    EXPECT_LE(gap, 1) << "at " << points[i].x << "," << points[i].y << ": drawn " << bytesText(drawn)
                                      << ", computed " << bytesText(computed[i]);
                }
                RecordProperty(
                    std::string("worst gap, ") + c.name + ", " + shadingName(shading) + ", " + encoderName(encoder),
                    worst);
            }
        }
    }
}

// Linear light changes the objects only: wherever the background or the
// light's marker shows, the pixel is the stored colours' picture's, in every
// lit type and view.
TEST_F(LinearLightGLTest, TheBackgroundAndTheMarkerAreAsInStoredColours) {
    for (const Encoder encoder : {Encoder::Framebuffer, Encoder::FragmentStage}) {
        encodeBy(encoder);
        for (const TermView shown : {TermView::All, TermView::Specular, TermView::Normals}) {
            for (const Case& c : {cases[3], cases[5], cases[9]}) {
                SCOPED_TRACE(std::string(c.name) + ", view " + noteForTermView(shown).name + ", " +
                             encoderName(encoder));
                SceneSettings stored = settingsFor(c, ColorSpace::Stored, Shading::Pixel);
                stored.shownTerm = shown;
                SceneSettings linear = stored;
                linear.colorSpace = ColorSpace::Linear;
                const Frame storedFrame = frameOf(stored);
                const Frame linearFrame = frameOf(linear);
                const FrameView view = viewWith(stored);
                const ProbeScene scene = probeSceneFor(*run, view);
                int background = 0;
                int marker = 0;
                int objectsChanged = 0;
                for (int y = 3; y < height; y += 9) {
                    for (int x = 3; x < width; x += 9) {
                        const ProbedPixel at{x, y};
                        const ColorBytes before = pixelOf(storedFrame, at);
                        const ColorBytes after = pixelOf(linearFrame, at);
                        if (wellInside(view, scene, at, ProbeTarget::Background)) {
                            EXPECT_EQ(largestChannelGap(before, after), 0) << "background at " << x << "," << y;
                            ++background;
                        } else if (wellInside(view, scene, at, ProbeTarget::LightMarker)) {
                            EXPECT_EQ(largestChannelGap(before, after), 0) << "marker at " << x << "," << y;
                            ++marker;
                        } else if (wellInside(view, scene, at, ProbeTarget::Object)) {
                            objectsChanged += largestChannelGap(before, after) > 2 ? 1 : 0;
                        }
                    }
                }
                EXPECT_GT(background, 1000);
                EXPECT_GT(marker, 100);
                // The normals are no light: they show as stored.
                if (shown == TermView::Normals) {
                    EXPECT_EQ(objectsChanged, 0);
                } else {
                    EXPECT_GT(objectsChanged, 200);
                }
            }
        }
    }
}

// Each half of compare mode is the single picture of its settings, whichever
// half has linear light.
TEST_F(LinearLightGLTest, CompareModesHalvesAreTheTwoSinglePictures) {
    for (const Encoder encoder : {Encoder::Framebuffer, Encoder::FragmentStage}) {
        encodeBy(encoder);
        for (const ColorSpace leftSpace : {ColorSpace::Stored, ColorSpace::Linear}) {
            SCOPED_TRACE(std::string("left half ") + colorSpaceName(leftSpace) + ", " + encoderName(encoder));
            const SceneSettings left = settingsFor(cases[9], leftSpace, Shading::Pixel);
            SceneSettings right = left;
            right.colorSpace = otherColorSpace(leftSpace);
            const Frame leftFrame = frameOf(left);
            const Frame rightFrame = frameOf(right);
            renderComparedFrame(*run, viewWith(left),
                                {.renderingType = right.lighting.renderingType,
                                 .shading = right.shading,
                                 .colorSpace = right.colorSpace},
                                width, height);
            const Frame compared = readFrame();
            const int half = width / 2;
            int differing = 0;
            for (int y = 0; y < height; y += 2) {
                for (int x = 0; x < width; x += 2) {
                    if (std::abs(x - half) <= compareDividerWidth) {
                        continue;
                    }
                    const ProbedPixel at{x, y};
                    const ColorBytes single = pixelOf(x < half ? leftFrame : rightFrame, at);
                    differing += largestChannelGap(pixelOf(compared, at), single) != 0 ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

// The framebuffer's encoding is switched only when a frame asks for the
// other state: it stays on from one frame in linear light to the next (each
// switch makes llvmpipe finish the scene drawn so far), and is off after a
// frame in stored colours, after compare mode's frame, whose divider and
// labels show as stored, and once what is drawn over a frame asks for it.
TEST_F(LinearLightGLTest, TheFramebufferKeepsItsEncodingFromOneLinearFrameToTheNext) {
    encodeBy(Encoder::Framebuffer);
    const SceneSettings linear = settingsFor(cases[9], ColorSpace::Linear, Shading::Pixel);
    const SceneSettings stored = settingsFor(cases[9], ColorSpace::Stored, Shading::Pixel);
    const auto encoding = [] { return glIsEnabled(GL_FRAMEBUFFER_SRGB) == GL_TRUE; };
    renderFrame(*run, viewWith(linear));
    EXPECT_TRUE(encoding());
    renderFrame(*run, viewWith(linear));
    EXPECT_TRUE(encoding()) << "a second frame in linear light";
    stopFramebufferEncoding(*run);
    EXPECT_FALSE(encoding()) << "stopped for what is drawn over the frame";
    renderFrame(*run, viewWith(linear));
    renderFrame(*run, viewWith(stored));
    EXPECT_FALSE(encoding()) << "a frame in stored colours";
    renderFrame(*run, viewWith(linear));
    renderComparedFrame(*run, viewWith(linear),
                        {.renderingType = 7, .shading = Shading::Pixel, .colorSpace = ColorSpace::Linear}, width,
                        height);
    EXPECT_FALSE(encoding()) << "compare mode's frame";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Each term alone is encoded on its own, so the screen's values of the three
// do not add up to the full picture (0.5 + 0.5 in linear light is not
// 128 + 128); their linear values do: decoded, added and encoded again they
// give the full picture's pixel within 2 of 255 wherever it is not saturated.
TEST_F(LinearLightGLTest, TheTermViewsAddUpInLinearValues) {
    for (const Encoder encoder : {Encoder::Framebuffer, Encoder::FragmentStage}) {
        encodeBy(encoder);
        for (const Case& c : {cases[3], cases[5], cases[9]}) {
            SCOPED_TRACE(std::string(c.name) + ", " + encoderName(encoder));
            SceneSettings settings = settingsFor(c, ColorSpace::Linear, Shading::Pixel);
            const Frame full = frameOf(settings);
            std::array<Frame, 3> terms;
            const TermView views[3] = {TermView::Ambient, TermView::Diffuse, TermView::Specular};
            for (std::size_t t = 0; t < 3; ++t) {
                settings.shownTerm = views[t];
                terms[t] = frameOf(settings);
            }
            const FrameView view = viewWith(settings);
            const ProbeScene scene = probeSceneFor(*run, view);
            int compared = 0;
            int screenSumsOff = 0;
            for (int y = 3; y < height; y += 11) {
                for (int x = 3; x < width; x += 11) {
                    const ProbedPixel at{x, y};
                    const ColorBytes whole = pixelOf(full, at);
                    if (!flatAt(view, scene, at) || std::max({whole.red, whole.green, whole.blue}) == 255) {
                        continue;
                    }
                    Vec3 linearSum{};
                    ColorBytes screenSum{0, 0, 0};
                    for (const Frame& term : terms) {
                        const ColorBytes bytes = pixelOf(term, at);
                        linearSum = linearSum + decodeSrgb(colorOfBytes(bytes));
                        screenSum = {screenSum.red + bytes.red, screenSum.green + bytes.green,
                                     screenSum.blue + bytes.blue};
                    }
                    EXPECT_LE(largestChannelGap(colorBytes(encodeSrgb(linearSum)), whole), 2) << "at " << x << "," << y;
                    screenSumsOff += largestChannelGap(screenSum, whole) > 4 ? 1 : 0;
                    ++compared;
                }
            }
            EXPECT_GT(compared, 200);
            EXPECT_GT(screenSumsOff, compared / 2);
        }
    }
}

// Linear light's images are the run's two, as sRGB textures: of the same
// sizes, each texel decoded as the GL samples it. Shown alone (the surface
// colour's view) and encoded again, the first looks as the stored image does
// (were it not decoded, it would show far brighter).
TEST_F(LinearLightGLTest, TheImagesAreSrgbTexturesThatShowAsStored) {
    encodeBy(Encoder::Framebuffer);
    const TextureHandles& stored = run->textures;
    const TextureHandles& srgb = run->linearLight->srgbTextures;
    struct Pair {
        GLuint stored;
        GLuint srgb;
        GLint internalFormat;
    };
    for (const Pair& pair : {Pair{stored.textureId1, srgb.textureId1, GL_SRGB8},
                             Pair{stored.textureId2, srgb.textureId2, GL_SRGB8_ALPHA8}}) {
        GLint size[2][2] = {};
        GLint format = 0;
        glBindTexture(GL_TEXTURE_2D, pair.stored);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size[0][0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size[0][1]);
        glBindTexture(GL_TEXTURE_2D, pair.srgb);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size[1][0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size[1][1]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_NE(pair.srgb, pair.stored);
        EXPECT_GT(size[0][0], 0);
        EXPECT_EQ(size[1][0], size[0][0]);
        EXPECT_EQ(size[1][1], size[0][1]);
        EXPECT_EQ(format, pair.internalFormat);
    }
    // Type 6, the first image alone: type 7 mixes the two by the second's
    // alpha, which in linear light is another mix.
    for (const Case& c : {cases[6], cases[7]}) {
        SCOPED_TRACE(c.name);
        SceneSettings settings = settingsFor(c, ColorSpace::Stored, Shading::Pixel);
        settings.shownTerm = TermView::SurfaceColor;
        const Frame asStored = frameOf(settings);
        settings.colorSpace = ColorSpace::Linear;
        const Frame decoded = frameOf(settings);
        const FrameView view = viewWith(settings);
        const ProbeScene scene = probeSceneFor(*run, view);
        int compared = 0;
        int close = 0;
        long brighter = 0;  // linear's channels less the stored ones', added up
        for (int y = 3; y < height; y += 7) {
            for (int x = 3; x < width; x += 7) {
                const ProbedPixel at{x, y};
                if (!flatAt(view, scene, at)) {
                    continue;
                }
                const ColorBytes a = pixelOf(asStored, at);
                const ColorBytes b = pixelOf(decoded, at);
                ++compared;
                close += largestChannelGap(a, b) <= 2 ? 1 : 0;
                brighter += (b.red - a.red) + (b.green - a.green) + (b.blue - a.blue);
            }
        }
        // Filtered in linear light rather than on the stored values, a pixel
        // between two unlike texels may differ more, and a little brighter.
        EXPECT_GT(compared, 1000);
        EXPECT_GT(close, compared * 9 / 10);
        EXPECT_LT(std::fabs(static_cast<double>(brighter) / (3.0 * compared)), 1.0);
    }
}

}  // namespace
