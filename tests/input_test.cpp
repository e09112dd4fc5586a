//  input_test.cpp
//  What each key, cursor and scroll event does to the interaction state and
//  the camera, and the exact lines the lighting controls print.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/controls.h"
#include "decisions/input.h"
#include "scene/camera.h"
#include "tests/light_expectations.h"
#include "tests/math_expectations.h"
#include "tests/scratch_directory.h"

namespace {

// Feeds made-up key, cursor, button, scroll, window and file-drop events to the input handlers and
// checks the state, camera and printed text they leave. Most tests build a Fixture, which owns one
// interaction state and one camera at their start values, so no test sees another's changes. Its
// press and release go through handleKey, and its scroll wraps handleScroll between the two and
// splits the captured output into lines. LookingAround adds a cursor that has already reported
// twice, for events after which the next report may only record its place. DroppedModelTest joins
// the fixture to a scratch directory, a model and two captured streams.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    // Empty text gives an empty vector, which the tests compare against to say that nothing was
    // printed.
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

struct Fixture {
    InteractionState state = makeStartInteractionState();
    Camera cam = makeStartCamera();

    // Drops handleKey's result, the ask to close, so the tests that care about it call handleKey
    // themselves.
    void press(Key key) {
        handleKey(state, key, KeyAction::Press);
    }
    void release(Key key) {
        handleKey(state, key, KeyAction::Release);
    }

