//  run_setup_test.cpp
//  What the start options change before the first frame, and where F11
//  puts the window.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/input.h"
#include "decisions/options.h"
#include "decisions/run_setup.h"
#include "decisions/window_place.h"

namespace {

// Runs argument lists through the real parser and checks what the resulting options do to the
// interaction state, the panel, the window description and the spin clock; the last test switches
// a window to fullscreen and back. The state is filled first, because applyPanelOptions takes the
// main view's rendering type from it to choose the right half's. Each test builds its own state
// and panel, so none depends on another. windowClock stands in for the real clock: its address
// shows whether it was passed through, and its 42 differs from the times the tests ask for.
double windowClock() {
    return 42.0;
}

// Puts the arguments behind a program name, as main would receive them, and parses them. The argv
// pointers borrow the strings in arguments, which is the function's own copy and so outlives the
// parse. A refused command line fails the test with the refusal text but still returns, since
// gtest's ASSERT macros work only in functions returning void.
StartOptions parsed(std::vector<std::string> arguments) {
    std::vector<const char*> argv{"candlework_basic_lighting"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const CommandLine commandLine = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(commandLine.action, CommandLineAction::Run) << commandLine.refusal;
    return commandLine.options;
}

TEST(RunSetupTest, WithoutOptionsTheStartValuesStay) {
    InteractionState state = makeStartInteractionState();
    applyStartOptions(parsed({}), state);
    // A second fresh state is the reference, because applyStartOptions writes into the one it is
    // given.
    const InteractionState start = makeStartInteractionState();
    EXPECT_EQ(state.scene.lighting.renderingType, start.scene.lighting.renderingType);
    EXPECT_EQ(state.scene.cubeMeshSelected, start.scene.cubeMeshSelected);
    EXPECT_EQ(state.scene.lighting.ambientIntensity, start.scene.lighting.ambientIntensity);
    EXPECT_EQ(state.scene.lighting.diffuseIntensity, start.scene.lighting.diffuseIntensity);
    EXPECT_EQ(state.scene.lighting.specularIntensity, start.scene.lighting.specularIntensity);
    EXPECT_EQ(state.scene.lighting.specularShinyness, start.scene.lighting.specularShinyness);
    EXPECT_EQ(state.specularShiny_log, start.specularShiny_log);

    const WindowDesc desc = windowForOptions(parsed({}));
    EXPECT_EQ(desc.width, programWindow.width);
    EXPECT_EQ(desc.height, programWindow.height);
    // Made a std::string so that the characters are compared, not the addresses of two character
    // arrays.
    EXPECT_EQ(std::string(desc.title), programWindow.title);
    EXPECT_TRUE(desc.visible);
    EXPECT_FALSE(desc.samples);
    // Without --time the very same function must come back, so the addresses are compared and the
    // clock is not called.
    EXPECT_EQ(spinClockFor(parsed({}), windowClock), &windowClock);
}

TEST(RunSetupTest, ThePanelStartsClosedWithoutCompareUnlessAsked) {
    PanelState panel = closedPanel;
    // The 1 is the main view's type. The type after it is 2, which is also what closedPanel holds,
    // so compareType does not change here.
    applyPanelOptions(parsed({}), 1, panel);
    EXPECT_FALSE(panel.open);
    EXPECT_FALSE(panel.compare);
    EXPECT_EQ(panel.compareType, closedPanel.compareType);

    // The same panel is used again, so this also shows that options change a panel already set up
    // once.
    applyPanelOptions(parsed({"--panel", "--compare", "5"}), 1, panel);
    EXPECT_TRUE(panel.open);
    EXPECT_TRUE(panel.compare);
    EXPECT_EQ(panel.compareType, 5);

    // A new panel is needed, because the one above is already open and could not show that
    // --compare alone leaves it closed.
    PanelState comparing = closedPanel;
    applyPanelOptions(parsed({"--compare", "2"}), 1, comparing);
    EXPECT_FALSE(comparing.open);
    EXPECT_TRUE(comparing.compare);
    EXPECT_EQ(comparing.compareType, 2);
}

// Compare mode's right half starts at the type after the main view's,
// unless --compare names one.
TEST(RunSetupTest, TheRightHalfStartsAtTheTypeAfterTheMainViews) {
    struct Case {
        std::vector<std::string> arguments;
        int compareType;
    };
    // Type 4 is followed by 5, and 7 wraps round to 1. The last row names the main view's own
    // type, and the named 4 is kept rather than moved on to 5.
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--type", "4"}, 5},
        {{"--type", "7"}, 1},
        {{"--type", "4", "--compare", "4"}, 4},
    };
    for (const Case& c : cases) {
        // Calling back() on an empty vector is undefined, so the row without arguments gets a
        // label of its own.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.back());
        const StartOptions options = parsed(c.arguments);
        InteractionState state = makeStartInteractionState();
        applyStartOptions(options, state);
        PanelState panel = closedPanel;
        // This has to follow applyStartOptions: before it, renderingType is still the start's, and
        // --type 4 would give 2 instead of 5.
        applyPanelOptions(options, state.scene.lighting.renderingType, panel);
        EXPECT_EQ(panel.compareType, c.compareType);
    }
}

TEST(RunSetupTest, TheGivenStartValuesAreSet) {
    InteractionState state = makeStartInteractionState();
    applyStartOptions(parsed({"--type", "6", "--cubes", "--ambient", "0.4", "--diffuse", "0.7", "--specular", "0.2",
                              "--shininess", "128"}),
                      state);
    EXPECT_EQ(state.scene.lighting.renderingType, 6);
    EXPECT_EQ(state.scene.cubeMeshSelected, 1);
    // The comparison is exact, so the text 0.4 must end up as the same float as the literal 0.4f.
    EXPECT_EQ(state.scene.lighting.ambientIntensity, 0.4f);
    EXPECT_EQ(state.scene.lighting.diffuseIntensity, 0.7f);
    EXPECT_EQ(state.scene.lighting.specularIntensity, 0.2f);
    EXPECT_EQ(state.scene.lighting.specularShinyness, 128.0f);
    // Setting the shininess must also set its exponent: 128 is 2 to the power 7.
    EXPECT_EQ(state.specularShiny_log, 7);
}

TEST(RunSetupTest, TheGivenMeshAndShadingAreSet) {
    struct Case {
        std::vector<std::string> arguments;
        int cubeMeshSelected;
        SurfaceChoice surface;
        Shading shading;
        int detail;
    };
    // Only cubes sets cubeMeshSelected, and it shares QuadsOrCubes with the start, so that flag
    // alone tells the two apart. Sphere, torus and a model file are told apart by surface, with
    // the flag left at 0. Detail stays 64 unless --detail is given.
    const std::vector<Case> cases = {
        {{}, 0, SurfaceChoice::QuadsOrCubes, Shading::Pixel, 64},
        {{"--mesh", "sphere", "--shading", "vertex"}, 0, SurfaceChoice::Sphere, Shading::Vertex, 64},
        {{"--mesh", "torus", "--detail", "8"}, 0, SurfaceChoice::Torus, Shading::Pixel, 8},
        {{"--model", "any.obj", "--shading", "pixel"}, 0, SurfaceChoice::Model, Shading::Pixel, 64},
        {{"--mesh", "cubes", "--shading", "vertex"}, 1, SurfaceChoice::QuadsOrCubes, Shading::Vertex, 64},
    };
    for (const Case& c : cases) {
        // Element 1 is the first option's value, and each row that has arguments has at least two.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[1]);
        InteractionState state = makeStartInteractionState();
        applyStartOptions(parsed(c.arguments), state);
        EXPECT_EQ(state.scene.cubeMeshSelected, c.cubeMeshSelected);
        EXPECT_EQ(state.scene.surface, c.surface);
        EXPECT_EQ(state.scene.shading, c.shading);
        EXPECT_EQ(state.scene.surfaceDetail, c.detail);
    }
}

// --compare-shading alone compares the shadings in one rendering type: the
// start's, or --type's; with --compare, the right half takes that type too.
TEST(RunSetupTest, CompareShadingStartsCompareModeInTheStartsType) {
    struct Case {
        std::vector<std::string> arguments;
        int compareType;
        Shading compareShading;
    };
    // The right half takes --compare's type if there is one, otherwise the left half's, not the
    // one after it: --type 4 gives 4 here. The third row puts --type last to show that the order
    // of the options does not matter. The last row has no --compare-shading and stays at Pixel.
    const std::vector<Case> cases = {
        {{"--compare-shading", "vertex"}, 1, Shading::Vertex},
        {{"--type", "4", "--compare-shading", "vertex"}, 4, Shading::Vertex},
        {{"--compare-shading", "pixel", "--type", "6"}, 6, Shading::Pixel},
        {{"--type", "4", "--compare", "7", "--compare-shading", "vertex"}, 7, Shading::Vertex},
        {{"--compare", "7"}, 7, Shading::Pixel},
    };
    for (const Case& c : cases) {
        std::string shown;
        // All the arguments go into the label, because several rows end in the same word.
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown);
        const StartOptions options = parsed(c.arguments);
        InteractionState state = makeStartInteractionState();
        applyStartOptions(options, state);
        PanelState panel = closedPanel;
        applyPanelOptions(options, state.scene.lighting.renderingType, panel);
        EXPECT_TRUE(panel.compare);
        EXPECT_EQ(panel.compareType, c.compareType);
        EXPECT_EQ(panel.compareShading, c.compareShading);
    }
}

