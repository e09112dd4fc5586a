//  panel_items_test.cpp
//  The table of the panel's items: each row reaches the decision a key or
//  the wheel makes and prints the panel's line, keeps to the same limits,
//  reads back what it set, shows what it should when it should; repeated rows
//  stand for one row an index; and the page is handed every row.
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "decisions/limits.h"
#include "decisions/panel.h"
#include "decisions/panel_items.h"
#include "scene/probe_arrows.h"
#include "scene/ray_hit.h"

namespace {

// The same reading on each call, so an app that takes its time from this clock sees none pass
// between two steps of a test.
double fixedClock() {
    return 4.0;
}

// A state built anew for each caller: the panel closed, no probe and none lost, and a model
// revision of 0, which stands for no model loaded. The tests below count on these starts, and on
// the start interaction having rendering type 1 and light 1 alone turned on. The aspect matches
// the 800 by 600 framebuffer.
AppState startApp() {
    return {
        .camera = makeStartCamera(),
        .interaction = makeStartInteractionState(),
        .startInteraction = makeStartInteractionState(),
        .frameClock = {.lastFrame = 0.0f, .deltaTime = 0.0f},
        .projectionAspect = 4.0f / 3.0f,
        .spinClock = fixedClock,
        .framebufferWidth = 800,
        .framebufferHeight = 600,
        .panel = closedPanel,
        .pauseClock = runningPauseClock,
        .heldObjectTime = 0.0,
        .probe = std::nullopt,
        .probeLost = std::nullopt,
        .model = {.mesh = {}, .revision = 0},
        .framesSinceEvent = 0,
        .multisampled = false,
    };
}

// Looks the id up among the program's own rows and returns a reference into that list, so callers
// may use its address and its item pointer.
const PanelRow& rowOf(std::string_view id) {
    const PanelRow* row = findPanelRow(panelRows(), id);
    if (row == nullptr) {
        // Recorded as a failure without stopping the test. The first row stands in because a
        // reference must refer to something, so checks after this one may fail only as a
        // consequence.
        ADD_FAILURE() << "no row " << id;
        return panelRows().front();
    }
    return *row;
}

// The lines a change prints.
std::string apply(AppState& app, std::string_view id, PanelValue value) {
    // A new stream for each call, so the string holds what this one change printed and nothing
    // from earlier ones. An empty string means that nothing was printed.
    std::ostringstream out;
    applyPanelRow(rowOf(id), app, value, out);
    return out.str();
}

// True for the kinds that take a value or a press. Sections and read-outs are the two that only
// show something, and the first test holds that these have no apply function.
bool changes(const PanelItem& item) {
    return item.kind != PanelItemKind::Section && item.kind != PanelItemKind::ReadOut;
}

// A probe filled in by hand, so the expected texts below can be worked out from its numbers. Only
// the rendering type varies; the terms are not computed from it, so types 3, 4 and 5 carry the
// same values.
ProbeResult probeOfObject(int renderingType) {
    ProbeResult probe{};
    probe.pixel = {.x = 400, .y = 300};
    probe.hit.target = ProbeTarget::Object;
    probe.hit.object = 3;
    probe.hit.position = {0.5f, -1.25f, 2.0f};
    probe.hit.normal = {0.0f, 0.0f, 1.0f};
    probe.settings = makeStartInteractionState().scene;
    probe.settings.lighting.renderingType = renderingType;
    probe.terms.normalDotLight = 0.5f;
    probe.terms.highlightCosine = 0.25f;
    probe.terms.highlight = 0.125f;
    probe.terms.ambient = {0.1f, 0.05f, 0.0f};
    probe.terms.diffuse = {0.6f, 0.3f, 0.15f};
    probe.terms.specular = {0.5f, 0.15f, 0.1f};
    // The three terms added by channel: red 0.1 + 0.6 + 0.5 = 1.2, green 0.05 + 0.3 + 0.15 = 0.5,
    // blue 0 + 0.15 + 0.1 = 0.25. Red goes past 1 so that the sum and the clamped colour differ.
    // Change a term and this line, the colour and the bytes must change with it.
    probe.terms.sum = {1.2f, 0.5f, 0.25f};
    probe.terms.color = {1.0f, 0.5f, 0.25f};
    // The clamped colour as bytes: 1.0 gives 255, 0.5 gives 127.5 and so 128, 0.25 gives 63.75 and
    // so 64.
    probe.onScreen = {.red = 255, .green = 128, .blue = 64};
    return probe;
}

TEST(PanelItemsTest, EveryRowHasAnIdOfItsOwnAndEveryControlItsDecisionAndItsValue) {
    std::set<std::string> ids;
    for (const PanelRow& row : panelRows()) {
        SCOPED_TRACE(row.id);
        const PanelItem& item = *row.item;
        // insert() reports false in second when the id is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(ids.insert(row.id).second) << "a second row with the id";
        // Rows are checked after repetition, so a placeholder still in an id would mean its index
        // was never filled in.
        EXPECT_EQ(row.id.find("{i}"), std::string::npos);
        // Holds both ways: a control without an apply function fails, and so does a section or
        // read-out that has one.
        EXPECT_EQ(changes(item), item.apply != nullptr);
        switch (item.kind) {
            case PanelItemKind::Section:
                EXPECT_FALSE(row.label.empty());
                break;
            case PanelItemKind::Button:
                // A press has no state to read back, so a button carries no read function.
                EXPECT_EQ(item.read, nullptr);
                break;
            case PanelItemKind::ReadOut:
                // A read-out may give numbers, a text of its own, or both; with neither it would
                // have nothing to show.
                EXPECT_TRUE(item.read != nullptr || item.text != nullptr);
                break;
            default:
                // What is left are the controls that hold a value, and each must be able to read
                // it back.
                EXPECT_NE(item.read, nullptr);
        }
        if (item.kind == PanelItemKind::Choice) {
            // Asserted rather than expected, because the loop below calls through this pointer.
            ASSERT_NE(item.valueName, nullptr);
            // A choice's min and max are its first and last option, both included, so each whole
            // number between them needs a name.
            for (int option = static_cast<int>(item.min); option <= static_cast<int>(item.max); ++option) {
                EXPECT_GT(std::strlen(item.valueName(option)), 0u) << option;
            }
        }
    }
}

TEST(PanelItemsTest, EachRowBelongsToTheSectionAboveItAndTheDesktopLeavesOutTheNowSection) {
    const std::vector<PanelRow>& rows = panelRows();
    // The walk starts with section 0, which is right only if the first row is itself a section.
    ASSERT_EQ(rows.front().item->kind, PanelItemKind::Section);
    std::size_t section = 0;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        // Updated before the check, so a section row is expected to name itself as its section.
        if (rows[at].item->kind == PanelItemKind::Section) {
            section = at;
        }
        EXPECT_EQ(rows[at].section, section) << rows[at].id;
    }
    // A row's section is a position in the list of rows, not an id, so it has to be looked up
    // there to get the name.
    EXPECT_EQ(rows[rowOf("now.ambient").section].id, "now");
    EXPECT_TRUE(rowOf("now").item->pageOnly);
    EXPECT_EQ(rows[rowOf("light.position").section].id, "light");
    EXPECT_FALSE(rowOf("light").item->pageOnly);
}