    // Scrolls with the given modifier keys held and returns the printed lines.
    std::vector<std::string> scroll(std::vector<Key> modifiers, double yoffset) {
        for (Key key : modifiers) {
            press(key);
        }
        // A new stream for each call, so the lines returned are those of this scroll alone.
        std::ostringstream out;
        handleScroll(state, cam, yoffset, out);
        // Letting go again keeps one call's modifiers out of the next: a test can scroll with
        // Shift and then with Alt on the same fixture. A modifier the test pressed beforehand is
        // let go too if it is in the list.
        for (Key key : modifiers) {
            release(key);
        }
        return lines(out.str());
    }
};

constexpr Key shift = Key::LeftShift;
constexpr Key ctrl = Key::LeftControl;
constexpr Key alt = Key::LeftAlt;

TEST(InteractionStateTest, TheFirstStepOfEachControlShowsItsStartValue) {
    // What the first key press or notch after start gives follows from the
    // start value alone: type 1, the quads, ambient 0.1, diffuse 1,
    // specular 0.5, shininess 32 (exponent 5).
    struct Case {
        const char* what;
        std::vector<Key> held;
        double notches;
        std::vector<std::string> printed;
    };
    // Diffuse is scrolled down because it starts at its upper limit, where a notch up would print
    // 1 again and show no step. Shift with Ctrl tunes two values at once, so its one notch down
    // prints two lines: the exponent goes from 5 to 4, giving 2^4 = 16, and specular goes from 0.5
    // to 0.4.
    const Case cases[] = {
        {"ambient", {shift}, 1.0, {"Shift held, ambientIntensity 0.2"}},
        {"diffuse", {alt}, -1.0, {"Alt held, diffuseIntensity 0.9"}},
        {"specular", {ctrl}, 1.0, {"Ctrl held, specularIntensity 0.6"}},
        {"shininess",
         {shift, ctrl},
         -1.0,
         {"Shift and Ctrl held, specularShiny_log 4, specularShinyness 16", "Ctrl held, specularIntensity 0.4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, as the step has to start from the start value and not from
        // what the case before left.
        Fixture f;
        EXPECT_EQ(f.scroll(c.held, c.notches), c.printed);
    }
    Fixture f;
    f.press(Key::R);
    EXPECT_EQ(f.state.scene.lighting.renderingType, 2);
    f.press(Key::S);
    EXPECT_EQ(f.state.scene.cubeMeshSelected, 1);
    // Nothing is held, the cursor is captured and its first report only
    // records where it is.
    const InteractionState s = makeStartInteractionState();
    EXPECT_FALSE(s.shiftHeld || s.ctrlHeld || s.altHeld || s.scene.wireframeKeyHeld);
    EXPECT_FALSE(s.fullscreenToggleAsked || s.screenshotAsked || s.windowIconified);
    EXPECT_TRUE(s.cursorCaptured);
    EXPECT_TRUE(s.firstMouse);
    expectLightsEq(s.scene.lights, lightsAtStart());
    EXPECT_FALSE(s.scene.ambientColor);
    EXPECT_TRUE(s.scene.lightGuidesShown);
}

// Each bound key, pressed, repeated and released: what it changes after
// each, read by `seen`. A key that acts on press only keeps its change
// through the repeat and the release.
TEST(KeyTest, EachKeyActsOnPressOrReleaseAndNeverOnRepeat) {
    struct Case {
        Key key;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. Flags are read as 0 or 1, so one table can hold them beside the rendering type
        // and the mesh number.
        int (*seen)(const InteractionState&);
        int afterPress;
        int afterRelease;  // after a repeat and then the release
    };
    const auto type = [](const InteractionState& s) { return s.scene.lighting.renderingType; };
    const auto mesh = [](const InteractionState& s) { return s.scene.cubeMeshSelected; };
    const auto outlines = [](const InteractionState& s) { return int{s.scene.wireframeKeyHeld}; };
    const auto shiftFlag = [](const InteractionState& s) { return int{s.shiftHeld}; };
    const auto ctrlFlag = [](const InteractionState& s) { return int{s.ctrlHeld}; };
    const auto altFlag = [](const InteractionState& s) { return int{s.altHeld}; };
    const auto fullscreen = [](const InteractionState& s) { return int{s.fullscreenToggleAsked}; };
    const auto screenshot = [](const InteractionState& s) { return int{s.screenshotAsked}; };
    const auto captured = [](const InteractionState& s) { return int{s.cursorCaptured}; };
    const Case cases[] = {
        {Key::R, type, 2, 2},
        {Key::S, mesh, 1, 1},
        {Key::P, outlines, 1, 0},
        {Key::LeftShift, shiftFlag, 1, 0},
        {Key::RightShift, shiftFlag, 1, 0},
        {Key::LeftControl, ctrlFlag, 1, 0},
        {Key::RightControl, ctrlFlag, 1, 0},
        {Key::LeftAlt, altFlag, 1, 0},
        {Key::RightAlt, altFlag, 1, 0},
        // The release does not take back an ask the window has not carried out.
        {Key::F11, fullscreen, 1, 1},
        {Key::F12, screenshot, 1, 1},
        {Key::Tab, captured, 0, 0},
    };
    for (const Case& c : cases) {
        // The label is read through the result of controlForKey, so a key added to the cases must
        // be one that it finds.
        SCOPED_TRACE(controlForKey(c.key)->input);
        InteractionState s = makeStartInteractionState();
        // The repeat comes before any press, so a handler that took it for a press would already
        // differ from a fresh start state here.
        EXPECT_FALSE(handleKey(s, c.key, KeyAction::Repeat));
        EXPECT_EQ(c.seen(s), c.seen(makeStartInteractionState())) << "a repeat alone acts";
        EXPECT_FALSE(handleKey(s, c.key, KeyAction::Press));
        EXPECT_EQ(c.seen(s), c.afterPress);
        // This repeat follows a press, as a held key sends it. If it stepped, R would go on from 2
        // to 3 and the check after the release would find it.
        EXPECT_FALSE(handleKey(s, c.key, KeyAction::Repeat));
        EXPECT_FALSE(handleKey(s, c.key, KeyAction::Release));
        EXPECT_EQ(c.seen(s), c.afterRelease);
    }
}

TEST(KeyTest, RAndSStepRoundOnEveryPress) {
    Fixture f;
    std::vector<int> types;
    std::vector<int> meshes;
    // Eight presses are one more than the seven rendering types, so the list shows the step from 7
    // back to 1 and the step after it. R and S take turns, which also shows that neither moves the
    // other's value.
    for (int i = 0; i < 8; ++i) {
        f.press(Key::R);
        f.release(Key::R);
        f.press(Key::S);
        f.release(Key::S);
        types.push_back(f.state.scene.lighting.renderingType);
        meshes.push_back(f.state.scene.cubeMeshSelected);
    }
    EXPECT_EQ(types, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(meshes, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
}

// From the sphere, the torus or the model, S goes to the quads, and from
// there on switches as before; its release and repeats do nothing.
TEST(KeyTest, SGoesFromAnyOtherMeshToTheQuads) {
    for (const SurfaceChoice surface : {SurfaceChoice::Sphere, SurfaceChoice::Torus, SurfaceChoice::Model}) {
        for (const int cubes : {0, 1}) {
            SCOPED_TRACE(std::string(surfaceName(surface)) + (cubes == 1 ? " after the cubes" : " after the quads"));
            Fixture f;
            // Both starts are needed. A press that merely flipped the number would pass from 1 but
            // give 1 from 0, and a press that left it alone would pass from 0 but keep 1.
            f.state.scene.cubeMeshSelected = cubes;
            f.state.scene.surface = surface;
            // Sent before the first press, while the surface is still the one set above, so that a
            // repeat or release that acted would switch it away.
            handleKey(f.state, Key::S, KeyAction::Repeat);
            f.release(Key::S);
            EXPECT_EQ(f.state.scene.surface, surface);
            f.press(Key::S);
            EXPECT_EQ(f.state.scene.surface, SurfaceChoice::QuadsOrCubes);
            EXPECT_EQ(f.state.scene.cubeMeshSelected, 0);
            f.release(Key::S);
            // Now that the quads are showing, S is the plain switch again and goes from 0 to 1.
            f.press(Key::S);
            EXPECT_EQ(f.state.scene.cubeMeshSelected, 1);
        }
    }
}

TEST(KeyTest, EscapeAsksToCloseOnPressOnly) {
    InteractionState s = makeStartInteractionState();
    // The ask to close is handleKey's return value, which press in the fixture would throw away.
    EXPECT_TRUE(handleKey(s, Key::Escape, KeyAction::Press));
    EXPECT_FALSE(handleKey(s, Key::Escape, KeyAction::Repeat));
    EXPECT_FALSE(handleKey(s, Key::Escape, KeyAction::Release));
}

TEST(KeyTest, ThePairOfAModifierSharesOneFlag) {
    // With Left Shift still down, Right Shift's release clears the flag, and
    // a scroll then zooms instead of tuning the ambient light.
    Fixture f;
    f.press(Key::LeftShift);
    f.press(Key::RightShift);
    f.release(Key::RightShift);
    EXPECT_FALSE(f.state.shiftHeld);
    // The empty list presses and releases nothing, so the scroll sees the flags just as the three
    // key events left them. No line printed means that it was taken for a zoom, from 45 to 44.
    EXPECT_EQ(f.scroll({}, 1.0), std::vector<std::string>{});
    EXPECT_EQ(f.cam.zoom, 44.0f);
    EXPECT_EQ(f.state.scene.lighting.ambientIntensity, 0.1f);
}

TEST(KeyTest, KeysOfNoControlAndThePanelsKeysChangeNothingHere) {
    const InteractionState start = makeStartInteractionState();
    InteractionState s = start;
    for (Key key : {Key::Unknown, Key::Up, Key::Space, Key::H}) {
        for (KeyAction action : {KeyAction::Press, KeyAction::Repeat, KeyAction::Release}) {
            EXPECT_FALSE(handleKey(s, key, action));
        }
    }
    // Comparing the bytes of the whole state covers its fields without naming them, so a field
    // added later is checked too.
    EXPECT_EQ(std::memcmp(&s, &start, sizeof start), 0);
}

TEST(ScrollTest, EachModifierSetTunesItsParametersInOrder) {
    struct Case {
        std::vector<Key> modifiers;
        std::vector<std::string> expected;
    };
    const std::string shiny = "Shift and Ctrl held, specularShiny_log 6, specularShinyness 64";
    const std::string ambient = "Shift held, ambientIntensity 0.2";
    const std::string diffuse = "Alt held, diffuseIntensity 1";
    const std::string specular = "Ctrl held, specularIntensity 0.6";
    // Shift tunes the ambient light unless Ctrl is down as well; then shininess takes its place
    // and the ambient line is gone, while Ctrl still tunes specular. The lines come in a fixed
    // order, with diffuse before specular. One notch up takes the exponent from 5 to 6, so 64, and
    // leaves diffuse at its limit of 1. The last case holds the right-hand keys and must match the
    // one before it.
    const Case cases[] = {
        {{shift}, {ambient}},
        {{ctrl}, {specular}},
        {{alt}, {diffuse}},
        {{shift, ctrl}, {shiny, specular}},
        {{shift, alt}, {ambient, diffuse}},
        {{ctrl, alt}, {diffuse, specular}},
        {{shift, ctrl, alt}, {shiny, diffuse, specular}},
        {{Key::RightShift, Key::RightControl, Key::RightAlt}, {shiny, diffuse, specular}},
    };
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_EQ(f.scroll(c.modifiers, 1.0), c.expected);
        // 45 is the start zoom, so a scroll that both tuned and zoomed would leave 44 here.
        EXPECT_EQ(f.cam.zoom, 45.0f) << "a lighting scroll does not zoom";
    }
}

TEST(ScrollTest, IntensitiesStepByATenthWithinTheirLimits) {
    Fixture f;
    std::vector<std::string> printed;
    // From 0.1, nine notches reach 1 and the last two push against the upper limit. Only the last
    // printed line is kept.
    for (int i = 0; i < 11; ++i) {
        printed = f.scroll({shift}, 1.0);
    }
    EXPECT_EQ(printed, std::vector<std::string>{"Shift held, ambientIntensity 1"});
    EXPECT_EQ(f.state.scene.lighting.ambientIntensity, 1.0f);

    std::vector<std::string> down;
    // Nine notches come back down to 0.1 and the tenth stays there, which is why the list below
    // ends with the same line twice.
    for (int i = 0; i < 10; ++i) {
        // If nothing was printed, at throws and the test fails there, where plain indexing would
        // read past the end of an empty vector.
        down.push_back(f.scroll({shift}, -1.0).at(0));
    }
    EXPECT_EQ(down, (std::vector<std::string>{"Shift held, ambientIntensity 0.9", "Shift held, ambientIntensity 0.8",
                                              "Shift held, ambientIntensity 0.7", "Shift held, ambientIntensity 0.6",
                                              "Shift held, ambientIntensity 0.5", "Shift held, ambientIntensity 0.4",
                                              "Shift held, ambientIntensity 0.3", "Shift held, ambientIntensity 0.2",
                                              "Shift held, ambientIntensity 0.1", "Shift held, ambientIntensity 0.1"}));
    EXPECT_EQ(f.state.scene.lighting.ambientIntensity, 0.1f);

    // Diffuse starts at its upper limit, specular in the middle.
    EXPECT_EQ(f.scroll({alt}, 3.0), std::vector<std::string>{"Alt held, diffuseIntensity 1"});
    // Unlimited, this would be 1 - 2.5 = -1.5. The result is the lower limit of 0.1 and not 0, so
    // a light's share cannot be scrolled away altogether.
    EXPECT_EQ(f.scroll({alt}, -25.0), std::vector<std::string>{"Alt held, diffuseIntensity 0.1"});
    // Half a notch moves an intensity by half a step, 0.5 + 0.05, while the shininess exponent
    // moves only by whole numbers.
    EXPECT_EQ(f.scroll({ctrl}, 0.5), std::vector<std::string>{"Ctrl held, specularIntensity 0.55"});
}

TEST(ScrollTest, TheStepIsTheFloatTenthWidened) {
    // The step is yoffset times the float nearest 0.1, taken in double and
    // added to the widened value; only the sum is rounded to float. From
    // 0.7, three tenths of a notch give 0.72999996 (0x3f3ae147): the float
    // below 0.73, where float arithmetic, or the float nearest 0.73, would
    // give 0x3f3ae148.
    Fixture f;
    f.state.scene.lighting.specularIntensity = 0.7f;
    EXPECT_EQ(f.scroll({ctrl}, 0.3), std::vector<std::string>{"Ctrl held, specularIntensity 0.73"});
    // The printed 0.73 reads the same for neighbouring floats, so the bits have to be compared to
    // tell them apart.
    EXPECT_EQ(bitsOf(f.state.scene.lighting.specularIntensity), 0x3f3ae147u);
    // 0.4 and three notches: exactly the float nearest 0.7, not the one above it.
    f.state.scene.lighting.ambientIntensity = 0.4f;
    f.scroll({shift}, 3.0);
    // In double the sum is about 0.70000001. It lies between the floats 0.69999999 and 0.70000005
    // and is nearer the lower one, whose bits are these.
    EXPECT_EQ(bitsOf(f.state.scene.lighting.ambientIntensity), 0x3f333333u);
}

TEST(ScrollTest, ShininessExponentTruncatesAndStaysWithinOneToEight) {
    struct Case {
        int startLog;
        double yoffset;
        int expectedLog;
        const char* expectedLine;
    };
    // Cutting off the fraction treats the two directions differently: 5 + 0.5 = 5.5 falls back to
    // 5, while 5 - 0.5 = 4.5 falls to 4, so half a notch down is a whole step. From 1, half a
    // notch down gives 0.5, which ends at the lower limit of 1. The sum for -1e300 is far outside
    // what an int can hold, so the limits have to act before the conversion. An offset of 0
    // changes nothing and still prints.
    const Case cases[] = {
        {5, 1.0, 6, "Shift and Ctrl held, specularShiny_log 6, specularShinyness 64"},
        {5, -1.0, 4, "Shift and Ctrl held, specularShiny_log 4, specularShinyness 16"},
        {8, 1.0, 8, "Shift and Ctrl held, specularShiny_log 8, specularShinyness 256"},
        {1, -1.0, 1, "Shift and Ctrl held, specularShiny_log 1, specularShinyness 2"},
        {5, 0.5, 5, "Shift and Ctrl held, specularShiny_log 5, specularShinyness 32"},
        {5, -0.5, 4, "Shift and Ctrl held, specularShiny_log 4, specularShinyness 16"},
        {1, -0.5, 1, "Shift and Ctrl held, specularShiny_log 1, specularShinyness 2"},
        {5, 100.0, 8, "Shift and Ctrl held, specularShiny_log 8, specularShinyness 256"},
        {5, -1e300, 1, "Shift and Ctrl held, specularShiny_log 1, specularShinyness 2"},
        {5, 0.0, 5, "Shift and Ctrl held, specularShiny_log 5, specularShinyness 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yoffset);
        Fixture f;
        // Only the exponent is set, and the shininess in the lighting keeps its start value of 32.
        // The case that starts and stays at 8 therefore passes only if the scroll works out 256
        // from the exponent even when the exponent does not move.
        f.state.specularShiny_log = c.startLog;
        const std::vector<std::string> printed = f.scroll({shift, ctrl}, c.yoffset);
        // Ctrl is held too, so a specular line follows the shininess line. The test stops here on
        // any other count, before it reads the first entry.
        ASSERT_EQ(printed.size(), 2u);
        EXPECT_EQ(printed[0], c.expectedLine);
        EXPECT_EQ(f.state.specularShiny_log, c.expectedLog);
        // The shininess is two to the power of the exponent: an exponent of 6 gives 1 << 6 = 64.
        EXPECT_EQ(f.state.scene.lighting.specularShinyness, static_cast<float>(1 << c.expectedLog));
    }
}

TEST(ScrollTest, WithoutModifiersItZoomsSilently) {
    // zoom - yoffset, kept within 1 to 120 degrees.
    struct Case {
        float zoom;
        double yoffset;
        float expected;
    };
    // Each number is a multiple of a half, which a float holds exactly, so the results can be
    // compared for equality. 1.5 - 1 = 0.5 is raised to 1, and 45 + 500 = 545 is brought down to
    // 120.
    const Case cases[] = {
        {45.0f, 0.5, 44.5f},     {45.0f, 1.0, 44.0f},     {45.0f, -1.0, 46.0f},   {1.0f, 1.0, 1.0f},
        {1.5f, 1.0, 1.0f},       {45.0f, 100.0, 1.0f},    {120.0f, -1.0, 120.0f}, {119.5f, -1.0, 120.0f},
        {45.0f, -500.0, 120.0f}, {2.0f, 1.0, 1.0f},       {119.0f, -1.0, 120.0f}, {60.0f, 0.0, 60.0f},
        {119.0f, -0.5, 119.5f},  {100.0f, -20.0, 120.0f}, {2.0f, 0.5, 1.5f},      {1.5f, 0.5, 1.0f},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.cam.zoom = c.zoom;
        EXPECT_EQ(f.scroll({}, c.yoffset), std::vector<std::string>{});
        EXPECT_EQ(f.cam.zoom, c.expected) << "zoom " << c.zoom << " offset " << c.yoffset;
    }
}

TEST(ScrollTest, AHorizontalScrollWithAModifierPrintsTheUnchangedValue) {
    Fixture f;
    // A sideways scroll arrives with a yoffset of 0, so the step is zero, but the line for the
    // held modifier is printed all the same.
    EXPECT_EQ(f.scroll({shift}, 0.0), std::vector<std::string>{"Shift held, ambientIntensity 0.1"});
}

TEST(CursorTest, TheFirstEventTurnsNothingButRecomputesTheBasis) {
    Fixture f;
    const Camera start = f.cam;
    f.cam.front = {0.0f, 1.0f, 0.0f};  // stale; recomputing must restore it
    // The place is far from the origin and outside a window's usual area, so a turn taken from it
    // would show in yaw and pitch. Both numbers fit a float exactly, which lets the stored place
    // be compared for equality.
    handleCursorPos(f.state, f.cam, 1234.5, -77.25);
    EXPECT_FALSE(f.state.firstMouse);
    EXPECT_EQ(f.cam.yaw, start.yaw);
    EXPECT_EQ(f.cam.pitch, start.pitch);
    EXPECT_EQ(f.cam.front.x, start.front.x);
    EXPECT_EQ(f.cam.front.z, start.front.z);
    EXPECT_EQ(f.state.lastX, 1234.5f);
    EXPECT_EQ(f.state.lastY, -77.25f);
}

TEST(CursorTest, LaterEventsTurnByTheTravelWithYReversed) {
    Fixture f;
    // Uses up the first report, which only records 400, 300 as the place the next travel is
    // measured from.
    handleCursorPos(f.state, f.cam, 400.0, 300.0);
    const Camera before = f.cam;
    // Cursor y grows downward, so going from 300 to 295 is a move up and has to raise the pitch.
    handleCursorPos(f.state, f.cam, 410.0, 295.0);  // right 10, up 5
    EXPECT_EQ(f.cam.yaw, before.yaw + 10.0f * before.mouseSensitivity);
    EXPECT_EQ(f.cam.pitch, before.pitch + 5.0f * before.mouseSensitivity);
    EXPECT_EQ(f.state.lastX, 410.0f);
    EXPECT_EQ(f.state.lastY, 295.0f);
}

TEST(MovementTest, HeldArrowKeysMoveAlongTheStartBasisByTheFramesDistance) {
    // One frame of 0.02 s at 2.5 units a second: 0.05 units along each held
    // key's direction, one after the other, never normalised. The start
    // camera looks along front = (-0.000389087, 0, -1), with right =
    // (1, 0, -0.000389087) (yaw 4.712, just under 3 pi / 2).
    constexpr float across = 0.05f * 0.000389087f;
    struct Case {
        const char* held;
        bool up, down, left, right;
        Vec3 moved;
    };
    // Left and Right carry the small tilt of the start basis in z, Up and Down carry it in x. For
    // Up and Right the two moves are simply added: x is 0.05 - across and z is -0.05 - across.
    // Opposite keys cancel, so all four together go nowhere.
    const Case cases[] = {
        {"none", false, false, false, false, {0.0f, 0.0f, 0.0f}},
        {"Up", true, false, false, false, {-across, 0.0f, -0.05f}},
        {"Down", false, true, false, false, {across, 0.0f, 0.05f}},
        {"Left", false, false, true, false, {-0.05f, 0.0f, across}},
        {"Right", false, false, false, true, {0.05f, 0.0f, -across}},
        {"Up and Right: diagonal, 1.414 times as far",
         true,
         false,
         false,
         true,
         {0.05f - across, 0.0f, -0.05f - across}},
        {"Up and Down", true, true, false, false, {0.0f, 0.0f, 0.0f}},
        {"Left and Right", false, false, true, true, {0.0f, 0.0f, 0.0f}},
        {"all four", true, true, true, true, {0.0f, 0.0f, 0.0f}},
    };
    const Camera start = makeStartCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // Each case moves its own copy of the start camera, so the distances do not add up from
        // case to case.
        Camera cam = start;
        moveForHeldKeys(cam, {.up = c.up, .down = c.down, .left = c.left, .right = c.right}, 0.02f);
        // Adding to the position and subtracting again costs some rounding, hence a tolerance. The
        // tilt, about 0.0000195, is some nineteen times as large, so leaving it out would still
        // fail.
        expectVecNear(cam.position - start.position, c.moved, 1e-6);
        // Moving turns nothing.
        expectVecEq(cam.front, start.front);
        expectVecEq(cam.right, start.right);
    }
}

// Cursor events that follow a window event, as a fixture that has already
// looked around a little: the next event only records its place.
struct LookingAround : Fixture {
    // The first report records a place and clears firstMouse, and the second turns the camera by
    // 20 across and 10 up. A test that later finds firstMouse set, or a jump ignored, knows that
    // its own event did it.
    LookingAround() {
        handleCursorPos(state, cam, 400.0, 300.0);
        handleCursorPos(state, cam, 420.0, 290.0);
    }
    // Sends a cursor event far from the last place; true when it turned the camera.
    bool turnsOnAJump() {
        // A jump measured from the constructor's last place would be 8980 across, so a turn cannot
        // be missed. Afterwards 9400, -3000 is the place that further travel counts from, if the
        // event was recorded.
        const Camera before = cam;
        handleCursorPos(state, cam, 9400.0, -3000.0);
        return cam.yaw != before.yaw || cam.pitch != before.pitch;
    }
};

TEST(WindowEventTest, EachEventThatMovesTheCursorMakesTheNextEventOnlyRecordItsPlace) {
    struct Case {
        const char* what;
        void (*event)(InteractionState&);
    };
    const Case cases[] = {
        {"focus gained", [](InteractionState& s) { handleWindowFocus(s, true); }},
        {"restored after minimising",
         [](InteractionState& s) {
             // Minimising alone keeps the place; it is the restoring call after it that makes the
             // next report record only.
             handleWindowIconify(s, true);
             handleWindowIconify(s, false);
         }},
        {"framebuffer size changed", [](InteractionState& s) { forgetCursorPlace(s); }},
        {"cursor captured again by Tab",
         [](InteractionState& s) {
             // The first press frees the cursor and the second captures it again, which is the
             // change under test.
             handleKey(s, Key::Tab, KeyAction::Press);
             handleKey(s, Key::Tab, KeyAction::Press);
         }},
        {"cursor captured again by a double click",
         [](InteractionState& s) {
             handleKey(s, Key::Tab, KeyAction::Press);
             handleMouseButton(s, MouseButton::Left, KeyAction::Press, {300, 200}, 10.0);
             // 0.2 after the first press and one pixel beside it, which still counts as the second
             // half of a double click.
             handleMouseButton(s, MouseButton::Left, KeyAction::Press, {301, 200}, 10.2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookingAround f;
        c.event(f.state);
        // Has to hold before the jump is tried: a free cursor turns nothing either, so the next
        // check would pass for the wrong reason.
        EXPECT_TRUE(f.state.cursorCaptured);
        EXPECT_FALSE(f.turnsOnAJump());
        EXPECT_EQ(f.state.lastX, 9400.0f);
        // From there on, travel turns the camera as before.
        const Camera before = f.cam;
        // Ten to the right of the recorded jump. The yaw grows by ten units of travel only if the
        // jump's place was really kept.
        handleCursorPos(f.state, f.cam, 9410.0, -3000.0);
        EXPECT_EQ(f.cam.yaw, before.yaw + 10.0f * before.mouseSensitivity);
    }
}

TEST(WindowEventTest, LosingTheFocusOrMinimisingAloneKeepsThePlace) {
    LookingAround f;
    handleWindowFocus(f.state, false);
    handleWindowIconify(f.state, true);
    // Still false after both events, so the next report would count as travel from the old place.
    // Gaining the focus or being restored is what sets it.
    EXPECT_FALSE(f.state.firstMouse);
    EXPECT_TRUE(f.state.windowIconified);
    handleWindowIconify(f.state, false);
    EXPECT_FALSE(f.state.windowIconified);
}

TEST(CursorCaptureTest, TabReleasesAndCapturesOnPressOnly) {
    Fixture f;
    f.press(Key::Tab);
    EXPECT_FALSE(f.state.cursorCaptured);
    // A repeat that acted would capture the cursor again, and the check after the release would
    // see it.
    handleKey(f.state, Key::Tab, KeyAction::Repeat);
    f.release(Key::Tab);
    EXPECT_FALSE(f.state.cursorCaptured);
    f.press(Key::Tab);
    EXPECT_TRUE(f.state.cursorCaptured);
    f.release(Key::Tab);
    EXPECT_TRUE(f.state.cursorCaptured);
}

TEST(CursorCaptureTest, TabChangesNothingElse) {
    Fixture f;
    const InteractionState before = f.state;
    EXPECT_FALSE(handleKey(f.state, Key::Tab, KeyAction::Press));
    // The fields compared are those the other keys act on, each against the copy taken before the
    // press.
    EXPECT_EQ(f.state.scene.lighting.renderingType, before.scene.lighting.renderingType);
    EXPECT_EQ(f.state.scene.cubeMeshSelected, before.scene.cubeMeshSelected);
    EXPECT_EQ(f.state.scene.wireframeKeyHeld, before.scene.wireframeKeyHeld);
    EXPECT_FALSE(f.state.shiftHeld || f.state.ctrlHeld || f.state.altHeld);
}

TEST(CursorCaptureTest, AReleasedCursorTurnsNothing) {
    LookingAround f;
    f.press(Key::Tab);
    EXPECT_FALSE(f.turnsOnAJump());
    // Moves ten away from the first jump, so the second jump covers some distance even if a free
    // cursor's places are recorded, and would turn the camera if anything did.
    handleCursorPos(f.state, f.cam, 9410.0, -3000.0);
    EXPECT_FALSE(f.turnsOnAJump());
}

TEST(CursorCaptureTest, WithTheCursorFreeAClickProbesAndADoubleClickCapturesAgain) {
    Fixture f;
    f.press(Key::Tab);
    // Other buttons, and releases, neither probe nor capture.
    handleMouseButton(f.state, MouseButton::Right, KeyAction::Press, {10, 20}, 1.0);
    handleMouseButton(f.state, MouseButton::Middle, KeyAction::Press, {10, 20}, 1.1);
    handleMouseButton(f.state, MouseButton::Left, KeyAction::Release, {10, 20}, 1.2);
    EXPECT_FALSE(f.state.cursorCaptured);
    EXPECT_FALSE(f.state.probeAsked.has_value());
    // A single left press asks for a probe at its own pixel and leaves the cursor free. The
    // presses of the other buttons just before do not make it the second half of a double click.
    handleMouseButton(f.state, MouseButton::Left, KeyAction::Press, {10, 20}, 2.0);
    // Stops the test if there is no probe, as the next lines read through the optional.
    ASSERT_TRUE(f.state.probeAsked.has_value());
    EXPECT_EQ(f.state.probeAsked->x, 10);
    EXPECT_EQ(f.state.probeAsked->y, 20);
    EXPECT_FALSE(f.state.cursorCaptured);
    f.state.probeAsked.reset();  // as the next frame does
    handleMouseButton(f.state, MouseButton::Left, KeyAction::Release, {10, 20}, 2.1);
    // 0.3 after the first press and one pixel off in each direction, still near enough for a
    // double click. It captures the cursor in place of asking for a second probe, which the last
    // check can tell only because the first ask was cleared.
    handleMouseButton(f.state, MouseButton::Left, KeyAction::Press, {11, 19}, 2.3);
    EXPECT_TRUE(f.state.cursorCaptured);
    EXPECT_FALSE(f.state.probeAsked.has_value());
}

TEST(CursorCaptureTest, AClickWhileCapturedKeepsThePlaceAndProbesNothing) {
    LookingAround f;
    // Two presses at one spot, 0.1 apart, would be a double click with the cursor free. While it
    // is captured they must not capture it anew, which would set firstMouse and lose the place.
    handleMouseButton(f.state, MouseButton::Left, KeyAction::Press, {400, 300}, 1.0);
    handleMouseButton(f.state, MouseButton::Left, KeyAction::Press, {400, 300}, 1.1);
    EXPECT_TRUE(f.state.cursorCaptured);
    EXPECT_FALSE(f.state.firstMouse);
    EXPECT_FALSE(f.state.probeAsked.has_value());
}

TEST(LightGuidesKeyTest, GHidesAndShowsTheGuidesOnPressOnly) {
    Fixture f;
    // The guides are shown at the start, so the first press hides them; three presses show both
    // directions and the return.
    for (const bool shown : {false, true, false}) {
        f.press(Key::G);
        EXPECT_EQ(f.state.scene.lightGuidesShown, shown);
        handleKey(f.state, Key::G, KeyAction::Repeat);
        f.release(Key::G);
        EXPECT_EQ(f.state.scene.lightGuidesShown, shown);
    }
}

TEST(TermViewKeyTest, VStepsThroughTheViewsOnPressOnly) {
    Fixture f;
    // One press for each view in turn; the sixth comes to All, and the step from Lights to All is
    // the one that closes the round.
    const TermView expected[] = {TermView::Ambient, TermView::Diffuse, TermView::Specular,
                                 TermView::Normals, TermView::Lights,  TermView::All};
    for (const TermView view : expected) {
        f.press(Key::V);
        EXPECT_EQ(f.state.scene.shownTerm, view);
        // A repeat or release that stepped would move on to the next view, which the second check
        // would catch.
        handleKey(f.state, Key::V, KeyAction::Repeat);
        f.release(Key::V);
        EXPECT_EQ(f.state.scene.shownTerm, view);
    }
}

TEST(ColorSpaceKeyTest, CSwitchesStoredAndLinearOnPressOnlyAndTheOtherStepKeysLeaveIt) {
    Fixture f;
    EXPECT_EQ(f.state.scene.colorSpace, ColorSpace::Stored);
    for (const ColorSpace space : {ColorSpace::Linear, ColorSpace::Stored, ColorSpace::Linear}) {
        f.press(Key::C);
        EXPECT_EQ(f.state.scene.colorSpace, space);
        handleKey(f.state, Key::C, KeyAction::Repeat);
        f.release(Key::C);
        EXPECT_EQ(f.state.scene.colorSpace, space);
    }
    // Three presses of C have left the space at Linear, which is not the start value, so a key
    // that set it back would be noticed as well as one that switched it.
    for (const Key key : {Key::R, Key::V, Key::S}) {
        f.press(key);
        f.release(key);
        EXPECT_EQ(f.state.scene.colorSpace, ColorSpace::Linear);
    }
}

// A dropped file: read, it is drawn in place of the objects' mesh with a
// line on standard output; refused, one line on the error stream names it,
// and the mesh and the model drawn stay as they were.
class DroppedModelTest : public ScratchDirectoryTest {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before a drop reads it.
        std::ofstream(path) << text;
        return path;
    }
    void drop(const std::string& path) {
        // Both streams are emptied first, so each check sees the lines of the latest drop alone.
        out.str("");
        err.str("");
        handleDroppedModel(f.state, model, path, out, err);
    }
    Fixture f;
    // Kept through all the drops of one test, so that a refused file can be checked against the
    // model read before it.
    LoadedModel model{};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DroppedModelTest, AReadModelIsDrawnAndARefusedOneChangesNothing) {
    f.state.scene.cubeMeshSelected = 1;
    const std::string triangle = write("triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    drop(triangle);
    EXPECT_EQ(out.str(), "Model \"" + triangle + "\" loaded, 1 triangles\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(f.state.scene.surface, SurfaceChoice::Model);
    EXPECT_EQ(model.revision, 1);
    EXPECT_EQ(model.mesh.indices.size(), 3u);

    const std::string empty = write("empty.obj", "");
    // Moved away from Model on purpose: a refused file that still switched the surface would go
    // unnoticed if Model were already showing.
    f.state.scene.surface = SurfaceChoice::Sphere;
    drop(empty);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "Model \"" + empty + "\" not loaded: it is empty\n");
    EXPECT_EQ(f.state.scene.surface, SurfaceChoice::Sphere);
    // The count stays at 1, so nothing tells the frame to take up a new mesh after a refusal.
    EXPECT_EQ(model.revision, 1);
    EXPECT_EQ(model.mesh.indices.size(), 3u);

    // Another model replaces the first, and the frame learns of it by its count.
    drop(write("two.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 4 3\n"));
    EXPECT_EQ(model.revision, 2);
    // The face with four corners is cut into two triangles of three indices each.
    EXPECT_EQ(model.mesh.indices.size(), 6u);
    EXPECT_EQ(f.state.scene.surface, SurfaceChoice::Model);
}

}  // namespace
