//  input_test.cpp
//  What each key, cursor and scroll event does to the interaction state and
//  the camera, and the exact lines the lighting controls print.
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/input.h"
#include "scene/camera.h"
#include "tests/math_expectations.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

struct Fixture {
    InteractionState state = makeStartInteractionState();
    Camera cam = makeStartCamera();

    void press(int key) {
        handleKey(state, key, GLFW_PRESS);
    }
    void release(int key) {
        handleKey(state, key, GLFW_RELEASE);
    }

    // Scrolls with the given modifier keys held and returns the printed lines.
    std::vector<std::string> scroll(std::vector<int> modifiers, double yoffset) {
        for (int key : modifiers) {
            press(key);
        }
        std::ostringstream out;
        handleScroll(state, cam, yoffset, out);
        for (int key : modifiers) {
            release(key);
        }
        return lines(out.str());
    }
};

constexpr int shift = GLFW_KEY_LEFT_SHIFT;
constexpr int ctrl = GLFW_KEY_LEFT_CONTROL;
constexpr int alt = GLFW_KEY_LEFT_ALT;

TEST(InteractionStateTest, StartValues) {
    const InteractionState s = makeStartInteractionState();
    EXPECT_FALSE(s.shiftHeld || s.ctrlHeld || s.altHeld || s.scene.wireframeKeyHeld);
    EXPECT_EQ(s.scene.lighting.renderingType, 1);
    EXPECT_EQ(s.scene.cubeMeshSelected, 0);
    EXPECT_EQ(s.scene.lighting.ambientIntensity, 0.1f);
    EXPECT_EQ(s.scene.lighting.diffuseIntensity, 1.0f);
    EXPECT_EQ(s.scene.lighting.specularIntensity, 0.5f);
    EXPECT_EQ(s.scene.lighting.specularShinyness, 32.0f);
    EXPECT_EQ(s.specularShiny_log, 5);
    EXPECT_EQ(s.lastX, 400.0f);
    EXPECT_EQ(s.lastY, 300.0f);
    EXPECT_TRUE(s.firstMouse);
    EXPECT_FALSE(s.fullscreenToggleAsked || s.screenshotAsked);
    EXPECT_TRUE(s.cursorCaptured);
    EXPECT_FALSE(s.windowIconified);
    // The process-wide state starts the same way.
    EXPECT_EQ(app.interaction.specularShiny_log, 5);
    EXPECT_EQ(app.interaction.scene.lighting.renderingType, 1);
    // And so do the process-wide camera, frame clock and projection.
    const Camera startCamera = makeStartCamera();
    EXPECT_EQ(std::memcmp(&app.camera, &startCamera, sizeof startCamera), 0);
    EXPECT_EQ(app.frameClock.lastFrame, 0.0f);
    EXPECT_EQ(app.frameClock.deltaTime, 0.0f);
    EXPECT_EQ(app.projectionAspect, 1.333333f);
}

TEST(KeyTest, RenderingTypeCyclesOnPressOnly) {
    Fixture f;
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        f.press(GLFW_KEY_R);
        handleKey(f.state, GLFW_KEY_R, GLFW_REPEAT);
        f.release(GLFW_KEY_R);
        seen.push_back(f.state.scene.lighting.renderingType);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
}

TEST(KeyTest, MeshChoiceTogglesOnPressOnly) {
    Fixture f;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        f.press(GLFW_KEY_S);
        seen.push_back(f.state.scene.cubeMeshSelected);
        handleKey(f.state, GLFW_KEY_S, GLFW_REPEAT);
        f.release(GLFW_KEY_S);
        seen.push_back(f.state.scene.cubeMeshSelected);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 0, 0, 1, 1}));
}

TEST(KeyTest, EscapeAsksToCloseOnPressOnly) {
    InteractionState s = makeStartInteractionState();
    EXPECT_TRUE(handleKey(s, GLFW_KEY_ESCAPE, GLFW_PRESS));
    EXPECT_FALSE(handleKey(s, GLFW_KEY_ESCAPE, GLFW_REPEAT));
    EXPECT_FALSE(handleKey(s, GLFW_KEY_ESCAPE, GLFW_RELEASE));
    EXPECT_FALSE(handleKey(s, GLFW_KEY_Q, GLFW_PRESS));
}

