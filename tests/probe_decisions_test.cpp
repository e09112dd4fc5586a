//  probe_decisions_test.cpp
//  What a press of the left button means with the cursor free or held, when
//  two presses make a double click, and the probe's reading and line for
//  each kind of point and each way the picture shows it.
#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/input.h"
#include "decisions/probe_inputs.h"
#include "decisions/probe_line.h"
#include "decisions/probe_reading.h"
#include "tests/math_expectations.h"

namespace {

// Plays left-button presses through leftPressMeans, prints one fixed ProbeResult through probeLine
// for each kind of target, and looks up term views by name. The presses of one case share a
// ClickMemory, so their order within the case is part of what is tested. Times and pixels are
// plain arguments, so no window or real clock is needed.
TEST(ProbeDecisionsTest, PressesOfTheLeftButton) {
    struct Press {
        bool cursorCaptured;
        ProbedPixel at;
        double now;
        ClickMeans means;
    };
    // The table pins the limits of a double click. Presses 0.5 apart still pair and 0.51 apart do
    // not. A second press 4 pixels off on both axes pairs, though that is about 5.66 in a straight
    // line, while 5 pixels off on one axis does not, so straight-line distance cannot be the
    // measure.
    struct Case {
        const char* name;
        std::vector<Press> presses;
    };
    const ClickMeans probe = ClickMeans::Probe;
    const ClickMeans take = ClickMeans::TakeCursor;
    const ClickMeans nothing = ClickMeans::Nothing;
    // clang-format off
    const Case cases[] = {
        {"one press with the cursor free probes",         {{false, {5, 6}, 1.0, probe}}},
        {"a second press soon after and near takes it",   {{false, {5, 6}, 1.0, probe}, {false, {9, 2}, 1.5, take}}},
        {"too late for a double click probes again",      {{false, {5, 6}, 1.0, probe}, {false, {5, 6}, 1.51, probe}}},
        {"too far for a double click probes again",       {{false, {5, 6}, 1.0, probe}, {false, {10, 6}, 1.1, probe}}},
        {"a third press starts a new pair",               {{false, {5, 6}, 1.0, probe}, {false, {5, 6}, 1.1, take},
                                                           {false, {5, 6}, 1.2, probe}}},
        {"with the cursor held nothing happens",          {{true, {5, 6}, 1.0, nothing}, {true, {5, 6}, 1.1, nothing}}},
        {"a held press does not start a double click",    {{true, {5, 6}, 1.0, nothing}, {false, {5, 6}, 1.1, probe}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh memory for each case; otherwise the lone press of the first case would pair with
        // the first press of the second, which has the same place and time.
        ClickMemory memory = noClickYet;
        for (const Press& press : c.presses) {
            EXPECT_EQ(leftPressMeans(memory, press.cursorCaptured, press.at, press.now), press.means);
        }
    }
}

ProbeResult probeOf(ProbeTarget target) {
    ProbeResult probe{};
    probe.pixel = {412, 37};
    probe.hit.target = target;
    probe.hit.object = 8;
    probe.hit.normal = {0.6f, 0.0f, 0.8f};
    probe.settings = makeStartInteractionState().scene;
    probe.settings.lighting.renderingType = 4;
    probe.terms.normalDotLight = 0.75f;
    probe.terms.highlightCosine = 0.5f;
    probe.terms.highlight = 0.3f;
    probe.terms.ambient = {0.0968f, 0.0477f, 0.0295f};
    probe.terms.diffuse = {0.5f, 0.25f, 0.125f};
    probe.terms.specular = {0.6f, 0.6f, 0.6f};
    probe.terms.sum = probe.terms.ambient + probe.terms.diffuse + probe.terms.specular;
    probe.terms.color = clampColor(probe.terms.sum);
    probe.onScreen = {255, 229, 192};
    return probe;
}

// A probe of a triangle lit per vertex: its corners facing the light more
// and less, the point at the weights given.
ProbeResult probeLitPerVertex(std::array<float, 3> weights) {
    ProbeResult probe = probeOf(ProbeTarget::Object);
    probe.settings.shading = Shading::Vertex;
    const std::array<TriangleCorner, 3> corners = {
        TriangleCorner{{0.0f, 0.0f, 0.0f}, normalize({0.0f, 0.0f, 1.0f})},
        TriangleCorner{{1.0f, 0.0f, 0.0f}, normalize({0.8f, 0.0f, 0.6f})},
        TriangleCorner{{0.0f, 1.0f, 0.0f}, normalize({0.0f, -0.8f, 0.6f})},
    };
    const Vec3 point =
        corners[0].position * weights[0] + corners[1].position * weights[1] + corners[2].position * weights[2];
    probe.perVertex = blendCornerLighting(corners, point, objectColor, probe.settings.lighting, lightsAtStart(),
                                          lightColor, {0.2f, 0.3f, 3.0f}, ColorSpace::Stored);
    return probe;
}

std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> numbers;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0])) && word.find('.') == std::string::npos) {
            numbers.push_back(std::stoi(word));
        }
    }
    return numbers;
}