// A change from the panel is the decision's, with its line.
TEST(PanelItemsTest, EachControlMakesItsDecisionAndPrintsItsLine) {
    // A row's id, the value handed to it and the exact text expected, newline included. Controls
    // with a single value use the first component and leave the other two at 0.
    struct Case {
        const char* id;
        PanelValue value;
        const char* line;
    };
    // Some lines show more than the value sent. A shininess of 3 prints 8, which is 2 to the power
    // 3. A position of -20 stops at -10, a colour of 1.5 at 1, a quadratic falloff of 5 at 2. The
    // two cone angles keep inner at or below outer: an inner of 20 raises the outer to 20, and an
    // outer of 10 lowers the inner from 12.5 to 10. The range row takes an option number, so 0
    // prints range 7.
    const Case cases[] = {
        {"type.renderingType", {5, 0, 0}, "Panel, renderingType 5\n"},
        {"light.ambient", {0.35f, 0, 0}, "Panel, ambientIntensity 0.35\n"},
        {"light.diffuse", {0.4f, 0, 0}, "Panel, diffuseIntensity 0.4\n"},
        {"light.specular", {0.8f, 0, 0}, "Panel, specularIntensity 0.8\n"},
        {"light.shininess", {3, 0, 0}, "Panel, specularShiny_log 3, specularShinyness 8\n"},
        {"light.position", {2.0f, -3.5f, 0.05f}, "Panel, lightPos 2 -3.5 0.05\n"},
        {"light.colour", {1.0f, 0.5f, 0.0f}, "Panel, lightColor 1 0.5 0\n"},
        {"scene.mesh", {1, 0, 0}, "Panel, cubeMeshSelected 1\n"},
        {"scene.mesh", {3, 0, 0}, "Panel, surface torus\n"},
        {"scene.detail", {16.4f, 0, 0}, "Panel, surfaceDetail 16\n"},
        {"scene.shading", {1, 0, 0}, "Panel, shading vertex\n"},
        {"scene.pause", {1, 0, 0}, "Panel, paused 1\n"},
        {"scene.reset", {}, "Panel, reset\n"},
        {"scene.compare", {1, 0, 0}, "Panel, compare 1\n"},
        {"scene.compareType", {6, 0, 0}, "Panel, compareType 6\n"},
        {"scene.compareShading", {1, 0, 0}, "Panel, compareShading vertex\n"},
        {"scene.colorSpace", {1, 0, 0}, "Panel, colorSpace linear\n"},
        {"scene.compareColorSpace", {1, 0, 0}, "Panel, compareColorSpace linear\n"},
        {"why.show", {4, 0, 0}, "Panel, shownTerm normals\n"},
        {"why.show", {5, 0, 0}, "Panel, shownTerm lights\n"},
        {"lights.guides", {0, 0, 0}, "Panel, lightGuides 0\n"},
        {"lights.ambientOfLightOne", {0, 0, 0}, "Panel, ambientColor 0.991427 0.956779 0.950358\n"},
        {"lights.ambientOfLightOne", {1, 0, 0}, "Panel, ambientColor light 1's\n"},
        {"lights.ambientColour", {0.2f, 0.25f, 1.5f}, "Panel, ambientColor 0.2 0.25 1\n"},
        {"lights.0.kind", {3, 0, 0}, "Panel, light 1 spot\n"},
        {"lights.0.kind", {0, 0, 0}, "Panel, light 1 off\n"},
        {"lights.1.kind", {2, 0, 0}, "Panel, light 2 directional\n"},
        {"lights.7.kind", {1, 0, 0}, "Panel, light 8 point\n"},
        {"lights.1.position", {1.5f, -20.0f, 0.25f}, "Panel, light 2 position 1.5 -10 0.25\n"},
        {"lights.1.colour", {0.5f, 0.25f, 0.0f}, "Panel, light 2 color 0.5 0.25 0\n"},
        {"lights.2.direction", {0.0f, -1.0f, 0.5f}, "Panel, light 3 direction 0 -1 0.5\n"},
        // A direction of all 0 is none: the light's stays.
        {"lights.2.direction", {0.0f, 0.0f, 0.0f}, "Panel, light 3 direction -2.6 1.5 -1\n"},
        {"lights.0.falloff", {1, 0, 0}, "Panel, light 1 falloff range 50\n"},
        {"lights.0.falloff", {2, 0, 0}, "Panel, light 1 falloff own 1 0 0\n"},
        {"lights.0.range", {0, 0, 0}, "Panel, light 1 falloff range 7\n"},
        {"lights.3.falloffL", {0.35f, 0, 0}, "Panel, light 4 falloff own 1 0.35 0\n"},
        {"lights.3.falloffQ", {5.0f, 0, 0}, "Panel, light 4 falloff own 1 0 2\n"},
        {"lights.3.falloffC", {0.0f, 0, 0}, "Panel, light 4 falloff own 0.05 0 0\n"},
        {"lights.4.innerCone", {20.0f, 0, 0}, "Panel, light 5 cone 20 20\n"},
        {"lights.4.outerCone", {10.0f, 0, 0}, "Panel, light 5 cone 10 10\n"},
        {"lights.4.outerCone", {30.0f, 0, 0}, "Panel, light 5 cone 12.5 30\n"},
        // Whole numbers to the nearest, and a check box ticked by anything but 0.
        {"type.renderingType", {3.6f, 0, 0}, "Panel, renderingType 4\n"},
        {"light.shininess", {6.4f, 0, 0}, "Panel, specularShiny_log 6, specularShinyness 64\n"},
        {"scene.pause", {0.5f, 0, 0}, "Panel, paused 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts from a fresh state, so their order does not matter. The lines that also
        // print untouched values, such as the inner cone of 12.5 beside an outer of 30, depend on
        // this.
        AppState app = startApp();
        EXPECT_EQ(apply(app, c.id, c.value), c.line);
    }
}

TEST(PanelItemsTest, ReadOutsAndSectionsChangeNothing) {
    AppState app = startApp();
    // Two sections and two read-outs. Applying a value to a row that takes none must print
    // nothing, not even an empty line.
    for (const char* id : {"type", "type.formula", "now.ambient", "probe.hint"}) {
        EXPECT_EQ(apply(app, id, {1, 1, 1}), "") << id;
    }
    EXPECT_EQ(app.interaction.scene.lighting.renderingType, 1);
}

// Every slider's range is what its decision keeps to: a value past either
// end reads back as that end, and its ends read back as themselves.
TEST(PanelItemsTest, EverySlidersRangeIsTheLimitItsDecisionKeepsTo) {
    // Counted so that the test cannot pass by finding no slider at all; the total is checked after
    // the loop.
    int sliders = 0;
    for (const PanelRow& row : panelRows()) {
        const PanelItem& item = *row.item;
        if (item.kind != PanelItemKind::Slider && item.kind != PanelItemKind::WholeSlider &&
            item.kind != PanelItemKind::ThreeSliders) {
            continue;
        }
        SCOPED_TRACE(row.id);
        ++sliders;
        EXPECT_LT(item.min, item.max);
        EXPECT_GT(item.step, 0.0f);
        // The number of steps from end to end. For the ambient slider, (1 - 0.1) / 0.01 = 90. The
        // division is in floats, so the result is compared with its nearest whole number within a
        // small tolerance.
        const float steps = (item.max - item.min) / item.step;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "the range is whole steps";
        AppState app = startApp();
        std::ostringstream out;
        for (const float end : {item.min, item.max}) {
            // Five below the lower end or five above the upper one.
            const float past = end == item.min ? end - 5.0f : end + 5.0f;
            // The value past the end goes first, then the end itself; both must read back as
            // exactly the end.
            for (const float value : {past, end}) {
                // The same number goes into all three components, so one call serves single
                // sliders and triples alike. For a single slider only x is checked.
                applyPanelRow(row, app, {value, value, value}, out);
                const PanelValue read = readPanelRow(row, app);
                EXPECT_EQ(read.x, end) << value;
                if (item.kind == PanelItemKind::ThreeSliders) {
                    EXPECT_EQ(read.y, end) << value;
                    EXPECT_EQ(read.z, end) << value;
                }
            }
        }
    }
    // The Light section's five, the scene's detail, and each light's place,
    // direction, own falloff terms and cone angles.
    EXPECT_EQ(sliders, 6 + 7 * lightSlotCount);
    // The loop above takes its ends from the rows themselves. These lines tie some of those ends
    // to the named limits, so a limit and its slider cannot move apart unnoticed.
    EXPECT_EQ(rowOf("scene.detail").item->min, static_cast<float>(surfaceDetailMin));
    EXPECT_EQ(rowOf("scene.detail").item->max, static_cast<float>(surfaceDetailMax));
    EXPECT_EQ(rowOf("light.ambient").item->min, intensityMin);
    EXPECT_EQ(rowOf("light.specular").item->max, intensityMax);
    EXPECT_EQ(rowOf("light.shininess").item->max, static_cast<float>(shinyLogMax));
}

// The mesh is numbered once: each option chosen reads back as itself, the
// model only while one is loaded.
TEST(PanelItemsTest, EveryChoicesOptionReadsBackAsChosen) {
    for (const PanelRow& row : panelRows()) {
        const PanelItem& item = *row.item;
        if (item.kind != PanelItemKind::Choice) {
            continue;
        }
        // Goes through the options from min to max, both included, with a fresh state for each.
        for (int option = static_cast<int>(item.min); option <= static_cast<int>(item.max); ++option) {
            SCOPED_TRACE(testing::Message() << row.id << " " << option);
            AppState app = startApp();
            // Any revision other than the starting 0 will do here: it makes the mesh's model
            // option available, which would otherwise not read back as chosen.
            app.model.revision = 1;
            std::ostringstream out;
            applyPanelRow(row, app, {static_cast<float>(option), 0, 0}, out);
            EXPECT_EQ(readPanelRow(row, app).x, option);
            EXPECT_TRUE(panelOptionOffered(row, app, option));
        }
    }
    // A fresh state with its model revision at 0, for the case where the model may not be chosen.
    AppState app = startApp();
    const PanelRow& mesh = rowOf("scene.mesh");
    EXPECT_FALSE(panelOptionOffered(mesh, app, 4));
    EXPECT_TRUE(panelOptionOffered(mesh, app, 3));
    // Asking for the model with none loaded does not fail: the surface falls back to quads or
    // cubes, and the row then reads 0, the quads.
    EXPECT_EQ(apply(app, "scene.mesh", {4, 0, 0}), "Panel, surface quads or cubes\n");
    EXPECT_EQ(readPanelRow(mesh, app).x, 0.0f);
    EXPECT_STREQ(panelRowText(rowOf("now.mesh"), app).text, "quads");
    apply(app, "scene.mesh", {2, 0, 0});
    EXPECT_STREQ(panelRowText(rowOf("now.mesh"), app).text, "sphere");
}

TEST(PanelItemsTest, EachRowShowsItsValueAsItsFormatOrItsNameHasIt) {
    AppState app = startApp();
    struct Case {
        const char* id;
        const char* text;
    };
    // The same quantity can be worded differently by two rows: the ambient slider shows 0.10 with
    // fixed decimals, the Now section's read-out 0.1. The position is shortened to two decimals,
    // so 1.15494 appears as 1.15 and 1.95715 as 1.96.
    const Case atStart[] = {
        {"type.formula", "the vertex colour, no light"},
        {"light.ambient", "0.10"},
        {"light.shininess", "32"},  // the shininess, not its exponent
        {"light.position", "1.15 0.96 1.96"},
        {"now.renderingType", "1 Vertex colours, unlit"},
        {"now.ambient", "0.1"},
        {"now.shininess", "32"},
        {"now.shading", "pixel"},
        {"now.colorSpace", "stored"},
        {"scene.colorSpace", "stored"},
        {"now.outlines", "filled"},
        {"now.fieldOfView", "45°"},
    };
    for (const Case& c : atStart) {
        EXPECT_STREQ(panelRowText(rowOf(c.id), app).text, c.text) << c.id;
    }
    // The slider is set with the exponent, 8, and its text shows the power, 2 to the 8th, which is
    // 256.
    apply(app, "light.shininess", {8, 0, 0});
    EXPECT_STREQ(panelRowText(rowOf("light.shininess"), app).text, "256");
    // Set straight on the state, as no panel row is used for it here. The text is made from the
    // state at each call, so it changes without any row being applied.
    app.interaction.scene.wireframeKeyHeld = true;
    EXPECT_STREQ(panelRowText(rowOf("now.outlines"), app).text, "outlines");
}

TEST(PanelItemsTest, TheRightHalfsRowsShowOnlyInCompareMode) {
    AppState app = startApp();
    // Hidden rows can still be looked up by id: being shown is asked of a row and a state
    // together, and does not decide whether the row is in the list.
    for (const char* id : {"scene.compareType", "scene.compareShading", "scene.compareColorSpace"}) {
        EXPECT_FALSE(panelRowShown(rowOf(id), app)) << id;
    }
    apply(app, "scene.compare", {1, 0, 0});
    for (const char* id : {"scene.compareType", "scene.compareShading", "scene.compareColorSpace"}) {
        EXPECT_TRUE(panelRowShown(rowOf(id), app)) << id;
    }
    EXPECT_EQ(readPanelRow(rowOf("scene.compareType"), app).x, 2.0f);  // the type after the main view's
}

TEST(PanelItemsTest, TheProbesReadOutsShowItsNumbersOnceThereIsAProbe) {
    AppState app = startApp();
    // The hint and the probe's read-outs take turns: the hint shows while there is no probe, the
    // others once there is one.
    EXPECT_TRUE(panelRowShown(rowOf("probe.hint"), app));
    for (const char* id : {"probe.place", "probe.what", "probe.factor.0", "probe.term.0", "probe.sum", "probe.onScreen",
                           "probe.arrow.0"}) {
        EXPECT_FALSE(panelRowShown(rowOf(id), app)) << id;
    }

    app.probe = probeOfObject(4);
    EXPECT_FALSE(panelRowShown(rowOf("probe.hint"), app));
    // The position is written with three decimals; the pixel and the object's number stay whole.
    EXPECT_STREQ(panelRowText(rowOf("probe.place"), app).text,
                 "pixel 400,300: object 3 at (0.500, -1.250, 2.000), type 4, lit per pixel");
    EXPECT_STREQ(panelRowText(rowOf("probe.what"), app).text, "the full colour: the terms added, clamped");
    // Each factor a line of its own, the highlight's power with its gate.
    EXPECT_STREQ(panelRowText(rowOf("probe.factor.0"), app).text, "n.l = 0.5000");
    // Type 4 names the highlight's cosine r.v. The same row reads n.h for type 5, as checked
    // further down, so the label follows the probed type and not the number.
    EXPECT_STREQ(panelRowText(rowOf("probe.factor.1"), app).text, "r.v = 0.2500");
    EXPECT_STREQ(panelRowText(rowOf("probe.factor.2"), app).text, "max(r.v, 0)^s = 0.1250");
    // The terms, labelled as an addition, and their sum before the clamp.
    struct Term {
        const char* id;
        const char* label;
        const char* bytes;
    };
    // clang-format off
    const Term terms[] = {
        {"probe.term.0",   "ambient",    " 26  13   0"},
        {"probe.term.1",   "+ diffuse",  "153  77  38"},
        {"probe.term.2",   "+ specular", "128  38  26"},
        {"probe.sum",      "= sum",      "306 128  64"},
        {"probe.clamped",  "clamped",    "255 128  64"},
        {"probe.onScreen", "on screen",  "255 128  64"},
    };
    // clang-format on
    for (const Term& term : terms) {
        SCOPED_TRACE(term.id);
        EXPECT_TRUE(panelRowShown(rowOf(term.id), app));
        EXPECT_STREQ(panelRowLabel(rowOf(term.id), app).text, term.label);
        // The texts are bytes, each channel times 255 and rounded, padded to three places so that
        // the columns line up. Ambient red is 0.1 * 255 = 25.5, shown as 26. The sum is not held
        // to 255: its red is 1.2 * 255 = 306, and only the clamped row brings it down.
        EXPECT_STREQ(panelRowText(rowOf(term.id), app).text, term.bytes);
    }
    // The text is in bytes, but the value read is the term itself, still past 1.
    EXPECT_EQ(readPanelRow(rowOf("probe.sum"), app).x, 1.2f);
    // This row's value comes from the bytes on screen, so green reads 128/255, about 0.502, and
    // not the 0.5 of the computed colour.
    EXPECT_EQ(readPanelRow(rowOf("probe.onScreen"), app).y, 128 / 255.0f);
    EXPECT_FALSE(panelRowShown(rowOf("probe.perPixel"), app)) << "lit per pixel";

    app.probe = probeOfObject(5);
    EXPECT_STREQ(panelRowText(rowOf("probe.factor.1"), app).text, "n.h = 0.2500");
    EXPECT_STREQ(panelRowText(rowOf("probe.factor.2"), app).text, "max(n.h, 0)^s = 0.1250");
    // Facing away from the light, the power is not what gates the highlight.
    app.probe->terms.normalDotLight = -0.25f;
    // The highlight's number is still 0.125 in the probe. The sign of n.l decides, so the row
    // gives the reason in place of the power.
    EXPECT_STREQ(panelRowText(rowOf("probe.factor.2"), app).text, "n.l < 0: no highlight");
    // Type 3 has no highlight to explain.
    app.probe = probeOfObject(3);
    EXPECT_TRUE(panelRowShown(rowOf("probe.factor.0"), app));
    EXPECT_FALSE(panelRowShown(rowOf("probe.factor.1"), app));

    // Cleared when the window shrank past its pixel: the hint says so.
    AppState lost = startApp();
    // A state of its own, with no probe but with the pixel of the one that was cleared. The probe
    // in app is kept for the checks after this one.
    lost.probeLost = ProbedPixel{790, 590};
    // rfind with a start position of 0 can match only at the very beginning, so this asks whether
    // the hint starts with the sentence and leaves the rest of it open.
    EXPECT_EQ(std::string(panelRowText(rowOf("probe.hint"), lost).text)
                  .rfind("The last probe, at pixel 790,590, was cleared: the window no longer reaches it. ", 0),
              0u);

    // Off an object: the place and the colour on screen alone.
    app.probe->hit.target = ProbeTarget::Background;
    // The probe still holds the terms it was given for an object. The target alone decides that
    // they are not shown.
    EXPECT_STREQ(panelRowText(rowOf("probe.place"), app).text, "pixel 400,300: the background");
    EXPECT_TRUE(panelRowShown(rowOf("probe.onScreen"), app));
    for (const char* id : {"probe.what", "probe.factor.0", "probe.term.0", "probe.clamped", "probe.arrow.0"}) {
        EXPECT_FALSE(panelRowShown(rowOf(id), app)) << id;
    }
}

// A point lit in linear light: the same term rows give the linear values,
// with a line that says so, and the encoded sum follows the clamped one.
TEST(PanelItemsTest, TheProbesTermRowsInLinearLightGiveLinearValuesAndTheEncodedSum) {
    AppState app = startApp();
    app.probe = probeOfObject(4);
    // Both rows belong to linear light only, so a probe without that reading hides them.
    for (const char* id : {"probe.linearLight", "probe.encoded"}) {
        EXPECT_FALSE(panelRowShown(rowOf(id), app)) << id;
    }
    PointLighting lit{};
    lit.space = ColorSpace::Linear;
    lit.ambient = {0.02f, 0.01f, 0.0f};
    lit.diffuse = {0.2f, 0.1f, 0.05f};
    lit.specular = {0.9f, 0.9f, 0.9f};
    // Red 0.02 + 0.2 + 0.9 = 1.12 and green 0.01 + 0.1 + 0.9 = 1.01 go past 1, while blue 0 + 0.05
    // + 0.9 = 0.95 does not. So one point shows both the clamp and the encoding.
    lit.sum = lit.ambient + lit.diffuse + lit.specular;
    lit.color = clampColor(lit.sum);
    lit.shown = shownColor(lit.sum, ColorSpace::Linear);
    // The reading and the colour space in the probe's settings are set together, so the probe
    // agrees with itself about the light it was lit in.
    app.probe->linearLight = lit;
    app.probe->settings.colorSpace = ColorSpace::Linear;
    for (const char* id : {"probe.linearLight", "probe.term.0", "probe.sum", "probe.clamped", "probe.encoded"}) {
        EXPECT_TRUE(panelRowShown(rowOf(id), app)) << id;
    }
    // The rows switch to the linear reading: ambient red is 0.02 here, where the probe's stored
    // terms still have 0.1.
    EXPECT_EQ(readPanelRow(rowOf("probe.term.0"), app).x, 0.02f);
    EXPECT_EQ(readPanelRow(rowOf("probe.term.1"), app).y, 0.1f);
    EXPECT_EQ(readPanelRow(rowOf("probe.term.2"), app).z, 0.9f);
    EXPECT_EQ(readPanelRow(rowOf("probe.sum"), app).x, lit.sum.x);  // past 1, unclamped
    EXPECT_EQ(readPanelRow(rowOf("probe.clamped"), app).x, 1.0f);
    // Blue is the channel to look at, since 1 encodes to 1. 0.95 encodes to about 0.978, which
    // gives the byte 249 in the text, where 0.95 without encoding would give 242.
    EXPECT_EQ(readPanelRow(rowOf("probe.encoded"), app).z, encodeSrgb(0.95f));
    EXPECT_STREQ(panelRowText(rowOf("probe.encoded"), app).text, "255 255 249");
    // The rows come in the order the sum is made.
    const auto at = [](const char* id) { return rowOf(id).item - panelItems().data(); };
    // Compares places in the table of items. The subtraction is valid because each of these rows
    // points at its item inside that one table.
    EXPECT_LT(at("probe.linearLight"), at("probe.term.0"));
    EXPECT_LT(at("probe.clamped"), at("probe.encoded"));
    EXPECT_LT(at("probe.encoded"), at("probe.onScreen"));
}

// The legend is a row repeated for each arrow; each shows where the type draws it.
TEST(PanelItemsTest, TheArrowsLegendIsOneRowRepeatedForEachArrow) {
    AppState app = startApp();
    // The types differ in which arrows they draw, so the same legend is checked against each.
    for (const int type : {1, 4, 5}) {
        app.probe = probeOfObject(type);
        for (std::size_t arrow = 0; arrow < probeArrowCount; ++arrow) {
            SCOPED_TRACE(testing::Message() << "type " << type << " arrow " << arrow);
            const PanelRow& row = rowOf("probe.arrow." + std::to_string(arrow));
            // The expected colour, name and text come from the array of notes, so a change to a
            // note needs no change here.
            const ProbeArrowNote& note = probeArrowNotes[arrow];
            // The row's index is the number in its id, and it picks the arrow.
            EXPECT_EQ(row.index, static_cast<int>(arrow));
            // A row is in the list for each arrow whatever the type; whether it shows is left to
            // the same function that says which arrows a type has.
            EXPECT_EQ(panelRowShown(row, app), showsArrow(type, note.arrow));
            EXPECT_EQ(readPanelRow(row, app).x, note.color.x);
            EXPECT_EQ(std::string(panelRowText(row, app).text), std::string(note.name) + "  " + note.what);
        }
    }
    // An index past the last arrow finds no row, and neither does the id with its placeholder
    // still in it: lookups work on finished ids only.
    EXPECT_EQ(findPanelRow(panelRows(), "probe.arrow.5"), nullptr);
    EXPECT_EQ(findPanelRow(panelRows(), "probe.arrow.{i}"), nullptr);
}

// A block of a repeated row stands for one row an index, each read and
// changed at its own index, as a light's settings are for each light.
TEST(PanelItemsTest, ARepeatedRowIsReadAndChangedAtItsOwnIndex) {
    // A small table in place of the program's own: a section, one row repeated for three axes, and
    // a button. The repeated row uses its index to pick x, y or z of light 1's position, so a
    // wrong index would show as a change to the wrong axis.
    const PanelItem items[] = {
        {.kind = PanelItemKind::Section, .id = "axes", .label = "Axes"},
        {.kind = PanelItemKind::Slider,
         .id = "axis.{i}.position",
         .label = "axis {i}",
         .min = -lightPositionLimit,
         .max = lightPositionLimit,
         .step = 0.5f,
         .repeat = 3,
         .read =
             [](const AppState& app, int axis) {
                 // A single slider carries its number in x, whichever axis it stands for.
                 const Vec3 at = app.interaction.scene.lights[0].position;
                 return PanelValue{axis == 0 ? at.x : axis == 1 ? at.y : at.z, 0.0f, 0.0f};
             },
         .apply =
             [](AppState& app, int axis, PanelValue value, std::ostream& out) {
                 // Starts from the current position and replaces one component, so the other two
                 // keep what earlier changes gave them.
                 Vec3 at = app.interaction.scene.lights[0].position;
                 (axis == 0 ? at.x : axis == 1 ? at.y : at.z) = value.x;
                 // Goes through the same decision as the program's position row, which holds the
                 // value within the limit and prints the line.
                 panelSetLightPosition(app.interaction, at, out);
             }},
        {.kind = PanelItemKind::Button, .id = "after", .label = "after"},
    };
    const std::vector<PanelRow> rows = panelRowsOf(items);
    // One section, three axes and one button. Asserted because the checks below index the rows by
    // position.
    ASSERT_EQ(rows.size(), 5u);
    const char* ids[] = {"axes", "axis.0.position", "axis.1.position", "axis.2.position", "after"};
    const char* labels[] = {"Axes", "axis 0", "axis 1", "axis 2", "after"};
    for (std::size_t at = 0; at < rows.size(); ++at) {
        EXPECT_EQ(rows[at].id, ids[at]);
        EXPECT_EQ(rows[at].label, labels[at]);
        EXPECT_EQ(rows[at].section, 0u);
        // Compares addresses: the lookup returns the very row in the list it was given, not a
        // copy.
        EXPECT_EQ(findPanelRow(rows, ids[at]), &rows[at]);
    }
    // Near misses: an index past the last, no index at all, an id cut short, and the placeholder
    // left as written. A lookup must match the whole id.
    for (const char* notARow : {"axis.3.position", "axis..position", "axis.1", "axis.{i}.position"}) {
        EXPECT_EQ(findPanelRow(rows, notARow), nullptr) << notARow;
    }

    AppState app = startApp();
    std::ostringstream out;
    // Two rows made from the same item, changed one after the other. The second printed line still
    // has the first one's -2.5, and its own 40 stops at 10.
    applyPanelRow(*findPanelRow(rows, "axis.1.position"), app, {-2.5f, 0, 0}, out);
    applyPanelRow(*findPanelRow(rows, "axis.2.position"), app, {40.0f, 0, 0}, out);
    EXPECT_EQ(out.str(), "Panel, lightPos 1.15494 -2.5 1.95715\nPanel, lightPos 1.15494 -2.5 10\n");
    // Row 0 is the section, so the axes are rows 1 to 3. The x axis was never changed and still
    // reads the light's starting value.
    EXPECT_EQ(readPanelRow(rows[1], app).x, lightPosition.x);
    EXPECT_EQ(readPanelRow(rows[2], app).x, -2.5f);
    EXPECT_EQ(readPanelRow(rows[3], app).x, 10.0f);
}

// A block of rows repeats together, index by index, and "{n}" is the index
// plus 1: each light's rows come together, named by its number.
TEST(PanelItemsTest, ABlockOfRowsRepeatsTogetherIndexByIndex) {
    // Gives back the index it is called with, whichever of the two repeated items uses it.
    const auto readOne = [](const AppState&, int index) { return PanelValue{static_cast<float>(index), 0, 0}; };
    // The repeat of 3 and the block of 2 stand on the block's first item only; the item after it
    // is taken along. The block comes out whole for index 0, then 1, then 2, and not as three rows
    // of the first item followed by three of the second.
    const PanelItem items[] = {
        {.kind = PanelItemKind::Section, .id = "things", .label = "Things"},
        {.kind = PanelItemKind::ReadOut,
         .id = "thing.{i}",
         .label = "thing {n}",
         .repeat = 3,
         .block = 2,
         .read = readOne},
        {.kind = PanelItemKind::ReadOut, .id = "thing.{i}.part", .label = "part of {n}", .read = readOne},
        {.kind = PanelItemKind::Button, .id = "after", .label = "after"},
    };
    const std::vector<PanelRow> rows = panelRowsOf(items);
    const char* ids[] = {"things",       "thing.0", "thing.0.part", "thing.1",
                         "thing.1.part", "thing.2", "thing.2.part", "after"};
    const char* labels[] = {"Things", "thing 1", "part of 1", "thing 2", "part of 2", "thing 3", "part of 3", "after"};
    // Rows outside the block have index 0, the same as the first repetition, so an index of 0
    // alone does not mark a row as repeated.
    const int indexes[] = {0, 0, 0, 1, 1, 2, 2, 0};
    // 1 + 3 * 2 + 1 = 8 rows, and the loop below relies on that to stay inside the expected
    // arrays.
    ASSERT_EQ(rows.size(), std::size(ids));
    for (std::size_t at = 0; at < rows.size(); ++at) {
        EXPECT_EQ(rows[at].id, ids[at]);
        EXPECT_EQ(rows[at].label, labels[at]);
        EXPECT_EQ(rows[at].index, indexes[at]);
    }
    // The program's lights: each light's block, light by light.
    const std::vector<PanelRow>& panel = panelRows();
    // A row's place in the list, from the distance between its address and the first row's.
    const auto positionOf = [&panel](std::string_view id) { return findPanelRow(panel, id) - panel.data(); };
    // Stops one short of the last light, because each step also looks at the next one.
    for (int light = 0; light + 1 < lightSlotCount; ++light) {
        const std::string at = "lights." + std::to_string(light);
        const std::string next = "lights." + std::to_string(light + 1);
        // With the kind before the plot and the plot before the next light's kind, two lights'
        // rows cannot be mixed for these ids.
        EXPECT_LT(positionOf(at + ".kind"), positionOf(at + ".plot"));
        EXPECT_LT(positionOf(at + ".plot"), positionOf(next + ".kind"));
    }
    // The placeholder in the id counts from 0 and the one in the label from 1, so index 4 is light
    // 5.
    EXPECT_EQ(rowOf("lights.4.kind").label, "light 5");
}

// A light's rows show as its kind has them: its kind while it is on (or
// it is the first off, to be turned on), its place where it has one, its
// direction where it aims, its falloff's rows by the falloff, its cone as a spot.
TEST(PanelItemsTest, EachLightsRowsShowAsItsKindAndFalloffHaveThem) {
    AppState app = startApp();
    // Holds the state by reference, so each call sees the changes applied since the last one.
    const auto shown = [&app](std::string_view id) { return panelRowShown(rowOf(id), app); };
    EXPECT_TRUE(shown("lights.0.kind"));
    EXPECT_TRUE(shown("lights.1.kind"));  // the first that is off
    // Only the first light that is off offers its kind. Light 2 is that one at the start, so light
    // 3 stays hidden.
    EXPECT_FALSE(shown("lights.2.kind"));
    // Light 1's place and colour are the Light section's.
    EXPECT_FALSE(shown("lights.0.position"));
    EXPECT_FALSE(shown("lights.0.colour"));
    EXPECT_FALSE(shown("lights.0.direction"));
    EXPECT_TRUE(shown("lights.0.falloff"));
    // At the start light 1's falloff is neither by range nor its own, so there is no range to pick
    // and no curve to plot.
    EXPECT_FALSE(shown("lights.0.range"));
    EXPECT_FALSE(shown("lights.0.plot"));

    // Turning light 2 on makes light 3 the first that is off, so its kind appears while light 4's
    // is still hidden.
    apply(app, "lights.1.kind", {3, 0, 0});  // light 2, a spot
    for (const char* id : {"lights.1.position", "lights.1.direction", "lights.1.colour", "lights.1.falloff",
                           "lights.1.innerCone", "lights.1.outerCone", "lights.2.kind"}) {
        EXPECT_TRUE(shown(id)) << id;
    }
    EXPECT_FALSE(shown("lights.3.kind"));
    // Option 1 is a falloff by range and option 2 one with its own terms. They swap the range row
    // for the three term rows.
    apply(app, "lights.1.falloff", {1, 0, 0});
    EXPECT_TRUE(shown("lights.1.range"));
    EXPECT_FALSE(shown("lights.1.falloffC"));
    EXPECT_TRUE(shown("lights.1.plot"));
    apply(app, "lights.1.falloff", {2, 0, 0});
    EXPECT_FALSE(shown("lights.1.range"));
    for (const char* id : {"lights.1.falloffC", "lights.1.falloffL", "lights.1.falloffQ"}) {
        EXPECT_TRUE(shown(id)) << id;
    }
    // A directional light has no place, falloff or cone.
    apply(app, "lights.1.kind", {2, 0, 0});
    // The falloff is still set to its own terms from the step above, and its rows hide all the
    // same: the kind is asked before the falloff.
    for (const char* id :
         {"lights.1.position", "lights.1.falloff", "lights.1.falloffC", "lights.1.innerCone", "lights.1.plot"}) {
        EXPECT_FALSE(shown(id)) << id;
    }
    EXPECT_TRUE(shown("lights.1.direction"));
    // Off, only its kind shows, as the first off.
    apply(app, "lights.1.kind", {0, 0, 0});
    EXPECT_TRUE(shown("lights.1.kind"));
    EXPECT_FALSE(shown("lights.1.colour"));
    // Light 2 is the first that is off once more, so light 3 loses its row again.
    EXPECT_FALSE(shown("lights.2.kind"));
}

// The plot's dot is the probed point: its distance from the light and the
// falloff there, which follow the light as it moves; the plot reaches to
// where the falloff drops to 1/256, or to the farthest object.
TEST(PanelItemsTest, TheFalloffPlotsDotIsTheProbedPointsDistanceAndFalloff) {
    AppState app = startApp();
    apply(app, "lights.0.falloff", {1, 0, 0});
    apply(app, "lights.0.range", {0, 0, 0});  // 7: l 0.7, q 1.8
    const PanelRow& plot = rowOf("lights.0.plot");
    // The plot's ordinary value is the falloff's three terms: constant in x, linear in y,
    // quadratic in z.
    const PanelValue terms = readPanelRow(plot, app);
    EXPECT_EQ(terms.x, 1.0f);
    EXPECT_EQ(terms.y, 0.7f);
    EXPECT_EQ(terms.z, 1.8f);
    // A falloff is never below 0, so a negative y in the point can stand for no dot.
    EXPECT_LT(readPanelRowPoint(plot, app).y, 0.0f) << "no probe, no dot";
    // The point's z is how far the plot reaches, and it is there without a probe too. falloffReach
    // gives an optional, which holds a value here because the light has been given a falloff by
    // range.
    EXPECT_NEAR(readPanelRowPoint(plot, app).z, *falloffReach(app.interaction.scene.lights[0]), 1e-4);
    EXPECT_NE(std::string(panelRowText(plot, app).text).find("probe a point"), std::string::npos);

    app.probe = probeOfObject(4);  // at (0.5, -1.25, 2)
    // Two places straight along one axis from the probed point, so the distances are easy: 3 along
    // y, then 4 along z.
    for (const Vec3 place : {Vec3{0.5f, 1.75f, 2.0f}, Vec3{0.5f, -1.25f, 6.0f}}) {
        // The Light section's position is light 1's, the light this plot belongs to. The probe is
        // left alone, so the dot has to be worked out from the light's present place.
        apply(app, "light.position", place);
        const PanelValue point = readPanelRowPoint(plot, app);
        const Vec3 offset = place - app.probe->hit.position;
        const float d = std::sqrt(dot(offset, offset));
        EXPECT_NEAR(point.x, d, 1e-5);
        // At distance 3 this is 1 / (1 + 2.1 + 16.2), about 0.052; at 4 it is 1 / (1 + 2.8 +
        // 28.8), about 0.031.
        EXPECT_NEAR(point.y, 1.0 / (1.0 + 0.7 * d + 1.8 * d * d), 1e-6);
    }
    // The light is still where the loop's last step left it, at distance 4.
    EXPECT_NE(std::string(panelRowText(plot, app).text).find("d = 4.00: 0.031"), std::string::npos)
        << panelRowText(plot, app).text;
}

// With several lights the probe shows each light that reaches the point:
// its cosines and factors, its two terms; the lights view its legend.
TEST(PanelItemsTest, TheProbeShowsEachLightThatReachesAndTheLightsViewItsLegend) {
    AppState app = startApp();
    app.probe = probeOfObject(4);
    EXPECT_FALSE(panelRowShown(rowOf("probe.light.0"), app)) << "the one light: the lines as they were";
    // Rows for single lights are shown only for a probe marked as having several; with one light
    // the factor rows already say it all.
    app.probe->severalLights = true;
    // A reference into the probe held by app, so the lines below change that probe. It is good
    // only while the probe is not replaced.
    LightTerms& second = app.probe->lights.lights[1];
    second.on = true;
    second.kind = LightKind::Spot;
    second.fades = true;
    second.normalDotLight = 0.25f;
    second.highlightCosine = 0.5f;
    second.falloff = 0.42f;
    second.spot = 0.8f;
    second.reaches = true;
    second.diffuse = {0.5f, 0.25f, 0.0f};
    second.specular = {0.1f, 0.1f, 0.1f};
    // Being on is not enough. A light's rows show only when it reaches the point, so this light's
    // stay hidden.
    app.probe->lights.lights[2].on = true;  // on, but not reaching
    EXPECT_TRUE(panelRowShown(rowOf("probe.light.1"), app));
    EXPECT_FALSE(panelRowShown(rowOf("probe.light.0"), app));
    EXPECT_FALSE(panelRowShown(rowOf("probe.light.2.diffuse"), app));
    // The factors have three decimals here, against four in the rows of their own, and the falloff
    // and the cone's factor join the same line.
    EXPECT_STREQ(panelRowText(rowOf("probe.light.1"), app).text,
                 "light 2: n.l = 0.250, r.v = 0.500, falloff 0.420, spot 0.800");
    EXPECT_STREQ(panelRowText(rowOf("probe.light.1.diffuse"), app).text, "128  64   0");
    EXPECT_EQ(readPanelRow(rowOf("probe.light.1.specular"), app).x, 0.1f);
    // In linear light the light's rows give its linear terms, as the reading's do.
    PointLighting linear = app.probe->lights;
    linear.space = ColorSpace::Linear;
    linear.lights[1].diffuse = {0.2f, 0.05f, 0.0f};
    app.probe->linearLight = linear;
    app.probe->settings.colorSpace = ColorSpace::Linear;
    // 0.2 * 255 = 51 and 0.05 * 255 = 12.75, shown as 13. The stored terms would have given 128
    // and 64.
    EXPECT_STREQ(panelRowText(rowOf("probe.light.1.diffuse"), app).text, " 51  13   0");
    EXPECT_EQ(readPanelRow(rowOf("probe.light.1.diffuse"), app).y, 0.05f);
    // The linear reading began as a copy of the stored one and only the diffuse term was changed,
    // so the cosines and factors read the same.
    EXPECT_STREQ(panelRowText(rowOf("probe.light.1"), app).text,
                 "light 2: n.l = 0.250, r.v = 0.500, falloff 0.420, spot 0.800");
    // Puts the probe back in stored colours, undoing both halves of the change.
    app.probe->linearLight.reset();
    app.probe->settings.colorSpace = ColorSpace::Stored;

    // Runs up to and including the number of lights, since no light at all is a count with a
    // colour of its own.
    for (int count = 0; count <= lightSlotCount; ++count) {
        EXPECT_FALSE(panelRowShown(rowOf("why.lightCount." + std::to_string(count)), app));
    }
    // Option 5 of this choice is the lights view, which brings the legend with it.
    apply(app, "why.show", {5, 0, 0});
    apply(app, "lights.1.kind", {1, 0, 0});
    for (int count = 0; count <= lightSlotCount; ++count) {
        const PanelRow& row = rowOf("why.lightCount." + std::to_string(count));
        // Light 1 was on from the start and light 2 has just been turned on, so the legend goes up
        // to the present count: 0, 1 and 2.
        EXPECT_EQ(panelRowShown(row, app), count <= 2) << count;
        EXPECT_EQ(readPanelRow(row, app).z, lightCountColors[count].z);
    }
    EXPECT_STREQ(panelRowText(rowOf("why.lightCount.1"), app).text, "1 light");
    EXPECT_STREQ(panelRowText(rowOf("why.lightCount.2"), app).text, "2 lights");
}

TEST(PanelItemsTest, ThePageIsHandedEveryRowInOrderAsJson) {
    const std::string json = panelRowsJson(panelRows());
    ASSERT_EQ(json.front(), '[');
    ASSERT_EQ(json.back(), ']');
    // Each search begins just past the last match, so a row that is present but too early in the
    // text is not found.
    std::size_t from = 0;
    for (const PanelRow& row : panelRows()) {
        // The pattern includes the id's closing quote, so an id that is only the beginning of a
        // longer one cannot match it.
        const std::size_t at = json.find("{\"id\":\"" + row.id + "\"", from);
        // Asserted because the line after it adds 1: npos is the largest size, so adding 1 would
        // wrap to 0 and start the search from the beginning again.
        ASSERT_NE(at, std::string::npos) << row.id << " missing or out of order";
        from = at + 1;
    }
    // The limits must appear in short form, 0.1 and 0.01, and not with the extra digits a float
    // has when written out in full.
    EXPECT_NE(json.find("{\"id\":\"light.ambient\",\"kind\":\"slider\",\"label\":\"ka ambient\",\"section\":\"light\","
                        "\"min\":0.1,\"max\":1,\"step\":0.01}"),
              std::string::npos);
    // The model is listed although none may be loaded: the JSON is made from the rows alone, with
    // no state. Whether it is offered is a separate question, asked with the state at hand.
    EXPECT_NE(json.find("\"options\":[{\"value\":0,\"name\":\"quads\"},{\"value\":1,\"name\":\"cubes\"},"
                        "{\"value\":2,\"name\":\"sphere\"},{\"value\":3,\"name\":\"torus\"},"
                        "{\"value\":4,\"name\":\"model\"}]"),
              std::string::npos);

    // A quote, a backslash and a tab, the characters that would break a JSON string if copied as
    // they are. The quote sits in the id, which is written twice since a section names itself as
    // its section.
    const PanelItem quoted[] = {{.kind = PanelItemKind::Section, .id = "a\"b", .label = "back\\slash\tand tab"}};
    EXPECT_EQ(panelRowsJson(panelRowsOf(quoted)),
              "[{\"id\":\"a\\\"b\",\"kind\":\"section\",\"label\":\"back\\\\slash\\u0009and tab\","
              "\"section\":\"a\\\"b\",\"pageOnly\":false}]");
}

}  // namespace