TEST(KeyTest, F11AndF12AskOnPressOnlyUntilTheWindowSideClearsTheAsk) {
    InteractionState s = makeStartInteractionState();
    EXPECT_FALSE(handleKey(s, GLFW_KEY_F11, GLFW_REPEAT));
    EXPECT_FALSE(handleKey(s, GLFW_KEY_F11, GLFW_RELEASE));
    EXPECT_FALSE(s.fullscreenToggleAsked);
    EXPECT_FALSE(handleKey(s, GLFW_KEY_F11, GLFW_PRESS));
    EXPECT_TRUE(s.fullscreenToggleAsked);
    EXPECT_FALSE(s.screenshotAsked);

    handleKey(s, GLFW_KEY_F12, GLFW_REPEAT);
    EXPECT_FALSE(s.screenshotAsked);
    EXPECT_FALSE(handleKey(s, GLFW_KEY_F12, GLFW_PRESS));
    EXPECT_TRUE(s.screenshotAsked);
    // The release does not take back an ask that is not yet carried out.
    handleKey(s, GLFW_KEY_F12, GLFW_RELEASE);
    handleKey(s, GLFW_KEY_F11, GLFW_RELEASE);
    EXPECT_TRUE(s.screenshotAsked);
    EXPECT_TRUE(s.fullscreenToggleAsked);
    // Nothing else moves.
    const InteractionState start = makeStartInteractionState();
    EXPECT_EQ(s.scene.lighting.renderingType, start.scene.lighting.renderingType);
    EXPECT_EQ(s.scene.cubeMeshSelected, start.scene.cubeMeshSelected);
}

TEST(KeyTest, HeldFlagsFollowPressAndRelease) {
    struct Case {
        int key;
        bool (*flag)(const InteractionState&);
    };
    const auto outlines = [](const InteractionState& s) { return s.scene.wireframeKeyHeld; };
    const auto shift = [](const InteractionState& s) { return s.shiftHeld; };
    const auto ctrl = [](const InteractionState& s) { return s.ctrlHeld; };
    const auto alt = [](const InteractionState& s) { return s.altHeld; };
    const Case cases[] = {
        {GLFW_KEY_P, outlines},        {GLFW_KEY_LEFT_SHIFT, shift},   {GLFW_KEY_RIGHT_SHIFT, shift},
        {GLFW_KEY_LEFT_CONTROL, ctrl}, {GLFW_KEY_RIGHT_CONTROL, ctrl}, {GLFW_KEY_LEFT_ALT, alt},
        {GLFW_KEY_RIGHT_ALT, alt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        InteractionState s = makeStartInteractionState();
        handleKey(s, c.key, GLFW_PRESS);
        EXPECT_TRUE(c.flag(s));
        handleKey(s, c.key, GLFW_REPEAT);
        EXPECT_TRUE(c.flag(s));
        handleKey(s, c.key, GLFW_RELEASE);
        EXPECT_FALSE(c.flag(s));
    }
}

TEST(KeyTest, ThePairOfAModifierSharesOneFlag) {
    // With Left Shift still down, Right Shift's release clears the flag, and
    // a scroll then zooms instead of tuning the ambient light.
    Fixture f;
    f.press(GLFW_KEY_LEFT_SHIFT);
    f.press(GLFW_KEY_RIGHT_SHIFT);
    f.release(GLFW_KEY_RIGHT_SHIFT);
    EXPECT_FALSE(f.state.shiftHeld);
    EXPECT_EQ(f.scroll({}, 1.0), std::vector<std::string>{});
    EXPECT_EQ(f.cam.zoom, 44.0f);
    EXPECT_EQ(f.state.scene.lighting.ambientIntensity, 0.1f);
}

TEST(KeyTest, OtherKeysChangeNothing) {
    InteractionState s = makeStartInteractionState();
    for (int key : {GLFW_KEY_A, GLFW_KEY_UP, GLFW_KEY_SPACE, GLFW_KEY_F1, GLFW_KEY_UNKNOWN}) {
        for (int action : {GLFW_PRESS, GLFW_REPEAT, GLFW_RELEASE}) {
            EXPECT_FALSE(handleKey(s, key, action));
        }
    }
    const InteractionState start = makeStartInteractionState();
    EXPECT_EQ(s.scene.lighting.renderingType, start.scene.lighting.renderingType);
    EXPECT_EQ(s.scene.cubeMeshSelected, start.scene.cubeMeshSelected);
    EXPECT_FALSE(s.shiftHeld || s.ctrlHeld || s.altHeld || s.scene.wireframeKeyHeld);
}

TEST(ScrollTest, EachModifierSetTunesItsParametersInOrder) {
    struct Case {
        std::vector<int> modifiers;
        std::vector<std::string> expected;
    };
    const std::string shiny = "Shift and Ctrl held, specularShiny_log 6, specularShinyness 64";
    const std::string ambient = "Shift held, ambientIntensity 0.2";
    const std::string diffuse = "Alt held, diffuseIntensity 1";
    const std::string specular = "Ctrl held, specularIntensity 0.6";
    const Case cases[] = {
        {{shift}, {ambient}},
        {{ctrl}, {specular}},
        {{alt}, {diffuse}},
        {{shift, ctrl}, {shiny, specular}},
        {{shift, alt}, {ambient, diffuse}},
        {{ctrl, alt}, {diffuse, specular}},
        {{shift, ctrl, alt}, {shiny, diffuse, specular}},
        {{GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_RIGHT_ALT}, {shiny, diffuse, specular}},
    };
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_EQ(f.scroll(c.modifiers, 1.0), c.expected);
        EXPECT_EQ(f.cam.zoom, 45.0f) << "a lighting scroll does not zoom";
    }
}