TEST(ProbeDecisionsTest, TheLineOfEachKindOfPoint) {
    // Each printed number is the value times 255, rounded: 0.0968 gives 24.7 and prints as 25. The
    // red terms add up to 306, yet the computed red is 255, because that part comes from the
    // limited colour.
    EXPECT_EQ(probeLine(probeOf(ProbeTarget::Object)),
              "probe 412,37: object 8, ambient 25 12 8 + diffuse 128 64 32 + specular 153 153 153 = computed 255 229 "
              "192, on screen 255 229 192");
    EXPECT_EQ(probeLine(probeOf(ProbeTarget::Background)), "probe 412,37: background, on screen 255 229 192");
    EXPECT_EQ(probeLine(probeOf(ProbeTarget::LightMarker)), "probe 412,37: light marker, on screen 255 229 192");
}

// The line names what the picture shows at the point, and never a term the
// picture leaves out.
TEST(ProbeDecisionsTest, TheLineNamesWhatThePictureShows) {
    struct Case {
        const char* name;
        int renderingType;
        TermView view;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"type 1: the vertex colour",    1, TermView::All,
         "probe 412,37: object 8, vertex colour 25 12 8 = computed 25 12 8, on screen 255 229 192"},
        {"one term alone",               4, TermView::Diffuse,
         "probe 412,37: object 8, diffuse alone 128 64 32 = computed 128 64 32, on screen 255 229 192"},
        {"the specular term alone",      5, TermView::Specular,
         "probe 412,37: object 8, specular alone 153 153 153 = computed 153 153 153, on screen 255 229 192"},
        {"type 1's one term",            1, TermView::Ambient,
         "probe 412,37: object 8, vertex colour alone 25 12 8 = computed 25 12 8, on screen 255 229 192"},
        {"the normal",                   4, TermView::Normals,
         "probe 412,37: object 8, normal (0.600, 0.000, 0.800) as colour 204 128 230 = computed 204 128 230, "
         "on screen 255 229 192"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeResult probe = probeOf(ProbeTarget::Object);
        probe.settings.lighting.renderingType = c.renderingType;
        probe.settings.shownTerm = c.view;
        if (c.renderingType == 1) {
            // Type 1's lighting is the vertex colour alone, as its ambient term.
            probe.terms.sum = probe.terms.ambient;
            probe.terms.diffuse = {};
            probe.terms.specular = {};
        }
        EXPECT_EQ(probeLine(probe), c.line);
    }
}