// --color-space sets the main view's colour space, and the right half's
// unless --compare-color-space names another; that one alone compares the
// colour spaces in the left half's type and shading.
TEST(RunSetupTest, ColorSpacesForBothHalves) {
    struct Case {
        std::vector<std::string> arguments;
        ColorSpace colorSpace;
        bool compare;
        int compareType;
        Shading compareShading;
        ColorSpace compareColorSpace;
    };
    constexpr ColorSpace stored = ColorSpace::Stored;
    constexpr ColorSpace linear = ColorSpace::Linear;
    // In the first three rows compare mode is off, yet the right half already has type 2, the one
    // after the start's 1, and the main view's colour space. With --compare-color-space alone the
    // type becomes the left half's 1, so that only the colour space differs. In the --type 6 row
    // the left half's vertex shading carries over as well. An explicit --compare or
    // --compare-shading still wins, as in the rows with 5 and Vertex.
    const std::vector<Case> cases = {
        {{}, stored, false, 2, Shading::Pixel, stored},
        {{"--color-space", "linear"}, linear, false, 2, Shading::Pixel, linear},
        {{"--color-space", "stored"}, stored, false, 2, Shading::Pixel, stored},
        {{"--compare-color-space", "linear"}, stored, true, 1, Shading::Pixel, linear},
        {{"--type", "6", "--shading", "vertex", "--compare-color-space", "linear"},
         stored,
         true,
         6,
         Shading::Vertex,
         linear},
        {{"--color-space", "linear", "--compare-color-space", "stored", "--type", "4"},
         linear,
         true,
         4,
         Shading::Pixel,
         stored},
        {{"--type", "4", "--compare", "5", "--compare-color-space", "linear"}, stored, true, 5, Shading::Pixel, linear},
        {{"--type", "3", "--compare-shading", "vertex", "--compare-color-space", "linear"},
         stored,
         true,
         3,
         Shading::Vertex,
         linear},
        {{"--color-space", "linear", "--compare", "7"}, linear, true, 7, Shading::Pixel, linear},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown);
        const StartOptions options = parsed(c.arguments);
        InteractionState state = makeStartInteractionState();
        applyStartOptions(options, state);
        PanelState panel = closedPanel;
        // The left half's type is passed in, but its shading and colour space can reach the panel
        // only through options.
        applyPanelOptions(options, state.scene.lighting.renderingType, panel);
        EXPECT_EQ(state.scene.colorSpace, c.colorSpace);
        EXPECT_EQ(panel.compare, c.compare);
        EXPECT_EQ(panel.compareType, c.compareType);
        EXPECT_EQ(panel.compareShading, c.compareShading);
        EXPECT_EQ(panel.compareColorSpace, c.compareColorSpace);
    }
}

