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

double fixedClock() {
    return 4.0;
}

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
        .model = {.mesh = {}, .revision = 0},
        .framesSinceEvent = 0,
        .multisampled = false,
    };
}

const PanelRow& rowOf(std::string_view id) {
    const PanelRow* row = findPanelRow(panelRows(), id);
    if (row == nullptr) {
        ADD_FAILURE() << "no row " << id;
        return panelRows().front();
    }
    return *row;
}

// The lines a change prints.
std::string apply(AppState& app, std::string_view id, PanelValue value) {
    std::ostringstream out;
    applyPanelRow(rowOf(id), app, value, out);
    return out.str();
}

bool changes(const PanelItem& item) {
    return item.kind != PanelItemKind::Section && item.kind != PanelItemKind::ReadOut;
}

ProbeResult probeOfObject(int renderingType) {
    LightingTerms terms{};
    terms.normalDotLight = 0.5f;
    terms.highlightCosine = 0.25f;
    terms.highlight = 0.125f;
    terms.ambient = {0.1f, 0.05f, 0.0f};
    terms.sum = {1.2f, 0.5f, 0.25f};
    terms.color = {1.0f, 0.5f, 0.25f};
    return {.pixel = {.x = 400, .y = 300},
            .hit = {.target = ProbeTarget::Object,
                    .object = 3,
                    .position = {0.5f, -1.25f, 2.0f},
                    .normal = {0.0f, 0.0f, 1.0f},
                    .vertexColor = {}},
            .renderingType = renderingType,
            .terms = terms,
            .linearLight = std::nullopt,
            .onScreen = {.red = 255, .green = 128, .blue = 64}};
}

TEST(PanelItemsTest, EveryRowHasAnIdOfItsOwnAndEveryControlItsDecisionAndItsValue) {
    std::set<std::string> ids;
    for (const PanelRow& row : panelRows()) {
        SCOPED_TRACE(row.id);
        const PanelItem& item = *row.item;
        EXPECT_TRUE(ids.insert(row.id).second) << "a second row with the id";
        EXPECT_EQ(row.id.find("{i}"), std::string::npos);
        EXPECT_EQ(changes(item), item.apply != nullptr);
        switch (item.kind) {
            case PanelItemKind::Section:
                EXPECT_FALSE(row.label.empty());
                break;
            case PanelItemKind::Button:
                EXPECT_EQ(item.read, nullptr);
                break;
            case PanelItemKind::ReadOut:
                EXPECT_TRUE(item.read != nullptr || item.text != nullptr);
                break;
            default:
                EXPECT_NE(item.read, nullptr);
        }
        if (item.kind == PanelItemKind::Choice) {
            ASSERT_NE(item.valueName, nullptr);
            for (int option = static_cast<int>(item.min); option <= static_cast<int>(item.max); ++option) {
                EXPECT_GT(std::strlen(item.valueName(option)), 0u) << option;
            }
        }
    }
}

TEST(PanelItemsTest, EachRowBelongsToTheSectionAboveItAndTheDesktopLeavesOutTheNowSection) {
    const std::vector<PanelRow>& rows = panelRows();
    ASSERT_EQ(rows.front().item->kind, PanelItemKind::Section);
    std::size_t section = 0;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        if (rows[at].item->kind == PanelItemKind::Section) {
            section = at;
        }
        EXPECT_EQ(rows[at].section, section) << rows[at].id;
    }
    EXPECT_EQ(rows[rowOf("now.ambient").section].id, "now");
    EXPECT_TRUE(rowOf("now").item->pageOnly);
    EXPECT_EQ(rows[rowOf("light.position").section].id, "light");
    EXPECT_FALSE(rowOf("light").item->pageOnly);
}