// Lit per vertex, the line gives the three corners' colours and the pixel's
// weights for them, which add up to 1, and their blend is the colour computed.
TEST(ProbeDecisionsTest, LitPerVertexTheLineGivesTheCornersAndTheirWeights) {
    const std::regex form(
        "^probe 412,37: object 8, per vertex: corners (\\d+ \\d+ \\d+), (\\d+ \\d+ \\d+), (\\d+ \\d+ \\d+) "
        "weighted (\\d\\.\\d\\d) (\\d\\.\\d\\d) (\\d\\.\\d\\d) = computed (\\d+ \\d+ \\d+), on screen 255 229 192$");
    for (const std::array<float, 3> weights :
         {std::array<float, 3>{0.21f, 0.47f, 0.32f}, std::array<float, 3>{1.0f, 0.0f, 0.0f},
          std::array<float, 3>{0.1f, 0.1f, 0.8f}}) {
        SCOPED_TRACE(weights[0]);
        const ProbeResult probe = probeLitPerVertex(weights);
        const std::string line = probeLine(probe);
        std::smatch found;
        ASSERT_TRUE(std::regex_match(line, found, form)) << line;
        double weightSum = 0.0;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(std::stod(found[4 + k]), weights[static_cast<std::size_t>(k)], 0.006) << line;
            weightSum += std::stod(found[4 + k]);
        }
        EXPECT_NEAR(weightSum, 1.0, 0.015);
        // The corners blended by the weights, clamped, is what was computed.
        const std::vector<int> computed = numbersIn(found[7]);
        for (int channel = 0; channel < 3; ++channel) {
            double blended = 0.0;
            for (int k = 0; k < 3; ++k) {
                blended += weights[static_cast<std::size_t>(k)] * numbersIn(found[1 + k])[channel];
            }
            EXPECT_NEAR(std::min(blended, 255.0), computed[static_cast<std::size_t>(channel)], 1.01) << line;
        }
        const ColorBytes shown = colorBytes(probe.perVertex->shown);
        EXPECT_EQ(computed, (std::vector<int>{shown.red, shown.green, shown.blue}));
    }
    // One term alone, per vertex: that term at each corner, blended.
    ProbeResult probe = probeLitPerVertex({0.21f, 0.47f, 0.32f});
    probe.settings.shownTerm = TermView::Specular;
    EXPECT_EQ(probeLine(probe).find("probe 412,37: object 8, per vertex: specular alone at the corners "), 0u)
        << probeLine(probe);
}

// What the reading adds up, mode by mode: its addends, its sum before the
// clamp, and the factors behind them.
TEST(ProbeDecisionsTest, TheReadingAddsUpWhatThePixelShows) {
    const ProbeReading lit = readingOf(probeOf(ProbeTarget::Object));
    EXPECT_EQ(lit.shows, ProbeShows::Lighting);
    ASSERT_EQ(lit.addendCount, 3u);
    EXPECT_STREQ(lit.addends[1].label.text, "+ diffuse");
    // The sum passes 1 where the clamp stops it.
    EXPECT_GT(lit.sum.x, 1.0f);
    EXPECT_EQ(lit.computed.x, 1.0f);
    EXPECT_EQ(unclampedBytes(lit.sum).red, 305);  // the sum rounded once, not its terms

    const ProbeReading perVertex = readingOf(probeLitPerVertex({0.21f, 0.47f, 0.32f}));
    EXPECT_TRUE(perVertex.perVertex);
    ASSERT_EQ(perVertex.addendCount, 3u);
    EXPECT_STREQ(perVertex.addends[0].label.text, "0.21 x corner 1");
    EXPECT_STREQ(perVertex.addends[2].label.text, "+ 0.32 x corner 3");
    Vec3 blended{};
    for (std::size_t k = 0; k < 3; ++k) {
        blended = blended + perVertex.addends[k].value * perVertex.weights[k];
    }
    expectVecNear(blended, perVertex.sum, 1e-5);
    // Each corner's own factors, and what per-pixel lighting would give there.
    ASSERT_EQ(perVertex.factorCount, 3u);
    EXPECT_EQ(std::string(perVertex.factors[1].text).rfind("corner 2: n.l = ", 0), 0u) << perVertex.factors[1].text;
    expectVecNear(perVertex.perPixel, probeOf(ProbeTarget::Object).terms.color, 1e-6);

    ProbeResult unlit = probeOf(ProbeTarget::Object);
    unlit.settings.lighting.renderingType = 1;
    unlit.settings.shading = Shading::Vertex;
    const ProbeReading vertexColour = readingOf(unlit);
    EXPECT_EQ(vertexColour.shows, ProbeShows::VertexColour);
    EXPECT_FALSE(vertexColour.perVertex) << "unlit, the two shadings are one";
    EXPECT_EQ(vertexColour.addendCount, 1u);
    EXPECT_EQ(vertexColour.factorCount, 0u);
    for (std::size_t k = 0; k < vertexColour.addendCount; ++k) {
        EXPECT_EQ(std::string(vertexColour.addends[k].name.text).find("ambient"), std::string::npos);
    }

    ProbeResult normals = probeOf(ProbeTarget::Object);
    normals.settings.shownTerm = TermView::Normals;
    const ProbeReading normal = readingOf(normals);
    EXPECT_EQ(normal.shows, ProbeShows::Normal);
    expectVecNear(normal.computed, {0.8f, 0.5f, 0.9f}, 1e-6);
    EXPECT_STREQ(normal.factors[0].text, "n = (0.600, 0.000, 0.800)");
}