TEST(ScrollTest, IntensitiesStepByATenthWithinTheirLimits) {
    Fixture f;
    std::vector<std::string> printed;
    for (int i = 0; i < 11; ++i) {
        printed = f.scroll({shift}, 1.0);
    }
    EXPECT_EQ(printed, std::vector<std::string>{"Shift held, ambientIntensity 1"});
    EXPECT_EQ(f.state.scene.lighting.ambientIntensity, 1.0f);

    std::vector<std::string> down;
    for (int i = 0; i < 10; ++i) {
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
    EXPECT_EQ(f.scroll({alt}, -25.0), std::vector<std::string>{"Alt held, diffuseIntensity 0.1"});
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
    EXPECT_EQ(bitsOf(f.state.scene.lighting.specularIntensity), 0x3f3ae147u);
    // 0.4 and three notches: exactly the float nearest 0.7, not the one above it.
    f.state.scene.lighting.ambientIntensity = 0.4f;
    f.scroll({shift}, 3.0);
    EXPECT_EQ(bitsOf(f.state.scene.lighting.ambientIntensity), 0x3f333333u);
}

TEST(ScrollTest, ShininessExponentTruncatesAndStaysWithinOneToEight) {
    struct Case {
        int startLog;
        double yoffset;
        int expectedLog;
        const char* expectedLine;
    };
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
        f.state.specularShiny_log = c.startLog;
        const std::vector<std::string> printed = f.scroll({shift, ctrl}, c.yoffset);
        ASSERT_EQ(printed.size(), 2u);
        EXPECT_EQ(printed[0], c.expectedLine);
        EXPECT_EQ(f.state.specularShiny_log, c.expectedLog);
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
    EXPECT_EQ(f.scroll({shift}, 0.0), std::vector<std::string>{"Shift held, ambientIntensity 0.1"});
}

TEST(CursorTest, TheFirstEventTurnsNothingButRecomputesTheBasis) {
    Fixture f;
    const Camera start = f.cam;
    f.cam.front = {0.0f, 1.0f, 0.0f};  // stale; recomputing must restore it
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
    handleCursorPos(f.state, f.cam, 400.0, 300.0);
    const Camera before = f.cam;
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
        Camera cam = start;
        moveForHeldKeys(cam, c.up, c.down, c.left, c.right, 0.02f);
        expectVecNear(cam.position - start.position, c.moved, 1e-6);
        // Moving turns nothing.
        expectVecEq(cam.front, start.front);
        expectVecEq(cam.right, start.right);
    }
}