TEST(RunSetupTest, ScrollingGoesOnFromTheGivenShininess) {
    InteractionState state = makeStartInteractionState();
    Camera cam = makeStartCamera();
    applyStartOptions(parsed({"--shininess", "2"}), state);
    // Held keys are remembered in the state, so both presses must come before the scroll.
    handleKey(state, Key::LeftShift, KeyAction::Press);
    handleKey(state, Key::LeftControl, KeyAction::Press);
    std::ostringstream out;
    // Shininess 2 is exponent 1, and one step up gives exponent 2 and shininess 4. Had the
    // exponent stayed at the start's 5, the step would have jumped to 6 and 64. With both keys
    // held, one scroll changes the shininess and the specular intensity and writes a line for
    // each.
    handleScroll(state, cam, 1.0, out);
    EXPECT_EQ(out.str(),
              "Shift and Ctrl held, specularShiny_log 2, specularShinyness 4\n"
              "Ctrl held, specularIntensity 0.6\n");
}

TEST(RunSetupTest, TheWindowTakesTheGivenSizeAndSamples) {
    const WindowDesc desc = windowForOptions(parsed({"--size", "640x480", "--samples", "4"}));
    EXPECT_EQ(desc.width, 640);
    EXPECT_EQ(desc.height, 480);
    EXPECT_EQ(desc.samples, 4);
    // An explicit 0 is accepted by the parser and arrives as 0.
    EXPECT_EQ(windowForOptions(parsed({"--samples", "0"})).samples, 0);
}