AppState appWithProbe() {
    AppState app{};
    app.camera = makeStartCamera();
    app.interaction = makeStartInteractionState();
    app.interaction.scene.lighting.renderingType = 4;
    app.framebufferWidth = 800;
    app.framebufferHeight = 600;
    app.panel = closedPanel;
    ProbeResult probe = probeOf(ProbeTarget::Object);
    probe.pixel = {200, 300};  // in the left half
    probe.settings = settingsAtPixel(app, probe.pixel);
    app.probe = probe;
    return app;
}

// A reading belongs to what its pixel is drawn with: any change of that
// asks for the pixel to be probed again; moving the camera or outlines do not.
TEST(ProbeDecisionsTest, AReadingHoldsWhileWhatThePixelIsDrawnWithDoes) {
    struct Case {
        const char* change;
        void (*make)(AppState& app);
        bool holds;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing",             [](AppState&) {},                                                      true},
        {"outlines",            [](AppState& a) { a.interaction.scene.wireframeKeyHeld = true; },      true},
        {"the camera",          [](AppState& a) { a.camera.position.x += 1.0f; },                      true},
        {"the type (R)",        [](AppState& a) { a.interaction.scene.lighting.renderingType = 7; },   false},
        {"the view (V)",        [](AppState& a) { a.interaction.scene.shownTerm = TermView::Normals; },false},
        {"the mesh (S)",        [](AppState& a) { a.interaction.scene.cubeMeshSelected = 1; },         false},
        {"a round surface",     [](AppState& a) { a.interaction.scene.surface = SurfaceChoice::Torus; },false},
        {"the shading",         [](AppState& a) { a.interaction.scene.shading = Shading::Vertex; },    false},
        {"the ambient light",   [](AppState& a) { a.interaction.scene.lighting.ambientIntensity = 0.5f; }, false},
        {"the shininess",       [](AppState& a) { a.interaction.scene.lighting.specularShinyness = 8.0f; }, false},
        {"the light's place",   [](AppState& a) { a.interaction.scene.lights[0].position.y = 3.0f; },  false},
        {"the light's colour",  [](AppState& a) { a.interaction.scene.lights[0].color.z = 0.2f; },     false},
        {"light 2 turned on",   [](AppState& a) { a.interaction.scene.lights[1].on = true; },          false},
        {"light 1's falloff",   [](AppState& a) { a.interaction.scene.lights[0].falloff = FalloffChoice::Range; }, false},
        {"the ambient colour",  [](AppState& a) { a.interaction.scene.ambientColor = Vec3{0.5f, 0.5f, 0.5f}; }, false},
        {"compare mode, on the left", [](AppState& a) { a.panel.compare = true; },                     true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        AppState app = appWithProbe();
        c.make(app);
        EXPECT_EQ(readingHolds(*app.probe, app), c.holds);
    }
    // The detail counts only for the round surfaces, the model only while it is drawn.
    AppState app = appWithProbe();
    app.interaction.scene.surfaceDetail = 8;
    app.model.revision = 3;
    EXPECT_TRUE(readingHolds(*app.probe, app));
    app.probe->settings.surface = SurfaceChoice::Sphere;
    app.interaction.scene.surface = SurfaceChoice::Sphere;
    EXPECT_FALSE(readingHolds(*app.probe, app));
    app.probe->settings.surface = SurfaceChoice::Model;
    app.interaction.scene.surface = SurfaceChoice::Model;
    app.probe->modelRevision = 2;
    EXPECT_FALSE(readingHolds(*app.probe, app));
}

// In compare mode the right half is drawn in its own type and shading, so
// a reading there follows them.
TEST(ProbeDecisionsTest, InTheRightHalfOfCompareModeTheReadingFollowsThatHalf) {
    AppState app = appWithProbe();
    app.panel.compare = true;
    app.panel.compareType = 5;
    app.panel.compareShading = Shading::Vertex;
    const SceneSettings left = settingsAtPixel(app, {399, 300});
    const SceneSettings right = settingsAtPixel(app, {400, 300});
    EXPECT_EQ(left.lighting.renderingType, 4);
    EXPECT_EQ(left.shading, Shading::Pixel);
    EXPECT_EQ(right.lighting.renderingType, 5);
    EXPECT_EQ(right.shading, Shading::Vertex);
    app.probe->pixel = {600, 300};
    app.probe->settings = settingsAtPixel(app, app.probe->pixel);
    EXPECT_TRUE(readingHolds(*app.probe, app));
    app.interaction.scene.lighting.renderingType = 6;  // the left half's
    EXPECT_TRUE(readingHolds(*app.probe, app));
    app.panel.compareType = 6;
    EXPECT_FALSE(readingHolds(*app.probe, app));
}

// Each frame probes the pixel asked for, or the last probe's pixel again
// once its reading no longer holds; one the window shrank past is cleared.
TEST(ProbeDecisionsTest, EachFrameProbesThePixelAskedForOrTheLastOneAgain) {
    AppState app = appWithProbe();
    EXPECT_FALSE(pixelToProbe(app, std::nullopt)) << "the reading holds";
    app.interaction.scene.lighting.renderingType = 5;
    const std::optional<ProbedPixel> again = pixelToProbe(app, std::nullopt);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, 200);
    EXPECT_EQ(again->y, 300);
    const std::optional<ProbedPixel> clicked = pixelToProbe(app, ProbedPixel{7, 9});
    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->x, 7);
    // The window narrowed past the pixel: nothing to probe, the probe cleared.
    app.framebufferWidth = 150;
    EXPECT_FALSE(pixelToProbe(app, std::nullopt));
    EXPECT_FALSE(app.probe);
    ASSERT_TRUE(app.probeLost);
    EXPECT_EQ(app.probeLost->x, 200);
    EXPECT_FALSE(pixelToProbe(app, std::nullopt));
    // A new probe forgets the lost one.
    pixelToProbe(app, ProbedPixel{10, 10});
    EXPECT_FALSE(app.probeLost);
}