// A change from the panel is the decision's, with its line.
TEST(PanelItemsTest, EachControlMakesItsDecisionAndPrintsItsLine) {
    struct Case {
        const char* id;
        PanelValue value;
        const char* line;
    };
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
        {"scene.shading", {1, 0, 0}, "Panel, shading vertex\n"},
        {"scene.pause", {1, 0, 0}, "Panel, paused 1\n"},
        {"scene.reset", {}, "Panel, reset\n"},
        {"scene.compare", {1, 0, 0}, "Panel, compare 1\n"},
        {"scene.compareType", {6, 0, 0}, "Panel, compareType 6\n"},
        {"scene.compareShading", {1, 0, 0}, "Panel, compareShading vertex\n"},
        {"scene.colorSpace", {1, 0, 0}, "Panel, colorSpace linear\n"},
        {"scene.compareColorSpace", {1, 0, 0}, "Panel, compareColorSpace linear\n"},
        {"why.show", {4, 0, 0}, "Panel, shownTerm normals\n"},
        // Whole numbers to the nearest, and a check box ticked by anything but 0.
        {"type.renderingType", {3.6f, 0, 0}, "Panel, renderingType 4\n"},
        {"light.shininess", {6.4f, 0, 0}, "Panel, specularShiny_log 6, specularShinyness 64\n"},
        {"scene.pause", {0.5f, 0, 0}, "Panel, paused 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AppState app = startApp();
        EXPECT_EQ(apply(app, c.id, c.value), c.line);
    }
}

TEST(PanelItemsTest, ReadOutsAndSectionsChangeNothing) {
    AppState app = startApp();
    for (const char* id : {"type", "type.formula", "now.ambient", "probe.hint"}) {
        EXPECT_EQ(apply(app, id, {1, 1, 1}), "") << id;
    }
    EXPECT_EQ(app.interaction.scene.lighting.renderingType, 1);
}