TEST(RunSetupTest, AFixedTimeGivesAClockThatAlwaysReadsIt) {
    const Clock clock = spinClockFor(parsed({"--time", "2.5"}), windowClock);
    // An ASSERT, because the calls below mean nothing if the window's clock came back.
    ASSERT_NE(clock, &windowClock);
    EXPECT_EQ(clock(), 2.5);
    EXPECT_EQ(clock(), 2.5);
    // A time of 0 counts as given; if it were taken for no time, the result would be 42. This also
    // covers the form with an equals sign.
    EXPECT_EQ(spinClockFor(parsed({"--time=0"}), windowClock)(), 0.0);
}

TEST(FullscreenTest, TheWindowComesBackToItsEarlierPlaceAndSize) {
    // The zero place is never handed back, because the first toggle overwrites it with the
    // windowed place.
    FullscreenState state{false, {0, 0, 0, 0}};
    const WindowPlace monitor{0, 0, 1920, 1080};
    const WindowPlace windowed{120, 80, 800, 600};

    // Entering fullscreen stores the second argument in state and returns the monitor's place.
    const WindowPlace full = toggleFullscreenPlace(state, windowed, monitor);
    EXPECT_TRUE(state.fullscreen);
    EXPECT_EQ(full.width, 1920);
    EXPECT_EQ(full.height, 1080);
    EXPECT_EQ(full.x, 0);

    // While fullscreen the window's own place is the monitor's; it is not kept.
    const WindowPlace back = toggleFullscreenPlace(state, monitor, monitor);
    EXPECT_FALSE(state.fullscreen);
    EXPECT_EQ(back.x, 120);
    EXPECT_EQ(back.y, 80);
    EXPECT_EQ(back.width, 800);
    EXPECT_EQ(back.height, 600);

    // A second round remembers the place the window has then.
    toggleFullscreenPlace(state, {5, 6, 300, 200}, monitor);
    // Leaving again returns what the toggle just above stored, x 5 and width 300, not the 120 and
    // 800 of the first round.
    const WindowPlace again = toggleFullscreenPlace(state, monitor, monitor);
    EXPECT_EQ(again.x, 5);
    EXPECT_EQ(again.width, 300);
}

}  // namespace