// In linear light two halves of full light, each the linear value of the
// byte 128, add up to 0.43, which the screen shows as 176, not 255.
TEST(ProbeDecisionsTest, TheLineOfAPointLitInLinearLightGivesLinearValuesAndTheEncodedSum) {
    ProbeResult probe = probeOf(ProbeTarget::Object);
    PointLighting lit{};
    lit.space = ColorSpace::Linear;
    const float half = decodeSrgb(128.0f / 255.0f);
    lit.ambient = {half, half, 0.0f};
    lit.diffuse = {half, 0.0f, 0.0f};
    lit.specular = {0.0f, 0.05f, 0.0f};
    lit.sum = lit.ambient + lit.diffuse + lit.specular;
    lit.color = clampColor(lit.sum);
    lit.shown = shownColor(lit.sum, ColorSpace::Linear);
    probe.linearLight = lit;
    EXPECT_EQ(probeLine(probe),
              "probe 412,37: object 8, in linear light: ambient 0.2159 0.2159 0.0000 + diffuse 0.2159 0.0000 0.0000 "
              "+ specular 0.0000 0.0500 0.0000 = 0.4317 0.2659 0.0000, encoded = computed 176 141 0, on screen 255 "
              "229 192");
    // Off the objects the line is the same in either space.
    probe.hit.target = ProbeTarget::Background;
    EXPECT_EQ(probeLine(probe), "probe 412,37: background, on screen 255 229 192");
}