// Every slider's range is what its decision keeps to: a value past either
// end reads back as that end, and its ends read back as themselves.
TEST(PanelItemsTest, EverySlidersRangeIsTheLimitItsDecisionKeepsTo) {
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
        const float steps = (item.max - item.min) / item.step;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "the range is whole steps";
        AppState app = startApp();
        std::ostringstream out;
        for (const float end : {item.min, item.max}) {
            const float past = end == item.min ? end - 5.0f : end + 5.0f;
            for (const float value : {past, end}) {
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
    EXPECT_EQ(sliders, 5);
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
        for (int option = static_cast<int>(item.min); option <= static_cast<int>(item.max); ++option) {
            SCOPED_TRACE(testing::Message() << row.id << " " << option);
            AppState app = startApp();
            app.model.revision = 1;
            std::ostringstream out;
            applyPanelRow(row, app, {static_cast<float>(option), 0, 0}, out);
            EXPECT_EQ(readPanelRow(row, app).x, option);
            EXPECT_TRUE(panelOptionOffered(row, app, option));
        }
    }
    AppState app = startApp();
    const PanelRow& mesh = rowOf("scene.mesh");
    EXPECT_FALSE(panelOptionOffered(mesh, app, 4));
    EXPECT_TRUE(panelOptionOffered(mesh, app, 3));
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
    apply(app, "light.shininess", {8, 0, 0});
    EXPECT_STREQ(panelRowText(rowOf("light.shininess"), app).text, "256");
    app.interaction.scene.wireframeKeyHeld = true;
    EXPECT_STREQ(panelRowText(rowOf("now.outlines"), app).text, "outlines");
}

TEST(PanelItemsTest, TheRightHalfsRowsShowOnlyInCompareMode) {
    AppState app = startApp();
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
    EXPECT_TRUE(panelRowShown(rowOf("probe.hint"), app));
    for (const char* id : {"probe.place", "probe.cosines", "probe.ambient", "probe.onScreen", "probe.arrow.0"}) {
        EXPECT_FALSE(panelRowShown(rowOf(id), app)) << id;
    }

    app.probe = probeOfObject(4);
    EXPECT_FALSE(panelRowShown(rowOf("probe.hint"), app));
    EXPECT_STREQ(panelRowText(rowOf("probe.place"), app).text,
                 "pixel 400,300: object 3 at (0.500, -1.250, 2.000), type 4");
    EXPECT_STREQ(panelRowText(rowOf("probe.cosines"), app).text, "n.l = 0.5000, r.v = 0.2500, max(r.v, 0)^s = 0.1250");
    EXPECT_STREQ(panelRowText(rowOf("probe.ambient"), app).text, " 26  13   0");
    EXPECT_STREQ(panelRowText(rowOf("probe.sum"), app).text, "255 128  64");  // clamped to bytes
    EXPECT_EQ(readPanelRow(rowOf("probe.sum"), app).x, 1.2f);                 // the number itself unclamped
    EXPECT_EQ(readPanelRow(rowOf("probe.onScreen"), app).y, 128 / 255.0f);
    app.probe = probeOfObject(5);
    EXPECT_STREQ(panelRowText(rowOf("probe.cosines"), app).text, "n.l = 0.5000, n.h = 0.2500, max(n.h, 0)^s = 0.1250");

    // Off an object: the place and the colour on screen alone.
    app.probe->hit.target = ProbeTarget::Background;
    EXPECT_STREQ(panelRowText(rowOf("probe.place"), app).text, "pixel 400,300: the background");
    EXPECT_TRUE(panelRowShown(rowOf("probe.onScreen"), app));
    for (const char* id : {"probe.cosines", "probe.ambient", "probe.clamped", "probe.arrow.0"}) {
        EXPECT_FALSE(panelRowShown(rowOf(id), app)) << id;
    }
}

// A point lit in linear light: the same term rows give the linear values,
// with a line that says so, and the encoded sum follows the clamped one.
TEST(PanelItemsTest, TheProbesTermRowsInLinearLightGiveLinearValuesAndTheEncodedSum) {
    AppState app = startApp();
    app.probe = probeOfObject(4);
    for (const char* id : {"probe.linearLight", "probe.encoded"}) {
        EXPECT_FALSE(panelRowShown(rowOf(id), app)) << id;
    }
    PointLighting lit{};
    lit.space = ColorSpace::Linear;
    lit.ambient = {0.02f, 0.01f, 0.0f};
    lit.diffuse = {0.2f, 0.1f, 0.05f};
    lit.specular = {0.9f, 0.9f, 0.9f};
    lit.sum = lit.ambient + lit.diffuse + lit.specular;
    lit.color = clampColor(lit.sum);
    lit.shown = shownColor(lit.sum, ColorSpace::Linear);
    app.probe->linearLight = lit;
    for (const char* id : {"probe.linearLight", "probe.ambient", "probe.sum", "probe.clamped", "probe.encoded"}) {
        EXPECT_TRUE(panelRowShown(rowOf(id), app)) << id;
    }
    EXPECT_EQ(readPanelRow(rowOf("probe.ambient"), app).x, 0.02f);
    EXPECT_EQ(readPanelRow(rowOf("probe.diffuse"), app).y, 0.1f);
    EXPECT_EQ(readPanelRow(rowOf("probe.specular"), app).z, 0.9f);
    EXPECT_EQ(readPanelRow(rowOf("probe.sum"), app).x, lit.sum.x);  // past 1, unclamped
    EXPECT_EQ(readPanelRow(rowOf("probe.clamped"), app).x, 1.0f);
    EXPECT_EQ(readPanelRow(rowOf("probe.encoded"), app).z, encodeSrgb(0.95f));
    EXPECT_STREQ(panelRowText(rowOf("probe.encoded"), app).text, "255 255 249");
    // The rows come in the order the sum is made.
    const auto at = [](const char* id) { return rowOf(id).item - panelItems().data(); };
    EXPECT_LT(at("probe.linearLight"), at("probe.ambient"));
    EXPECT_LT(at("probe.clamped"), at("probe.encoded"));
    EXPECT_LT(at("probe.encoded"), at("probe.onScreen"));
}

// The legend is a row repeated for each arrow; each shows where the type draws it.
TEST(PanelItemsTest, TheArrowsLegendIsOneRowRepeatedForEachArrow) {
    AppState app = startApp();
    for (const int type : {1, 4, 5}) {
        app.probe = probeOfObject(type);
        for (std::size_t arrow = 0; arrow < probeArrowCount; ++arrow) {
            SCOPED_TRACE(testing::Message() << "type " << type << " arrow " << arrow);
            const PanelRow& row = rowOf("probe.arrow." + std::to_string(arrow));
            const ProbeArrowNote& note = probeArrowNotes[arrow];
            EXPECT_EQ(row.index, static_cast<int>(arrow));
            EXPECT_EQ(panelRowShown(row, app), showsArrow(type, note.arrow));
            EXPECT_EQ(readPanelRow(row, app).x, note.color.x);
            EXPECT_EQ(std::string(panelRowText(row, app).text), std::string(note.name) + "  " + note.what);
        }
    }
    EXPECT_EQ(findPanelRow(panelRows(), "probe.arrow.5"), nullptr);
    EXPECT_EQ(findPanelRow(panelRows(), "probe.arrow.{i}"), nullptr);
}

// A block of a repeated row stands for one row an index, each read and
// changed at its own index, as a light's settings are for each light.
TEST(PanelItemsTest, ARepeatedRowIsReadAndChangedAtItsOwnIndex) {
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
                 const Vec3 at = app.interaction.scene.light.position;
                 return PanelValue{axis == 0 ? at.x : axis == 1 ? at.y : at.z, 0.0f, 0.0f};
             },
         .apply =
             [](AppState& app, int axis, PanelValue value, std::ostream& out) {
                 Vec3 at = app.interaction.scene.light.position;
                 (axis == 0 ? at.x : axis == 1 ? at.y : at.z) = value.x;
                 panelSetLightPosition(app.interaction, at, out);
             }},
        {.kind = PanelItemKind::Button, .id = "after", .label = "after"},
    };
    const std::vector<PanelRow> rows = panelRowsOf(items);
    ASSERT_EQ(rows.size(), 5u);
    const char* ids[] = {"axes", "axis.0.position", "axis.1.position", "axis.2.position", "after"};
    const char* labels[] = {"Axes", "axis 0", "axis 1", "axis 2", "after"};
    for (std::size_t at = 0; at < rows.size(); ++at) {
        EXPECT_EQ(rows[at].id, ids[at]);
        EXPECT_EQ(rows[at].label, labels[at]);
        EXPECT_EQ(rows[at].section, 0u);
        EXPECT_EQ(findPanelRow(rows, ids[at]), &rows[at]);
    }
    for (const char* notARow : {"axis.3.position", "axis..position", "axis.1", "axis.{i}.position"}) {
        EXPECT_EQ(findPanelRow(rows, notARow), nullptr) << notARow;
    }

    AppState app = startApp();
    std::ostringstream out;
    applyPanelRow(*findPanelRow(rows, "axis.1.position"), app, {-2.5f, 0, 0}, out);
    applyPanelRow(*findPanelRow(rows, "axis.2.position"), app, {40.0f, 0, 0}, out);
    EXPECT_EQ(out.str(), "Panel, lightPos 1.15494 -2.5 1.95715\nPanel, lightPos 1.15494 -2.5 10\n");
    EXPECT_EQ(readPanelRow(rows[1], app).x, startLight.position.x);
    EXPECT_EQ(readPanelRow(rows[2], app).x, -2.5f);
    EXPECT_EQ(readPanelRow(rows[3], app).x, 10.0f);
}

