//  probe_decisions_test.cpp
//  What a press of the left button means with the cursor free or held, when
//  two presses make a double click, and the probe's line for each kind of
//  point.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/probe_inputs.h"
#include "decisions/probe_line.h"

namespace {

TEST(ProbeDecisionsTest, PressesOfTheLeftButton) {
    struct Press {
        bool cursorCaptured;
        ProbedPixel at;
        double now;
        ClickMeans means;
    };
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
    probe.renderingType = 4;
    probe.terms.ambient = {0.0968f, 0.0477f, 0.0295f};
    probe.terms.diffuse = {0.5f, 0.25f, 0.125f};
    probe.terms.specular = {0.6f, 0.6f, 0.6f};
    probe.terms.sum = probe.terms.ambient + probe.terms.diffuse + probe.terms.specular;
    probe.terms.color = {1.0f, 0.8977f, 0.7545f};
    probe.onScreen = {255, 229, 192};
    return probe;
}

TEST(ProbeDecisionsTest, TheLineOfEachKindOfPoint) {
    EXPECT_EQ(probeLine(probeOf(ProbeTarget::Object)),
              "probe 412,37: object 8, ambient 25 12 8 + diffuse 128 64 32 + specular 153 153 153 = computed 255 229 "
              "192, on screen 255 229 192");
    EXPECT_EQ(probeLine(probeOf(ProbeTarget::Background)), "probe 412,37: background, on screen 255 229 192");
    EXPECT_EQ(probeLine(probeOf(ProbeTarget::LightMarker)), "probe 412,37: light marker, on screen 255 229 192");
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

TEST(ProbeDecisionsTest, TermViewsByName) {
    EXPECT_EQ(termViewNamed("diffuse"), TermView::Diffuse);
    EXPECT_EQ(termViewNamed("normals"), TermView::Normals);
    EXPECT_FALSE(termViewNamed("surface"));  // the probe's own view is no user's choice
    EXPECT_FALSE(termViewNamed(""));
    EXPECT_EQ(termViewNames(), "all, ambient, diffuse, specular or normals");
}

}  // namespace