// In linear light with several lights the line gives each light's terms as
// linear values, not the stored colours' bytes, then their sum and its
// encoding.
TEST(ProbeDecisionsTest, InLinearLightTheLineGivesEachLightsLinearTerms) {
    ProbeResult probe = probeOf(ProbeTarget::Object);
    probe.severalLights = true;
    probe.settings.colorSpace = ColorSpace::Linear;
    PointLighting lit{};
    lit.space = ColorSpace::Linear;
    lit.ambient = {0.02f, 0.01f, 0.0f};
    LightTerms& first = lit.lights[0];
    first.on = true;
    first.fades = true;
    first.falloff = 0.461f;
    first.reaches = true;
    first.diffuse = {0.3698f, 0.0779f, 0.0283f};
    first.specular = {0.0667f, 0.0615f, 0.0605f};
    LightTerms& second = lit.lights[1];
    second.on = true;
    second.kind = LightKind::Spot;
    second.falloff = 1.0f;
    second.spot = 1.0f;
    second.reaches = true;
    second.diffuse = {0.4401f, 0.032f, 0.0027f};
    lit.sum = lit.ambient + first.diffuse + first.specular + second.diffuse;
    lit.color = clampColor(lit.sum);
    lit.shown = shownColor(lit.sum, ColorSpace::Linear);
    probe.linearLight = lit;
    // The stored colours' terms, which the line must not give.
    probe.lights = lit;
    probe.lights.space = ColorSpace::Stored;
    probe.lights.lights[0].diffuse = {0.9f, 0.9f, 0.9f};
    EXPECT_EQ(probeLine(probe),
              "probe 412,37: object 8, in linear light: ambient 0.0200 0.0100 0.0000 + light 1 diffuse 0.3698 0.0779 "
              "0.0283 + specular 0.0667 0.0615 0.0605 (falloff 0.461) + light 2 diffuse 0.4401 0.0320 0.0027 + "
              "specular 0.0000 0.0000 0.0000 (spot 1.000) = 0.8966 0.1814 0.0915, encoded = computed 243 118 85, on "
              "screen 255 229 192");
}

TEST(ProbeDecisionsTest, TermViewsByName) {
    EXPECT_EQ(termViewNamed("diffuse"), TermView::Diffuse);
    EXPECT_EQ(termViewNamed("normals"), TermView::Normals);
    EXPECT_EQ(termViewNamed("lights"), TermView::Lights);
    EXPECT_FALSE(termViewNamed("surface"));  // the probe's own view is no user's choice
    EXPECT_FALSE(termViewNamed(""));
    EXPECT_EQ(termViewNames(), "all, ambient, diffuse, specular, normals or lights");
}

// With several lights the line gives each light that reaches the point, in
// number order, with the factors it has; lights that do not reach are left out.
TEST(ProbeDecisionsTest, TheLineWithSeveralLightsGivesEachLightThatReaches) {
    ProbeResult probe = probeOf(ProbeTarget::Object);
    probe.severalLights = true;
    probe.lights.ambient = probe.terms.ambient;
    probe.lights.sum = probe.terms.sum;
    const auto lightWith = [](LightKind kind, bool fades, Vec3 diffuse, Vec3 specular) {
        LightTerms light{};
        light.on = true;
        light.kind = kind;
        light.fades = fades;
        light.falloff = fades ? 0.42f : 1.0f;
        light.spot = kind == LightKind::Spot ? 0.8f : 1.0f;
        light.reaches = true;
        light.diffuse = diffuse;
        light.specular = specular;
        return light;
    };
    probe.lights.lights[0] = lightWith(LightKind::Point, false, {0.5f, 0.25f, 0.125f}, {0.1f, 0.1f, 0.1f});
    probe.lights.lights[1] = lightWith(LightKind::Spot, true, {0.2f, 0.2f, 0.0f}, {0.0f, 0.0f, 0.0f});
    probe.lights.lights[3] = lightWith(LightKind::Directional, false, {0.04f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    probe.lights.lights[4] = lightWith(LightKind::Point, true, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    probe.lights.lights[6] = lightWith(LightKind::Spot, false, {0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    probe.lights.lights[6].reaches = false;
    EXPECT_EQ(probeLine(probe),
              "probe 412,37: object 8, ambient 25 12 8 + light 1 diffuse 128 64 32 + specular 26 26 26 + light 2 "
              "diffuse 51 51 0 + specular 0 0 0 (falloff 0.420, spot 0.800) + light 4 diffuse 10 0 0 + specular 0 0 0 "
              "+ light 5 diffuse 0 0 0 + specular 0 0 0 (falloff 0.420) = computed 255 229 192, on screen 255 229 192");
    // No light reaches: the ambient term alone.
    for (LightTerms& light : probe.lights.lights) {
        light.reaches = false;
    }
    EXPECT_EQ(probeLine(probe),
              "probe 412,37: object 8, ambient 25 12 8 = computed 255 229 192, on screen 255 229 192");
}

}  // namespace