// Cursor events that follow a window event, as a fixture that has already
// looked around a little: the next event only records its place.
struct LookingAround : Fixture {
    LookingAround() {
        handleCursorPos(state, cam, 400.0, 300.0);
        handleCursorPos(state, cam, 420.0, 290.0);
    }
    // Sends a cursor event far from the last place; true when it turned the camera.
    bool turnsOnAJump() {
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
             handleWindowIconify(s, true);
             handleWindowIconify(s, false);
         }},
        {"framebuffer size changed", [](InteractionState& s) { forgetCursorPlace(s); }},
        {"cursor captured again by Tab",
         [](InteractionState& s) {
             handleKey(s, GLFW_KEY_TAB, GLFW_PRESS);
             handleKey(s, GLFW_KEY_TAB, GLFW_PRESS);
         }},
        {"cursor captured again by a click",
         [](InteractionState& s) {
             handleKey(s, GLFW_KEY_TAB, GLFW_PRESS);
             handleMouseButton(s, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookingAround f;
        c.event(f.state);
        EXPECT_TRUE(f.state.cursorCaptured);
        EXPECT_FALSE(f.turnsOnAJump());
        EXPECT_EQ(f.state.lastX, 9400.0f);
        // From there on, travel turns the camera as before.
        const Camera before = f.cam;
        handleCursorPos(f.state, f.cam, 9410.0, -3000.0);
        EXPECT_EQ(f.cam.yaw, before.yaw + 10.0f * before.mouseSensitivity);
    }
}

TEST(WindowEventTest, LosingTheFocusOrMinimisingAloneKeepsThePlace) {
    LookingAround f;
    handleWindowFocus(f.state, false);
    handleWindowIconify(f.state, true);
    EXPECT_FALSE(f.state.firstMouse);
    EXPECT_TRUE(f.state.windowIconified);
    handleWindowIconify(f.state, false);
    EXPECT_FALSE(f.state.windowIconified);
}

TEST(CursorCaptureTest, TabReleasesAndCapturesOnPressOnly) {
    Fixture f;
    f.press(GLFW_KEY_TAB);
    EXPECT_FALSE(f.state.cursorCaptured);
    handleKey(f.state, GLFW_KEY_TAB, GLFW_REPEAT);
    f.release(GLFW_KEY_TAB);
    EXPECT_FALSE(f.state.cursorCaptured);
    f.press(GLFW_KEY_TAB);
    EXPECT_TRUE(f.state.cursorCaptured);
    f.release(GLFW_KEY_TAB);
    EXPECT_TRUE(f.state.cursorCaptured);
}

TEST(CursorCaptureTest, TabChangesNothingElse) {
    Fixture f;
    const InteractionState before = f.state;
    EXPECT_FALSE(handleKey(f.state, GLFW_KEY_TAB, GLFW_PRESS));
    EXPECT_EQ(f.state.scene.lighting.renderingType, before.scene.lighting.renderingType);
    EXPECT_EQ(f.state.scene.cubeMeshSelected, before.scene.cubeMeshSelected);
    EXPECT_EQ(f.state.scene.wireframeKeyHeld, before.scene.wireframeKeyHeld);
    EXPECT_FALSE(f.state.shiftHeld || f.state.ctrlHeld || f.state.altHeld);
}

TEST(CursorCaptureTest, AReleasedCursorTurnsNothing) {
    LookingAround f;
    f.press(GLFW_KEY_TAB);
    EXPECT_FALSE(f.turnsOnAJump());
    handleCursorPos(f.state, f.cam, 9410.0, -3000.0);
    EXPECT_FALSE(f.turnsOnAJump());
}

TEST(CursorCaptureTest, OnlyAPressOfTheLeftButtonCapturesAgain) {
    Fixture f;
    f.press(GLFW_KEY_TAB);
    handleMouseButton(f.state, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    handleMouseButton(f.state, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS);
    handleMouseButton(f.state, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    EXPECT_FALSE(f.state.cursorCaptured);
    handleMouseButton(f.state, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_TRUE(f.state.cursorCaptured);
}

TEST(CursorCaptureTest, AClickWhileCapturedKeepsThePlace) {
    LookingAround f;
    handleMouseButton(f.state, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_TRUE(f.state.cursorCaptured);
    EXPECT_FALSE(f.state.firstMouse);
}

}  // namespace