TEST(PanelItemsTest, ThePageIsHandedEveryRowInOrderAsJson) {
    const std::string json = panelRowsJson(panelRows());
    ASSERT_EQ(json.front(), '[');
    ASSERT_EQ(json.back(), ']');
    std::size_t from = 0;
    for (const PanelRow& row : panelRows()) {
        const std::size_t at = json.find("{\"id\":\"" + row.id + "\"", from);
        ASSERT_NE(at, std::string::npos) << row.id << " missing or out of order";
        from = at + 1;
    }
    EXPECT_NE(json.find("{\"id\":\"light.ambient\",\"kind\":\"slider\",\"label\":\"ka ambient\",\"section\":\"light\","
                        "\"min\":0.1,\"max\":1,\"step\":0.01}"),
              std::string::npos);
    EXPECT_NE(json.find("\"options\":[{\"value\":0,\"name\":\"quads\"},{\"value\":1,\"name\":\"cubes\"},"
                        "{\"value\":2,\"name\":\"sphere\"},{\"value\":3,\"name\":\"torus\"},"
                        "{\"value\":4,\"name\":\"model\"}]"),
              std::string::npos);

    const PanelItem quoted[] = {{.kind = PanelItemKind::Section, .id = "a\"b", .label = "back\\slash\tand tab"}};
    EXPECT_EQ(panelRowsJson(panelRowsOf(quoted)),
              "[{\"id\":\"a\\\"b\",\"kind\":\"section\",\"label\":\"back\\\\slash\\u0009and tab\","
              "\"section\":\"a\\\"b\",\"pageOnly\":false}]");
}

}  // namespace
