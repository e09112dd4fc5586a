//  panel_test.cpp
//  What each change made in the control panel does, within the same limits
//  as the keys and the scroll wheel, and the one line it prints.
#include <cstring>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "decisions/input.h"
#include "decisions/panel.h"
#include "scene/camera.h"
#include "scene/rendering_types.h"
#include "tests/light_expectations.h"

namespace {

// Gives a test its own start state, camera, closed panel and running clock, so tests share
// nothing. The panel functions write their line to out instead of the console, where printed() can
// read it.
struct Fixture {
    InteractionState state = makeStartInteractionState();
    Camera cam = makeStartCamera();
    PanelState panel = closedPanel;
    PauseClock pauseClock = runningPauseClock;
    std::ostringstream out;

    // Returns what was written since the last call and empties the stream, so an expectation sees
    // just the lines of the latest step. Called with its result ignored, it throws away lines the
    // test doesn't care about.
    std::string printed() {
        std::string text = out.str();
        out.str("");
        return text;
    }
};

TEST(PanelTest, StartsClosedWithoutCompare) {
    const PanelState panel = closedPanel;
    EXPECT_FALSE(panel.open);
    EXPECT_FALSE(panel.guiCreated);
    EXPECT_FALSE(panel.compare);
    // The start type is checked by range, not by value, so another default within 1 to 7 keeps the
    // test passing.
    EXPECT_GE(panel.compareType, 1);
    EXPECT_LE(panel.compareType, 7);
}

// The box holds two corners, not a corner and a size: with 350 as a width, the right edge would
// lie at 358 and x = 350 would still be inside. Left and top edges count as inside, right and
// bottom as outside.
TEST(PanelTest, TheCursorIsOverThePanelInsideTheBoxItWasLastDrawnIn) {
    PanelState panel = closedPanel;
    // A panel that has not been drawn claims no point, not even the window's origin, so the mouse
    // stays with the scene.
    EXPECT_FALSE(panelUnderCursor(panel, 0.0, 0.0));  // not drawn yet
    panel.drawnAt = {8.0f, 8.0f, 350.0f, 420.0f};
    EXPECT_TRUE(panelUnderCursor(panel, 8.0, 8.0));
    EXPECT_TRUE(panelUnderCursor(panel, 349.5, 419.5));
    EXPECT_FALSE(panelUnderCursor(panel, 350.0, 100.0));
    EXPECT_FALSE(panelUnderCursor(panel, 100.0, 420.0));
    EXPECT_FALSE(panelUnderCursor(panel, 7.9, 100.0));
    EXPECT_FALSE(panelUnderCursor(panel, 100.0, -3.0));
}

TEST(PanelTest, HOpensAndClosesOnPressOnly) {
    Fixture f;
    handlePanelKey(f.panel, f.pauseClock, Key::H, KeyAction::Press, 1.0);
    EXPECT_TRUE(f.panel.open);
    handlePanelKey(f.panel, f.pauseClock, Key::H, KeyAction::Repeat, 1.1);
    handlePanelKey(f.panel, f.pauseClock, Key::H, KeyAction::Release, 1.2);
    EXPECT_TRUE(f.panel.open);
    handlePanelKey(f.panel, f.pauseClock, Key::H, KeyAction::Press, 2.0);
    EXPECT_FALSE(f.panel.open);
    // H and Space go through the same handler, so opening and closing must leave the clock
    // running.
    EXPECT_FALSE(f.pauseClock.paused);
}

TEST(PanelTest, SpacePausesAndResumesOnPressOnly) {
    Fixture f;
    handlePanelKey(f.panel, f.pauseClock, Key::Space, KeyAction::Press, 3.0);
    handlePanelKey(f.panel, f.pauseClock, Key::Space, KeyAction::Repeat, 3.5);
    handlePanelKey(f.panel, f.pauseClock, Key::Space, KeyAction::Release, 4.0);
    EXPECT_TRUE(f.pauseClock.paused);
    // The time stands at 3.0, where the pause began. Had Repeat and Release toggled too, the clock
    // would have resumed at 3.5 and paused again at 4.0, giving 3.5 here.
    EXPECT_EQ(objectTime(f.pauseClock, 9.0), 3.0);
    handlePanelKey(f.panel, f.pauseClock, Key::Space, KeyAction::Press, 10.0);
    EXPECT_FALSE(f.pauseClock.paused);
    // The pause lasted from 3.0 to 10.0. Those 7 seconds are left out of object time, 10 - 7 = 3,
    // so the objects go on from where they stopped instead of jumping.
    EXPECT_EQ(objectTime(f.pauseClock, 10.0), 3.0);
    EXPECT_FALSE(f.panel.open);
}

TEST(PanelTest, OtherKeysChangeNeither) {
    Fixture f;
    // The handler is given keys that have no meaning to it, Key::Unknown among them, and must
    // leave both of its arguments as they were.
    for (Key key : {Key::R, Key::S, Key::P, Key::Tab, Key::Unknown}) {
        handlePanelKey(f.panel, f.pauseClock, key, KeyAction::Press, 1.0);
    }
    EXPECT_FALSE(f.panel.open);
    EXPECT_FALSE(f.pauseClock.paused);
}

TEST(PanelTest, RenderingTypeIsChosenWithinOneToSeven) {
    Fixture f;
    panelChooseRenderingType(f.state, 5, f.out);
    EXPECT_EQ(f.state.scene.lighting.renderingType, 5);
    EXPECT_EQ(f.printed(), "Panel, renderingType 5\n");
    // A type out of range is moved to the nearest end, 0 to 1 and 9 to 7, rather than refused. The
    // printed line gives the type that was kept, not the one asked for.
    panelChooseRenderingType(f.state, 0, f.out);
    EXPECT_EQ(f.printed(), "Panel, renderingType 1\n");
    panelChooseRenderingType(f.state, 9, f.out);
    EXPECT_EQ(f.state.scene.lighting.renderingType, 7);
    EXPECT_EQ(f.printed(), "Panel, renderingType 7\n");
}

TEST(PanelTest, MeshIsQuadsOrCubes) {
    Fixture f;
    panelChooseMesh(f.state, 1, f.out);
    EXPECT_EQ(f.state.scene.cubeMeshSelected, 1);
    EXPECT_EQ(f.printed(), "Panel, cubeMeshSelected 1\n");
    panelChooseMesh(f.state, 0, f.out);
    EXPECT_EQ(f.state.scene.cubeMeshSelected, 0);
    EXPECT_EQ(f.printed(), "Panel, cubeMeshSelected 0\n");
}

TEST(PanelTest, ASurfaceTakesThePlaceOfTheQuadsOrCubesUntilTheyAreChosenAgain) {
    Fixture f;
    // Cubes are selected beforehand so that the later panelChooseMesh(1) asks for the value
    // already stored. It must still leave the sphere, which a shortcut for an unchanged value
    // would prevent.
    f.state.scene.cubeMeshSelected = 1;
    // The bool says whether a model is loaded. Torus and sphere don't depend on it and are chosen
    // with false.
    panelChooseSurface(f.state, SurfaceChoice::Torus, false, f.out);
    EXPECT_EQ(f.state.scene.surface, SurfaceChoice::Torus);
    EXPECT_EQ(f.printed(), "Panel, surface torus\n");
    panelChooseSurface(f.state, SurfaceChoice::Sphere, false, f.out);
    EXPECT_EQ(f.printed(), "Panel, surface sphere\n");
    panelChooseMesh(f.state, 1, f.out);
    EXPECT_EQ(f.state.scene.surface, SurfaceChoice::QuadsOrCubes);
    EXPECT_EQ(f.state.scene.cubeMeshSelected, 1);
    EXPECT_EQ(f.printed(), "Panel, cubeMeshSelected 1\n");
}

TEST(PanelTest, TheModelIsChosenOnlyWhileOneIsLoaded) {
    Fixture f;
    // With no model loaded, the request ends at the quads or cubes, and the line names that result
    // instead of the model.
    panelChooseSurface(f.state, SurfaceChoice::Model, false, f.out);
    EXPECT_EQ(f.state.scene.surface, SurfaceChoice::QuadsOrCubes);
    EXPECT_EQ(f.printed(), "Panel, surface quads or cubes\n");
    panelChooseSurface(f.state, SurfaceChoice::Model, true, f.out);
    EXPECT_EQ(f.state.scene.surface, SurfaceChoice::Model);
    EXPECT_EQ(f.printed(), "Panel, surface model\n");
}

TEST(PanelTest, ShadingIsPerPixelOrPerVertexInEitherHalf) {
    Fixture f;
    panelChooseShading(f.state, Shading::Vertex, f.out);
    EXPECT_EQ(f.state.scene.shading, Shading::Vertex);
    EXPECT_EQ(f.printed(), "Panel, shading vertex\n");
    // The main view's shading is kept in the scene state and the compare half's in the panel
    // state, so setting one must leave the other alone.
    EXPECT_EQ(f.panel.compareShading, Shading::Pixel);
    panelChooseCompareShading(f.panel, Shading::Vertex, f.out);
    EXPECT_EQ(f.panel.compareShading, Shading::Vertex);
    EXPECT_EQ(f.printed(), "Panel, compareShading vertex\n");
    panelChooseShading(f.state, Shading::Pixel, f.out);
    EXPECT_EQ(f.printed(), "Panel, shading pixel\n");
}

TEST(PanelTest, TheRoundSurfacesDetailIsKeptWithinItsRange) {
    struct Case {
        int asked;
        int kept;
    };
    // The limits 8 and 256 are themselves allowed. Requests beyond them move to the nearer one: 3
    // becomes 8 and 1000 becomes 256.
    for (const Case c : {Case{16, 16}, Case{8, 8}, Case{256, 256}, Case{3, 8}, Case{1000, 256}}) {
        SCOPED_TRACE(c.asked);
        // A new fixture for each case, so the detail kept by one case can't make the next one
        // pass.
        Fixture f;
        panelSetSurfaceDetail(f.state, c.asked, f.out);
        EXPECT_EQ(f.state.scene.surfaceDetail, c.kept);
        EXPECT_EQ(f.printed(), "Panel, surfaceDetail " + std::to_string(c.kept) + "\n");
    }
}

TEST(PanelTest, TheColorSpaceIsStoredOrLinearInEitherHalf) {
    Fixture f;
    panelChooseColorSpace(f.state, ColorSpace::Linear, f.out);
    EXPECT_EQ(f.state.scene.colorSpace, ColorSpace::Linear);
    EXPECT_EQ(f.printed(), "Panel, colorSpace linear\n");
    // As with shading, the compare half has its own setting and stays at Stored until its own
    // function changes it.
    EXPECT_EQ(f.panel.compareColorSpace, ColorSpace::Stored);
    panelChooseCompareColorSpace(f.panel, ColorSpace::Linear, f.out);
    EXPECT_EQ(f.panel.compareColorSpace, ColorSpace::Linear);
    EXPECT_EQ(f.printed(), "Panel, compareColorSpace linear\n");
    panelChooseColorSpace(f.state, ColorSpace::Stored, f.out);
    EXPECT_EQ(f.state.scene.colorSpace, ColorSpace::Stored);
    EXPECT_EQ(f.printed(), "Panel, colorSpace stored\n");
}

TEST(PanelTest, IntensitiesKeepTheScrollWheelsLimits) {
    Fixture f;
    // A value within the limits is stored unchanged, which is why an exact float comparison works
    // here.
    panelSetAmbientIntensity(f.state, 0.35f, f.out);
    EXPECT_EQ(f.state.scene.lighting.ambientIntensity, 0.35f);
    EXPECT_EQ(f.printed(), "Panel, ambientIntensity 0.35\n");
    // The lower limit is 0.1, not zero, so the slider can't switch a term off completely. The
    // upper limit is 1.0, and 1.5 comes back as 1.
    panelSetAmbientIntensity(f.state, 0.0f, f.out);
    EXPECT_EQ(f.state.scene.lighting.ambientIntensity, 0.1f);
    EXPECT_EQ(f.printed(), "Panel, ambientIntensity 0.1\n");

    panelSetDiffuseIntensity(f.state, 1.5f, f.out);
    EXPECT_EQ(f.state.scene.lighting.diffuseIntensity, 1.0f);
    EXPECT_EQ(f.printed(), "Panel, diffuseIntensity 1\n");
    panelSetDiffuseIntensity(f.state, 0.5f, f.out);
    EXPECT_EQ(f.printed(), "Panel, diffuseIntensity 0.5\n");

    panelSetSpecularIntensity(f.state, 0.75f, f.out);
    EXPECT_EQ(f.state.scene.lighting.specularIntensity, 0.75f);
    EXPECT_EQ(f.printed(), "Panel, specularIntensity 0.75\n");
    panelSetSpecularIntensity(f.state, -3.0f, f.out);
    EXPECT_EQ(f.printed(), "Panel, specularIntensity 0.1\n");
}

TEST(PanelTest, ShininessIsThePowerOfTwoOfItsExponent) {
    Fixture f;
    // The exponent is what the panel sets, and the shininess follows from it: 2^7 = 128. Both are
    // stored and must change together, because the scroll wheel goes on from the exponent.
    panelSetShinyLog(f.state, 7, f.out);
    EXPECT_EQ(f.state.specularShiny_log, 7);
    EXPECT_EQ(f.state.scene.lighting.specularShinyness, 128.0f);
    EXPECT_EQ(f.printed(), "Panel, specularShiny_log 7, specularShinyness 128\n");
    // Limits apply to the exponent before the power is taken: 12 becomes 8, giving 256, and 0
    // becomes 1, giving 2.
    panelSetShinyLog(f.state, 12, f.out);
    EXPECT_EQ(f.printed(), "Panel, specularShiny_log 8, specularShinyness 256\n");
    panelSetShinyLog(f.state, 0, f.out);
    EXPECT_EQ(f.printed(), "Panel, specularShiny_log 1, specularShinyness 2\n");
    // The specular intensity stays: only Ctrl's own scroll steps it.
    EXPECT_EQ(f.state.scene.lighting.specularIntensity, 0.5f);
}

TEST(PanelTest, AScrollAfterThePanelStepsFromThePanelsValue) {
    Fixture f;
    panelSetAmbientIntensity(f.state, 0.35f, f.out);
    panelSetShinyLog(f.state, 2, f.out);
    // Drops the two panel lines, so the comparison below sees just what the scrolls print.
    f.printed();
    handleKey(f.state, Key::LeftShift, KeyAction::Press);
    handleScroll(f.state, f.cam, 1.0, f.out);
    // Shift is not released, so the second scroll acts with both keys down and sets off the
    // combined step as well as Ctrl's own.
    handleKey(f.state, Key::LeftControl, KeyAction::Press);
    handleScroll(f.state, f.cam, 1.0, f.out);
    // The first scroll adds 0.1 to the panel's 0.35. The second raises the panel's exponent from 2
    // to 3, so shininess is 2^3 = 8, and takes the specular intensity from its start value 0.5 to
    // 0.6. It leaves the ambient intensity alone, although Shift is still down.
    EXPECT_EQ(f.printed(),
              "Shift held, ambientIntensity 0.45\n"
              "Shift and Ctrl held, specularShiny_log 3, specularShinyness 8\n"
              "Ctrl held, specularIntensity 0.6\n");
}

TEST(PanelTest, TheLightMovesAndChangesColourWithinTheSlidersRanges) {
    Fixture f;
    panelSetLightPosition(f.state, {-2.5f, 0.5f, 3.0f}, f.out);
    EXPECT_EQ(f.state.scene.lights[0].position.x, -2.5f);
    EXPECT_EQ(f.state.scene.lights[0].position.y, 0.5f);
    EXPECT_EQ(f.state.scene.lights[0].position.z, 3.0f);
    EXPECT_EQ(f.printed(), "Panel, lightPos -2.5 0.5 3\n");
    // Coordinates are limited one by one to -10 to 10: 40 becomes 10, -40 becomes -10, and the 1
    // in range stays. The vector is not scaled down as a whole, which would change z too.
    panelSetLightPosition(f.state, {40.0f, -40.0f, 1.0f}, f.out);
    EXPECT_EQ(f.printed(), "Panel, lightPos 10 -10 1\n");

    panelSetLightColor(f.state, {1.0f, 0.25f, 0.5f}, f.out);
    EXPECT_EQ(f.state.scene.lights[0].color.y, 0.25f);
    EXPECT_EQ(f.printed(), "Panel, lightColor 1 0.25 0.5\n");
    // Colour channels are also limited separately, but to 0 to 1, so 2 becomes 1 and -1 becomes 0.
    panelSetLightColor(f.state, {2.0f, -1.0f, 0.5f}, f.out);
    EXPECT_EQ(f.printed(), "Panel, lightColor 1 0 0.5\n");
}

TEST(PanelTest, PauseFromThePanelPrintsTheNewState) {
    Fixture f;
    panelSetPaused(f.pauseClock, true, 2.0, f.out);
    EXPECT_TRUE(f.pauseClock.paused);
    EXPECT_EQ(f.printed(), "Panel, paused 1\n");
    panelSetPaused(f.pauseClock, true, 3.0, f.out);  // already paused: the pause keeps its start
    // If the second call had begun a new pause, object time would be 3.0 here.
    EXPECT_EQ(objectTime(f.pauseClock, 5.0), 2.0);
    f.printed();
    panelSetPaused(f.pauseClock, false, 6.0, f.out);
    EXPECT_FALSE(f.pauseClock.paused);
    // Four seconds of pause, from 2.0 to 6.0, are left out: 6 - 4 = 2. The repeated call in
    // between didn't shorten them.
    EXPECT_EQ(objectTime(f.pauseClock, 6.0), 2.0);
    EXPECT_EQ(f.printed(), "Panel, paused 0\n");
}

TEST(PanelTest, CompareAndItsType) {
    Fixture f;
    // The third argument is the main view's type, needed when compare mode is turned on to keep
    // the two halves different.
    panelSetCompare(f.panel, true, 1, f.out);
    EXPECT_TRUE(f.panel.compare);
    EXPECT_EQ(f.printed(), "Panel, compare 1\n");
    panelChooseCompareType(f.panel, 5, f.out);
    EXPECT_EQ(f.panel.compareType, 5);
    EXPECT_EQ(f.printed(), "Panel, compareType 5\n");
    panelChooseCompareType(f.panel, 8, f.out);
    EXPECT_EQ(f.printed(), "Panel, compareType 7\n");
    panelSetCompare(f.panel, false, 1, f.out);
    EXPECT_EQ(f.printed(), "Panel, compare 0\n");
}

// Turned on, compare mode never shows the main view's type in both halves.
TEST(PanelTest, CompareStartsWithAnotherTypeThanTheMainViews) {
    // The compare type is replaced only when it equals the main view's at the moment compare is
    // turned on. It then becomes the next number, with 7 going round to 1.
    struct Case {
        int mainType;
        int compareTypeBefore;
        int compareTypeAfter;
    };
    const Case cases[] = {
        {4, 4, 5}, {1, 1, 2}, {7, 7, 1},  // round again after the last
        {4, 2, 2},                        // a type chosen earlier, other than the main view's, stays
        {3, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mainType << " " << c.compareTypeBefore);
        Fixture f;
        // Set directly instead of through panelChooseCompareType, so that the case's printed line
        // is the one from panelSetCompare.
        f.panel.compareType = c.compareTypeBefore;
        panelSetCompare(f.panel, true, c.mainType, f.out);
        EXPECT_TRUE(f.panel.compare);
        EXPECT_EQ(f.panel.compareType, c.compareTypeAfter);
        EXPECT_EQ(f.printed(), "Panel, compare 1\n");
    }
    // Once on, a type chosen for the right half is the learner's own, even the main view's.
    Fixture f;
    panelSetCompare(f.panel, true, 3, f.out);
    panelChooseCompareType(f.panel, 3, f.out);
    // Compare is already on, so this call must not move the type on to 4, as turning it on with
    // two equal types would.
    panelSetCompare(f.panel, true, 3, f.out);
    EXPECT_EQ(f.panel.compareType, 3);
}

// Reset returns to the values the run started with, whether they are the
// built-in ones or the command line's.
TEST(PanelTest, ResetPutsTheCameraTheLightingAndTheLightBackToTheirStartValues) {
    // A second set of start values, different from the changes made below, shows that reset uses
    // the start state it is given and not built-in constants.
    InteractionState fromOptions = makeStartInteractionState();
    fromOptions.scene.lighting = {.renderingType = 5,
                                  .ambientIntensity = 0.4f,
                                  .diffuseIntensity = 0.7f,
                                  .specularIntensity = 0.2f,
                                  .specularShinyness = 128.0f};
    // The exponent has to match the shininess above, 2^7 = 128. A later scroll or panel change
    // works from the exponent, so a mismatch would make the shininess jump.
    fromOptions.specularShiny_log = 7;
    struct Case {
        const char* what;
        InteractionState start;
    };
    const Case cases[] = {{"built-in start values", makeStartInteractionState()}, {"from options", fromOptions}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.state = c.start;
        // The changes go through the same functions the panel uses, and reach the lighting, the
        // lights, the ambient colour and the camera. Something left untouched here would pass the
        // checks below even if reset forgot it.
        panelChooseRenderingType(f.state, 6, f.out);
        panelSetAmbientIntensity(f.state, 0.8f, f.out);
        panelSetDiffuseIntensity(f.state, 0.2f, f.out);
        panelSetSpecularIntensity(f.state, 0.9f, f.out);
        panelSetShinyLog(f.state, 8, f.out);
        panelChooseMesh(f.state, 1, f.out);
        panelSetLightPosition(f.state, {0.0f, 4.0f, 0.0f}, f.out);
        panelSetLightColor(f.state, {0.2f, 0.2f, 1.0f}, f.out);
        panelChooseLightKind(f.state, 3, LightKind::Spot, f.out);
        panelChooseFalloffRange(f.state, 1, 2, f.out);
        panelSetAmbientColor(f.state, Vec3{0.5f, 0.0f, 0.0f}, f.out);
        applyMouseLook(f.cam, 120.0f, -40.0f);
        moveCamera(f.cam, MoveDirection::Forward, 0.7f);
        applyZoomStep(f.cam, 10.0f);
        f.printed();

        // The start state is passed in, but no start camera is: the camera goes back to
        // makeStartCamera() in both cases.
        panelReset(f.state, c.start, f.cam, f.out);
        EXPECT_EQ(f.printed(), "Panel, reset\n");
        // Comparing the bytes covers the whole struct without naming its fields, so a field added
        // later is checked too. It relies on the struct having no padding, whose bytes need not
        // match.
        EXPECT_EQ(std::memcmp(&f.state.scene.lighting, &c.start.scene.lighting, sizeof c.start.scene.lighting), 0);
        EXPECT_EQ(f.state.specularShiny_log, c.start.specularShiny_log);
        expectLightsEq(f.state.scene.lights, c.start.scene.lights);
        // Reset leaves the ambient colour unset, which is different from setting it to some
        // default colour.
        EXPECT_FALSE(f.state.scene.ambientColor);
        const Camera startCamera = makeStartCamera();
        EXPECT_EQ(std::memcmp(&f.cam, &startCamera, sizeof startCamera), 0);
        // The mesh is not part of the lighting.
        EXPECT_EQ(f.state.scene.cubeMeshSelected, 1);
    }
}

TEST(PanelTest, EveryTypeHasANameAndAFormula) {
    for (int type = 1; type <= 7; ++type) {
        const RenderingTypeNote& note = noteForRenderingType(type);
        // Names begin with their type's digit. '0' + type gives that character because the types
        // stay below 10.
        EXPECT_EQ(note.name[0], static_cast<char>('0' + type)) << type;
        EXPECT_GT(std::strlen(note.formula), 0u) << type;
    }
    // Type t is at index t - 1, and a type out of range gets the nearest entry: 0 the first, 42
    // the last. Comparing addresses shows that the reference points into the table itself and not
    // to a copy.
    EXPECT_EQ(&noteForRenderingType(0), &renderingTypeNotes[0]);
    EXPECT_EQ(&noteForRenderingType(42), &renderingTypeNotes[6]);
    EXPECT_STREQ(noteForRenderingType(3).formula, "(ka La + kd max(n.l, 0) L) C");
}

TEST(PanelTest, F6GivesTheOpenPanelTheKeyboardAndTakesItBack) {
    Fixture f;
    handlePanelKey(f.panel, f.pauseClock, Key::F6, KeyAction::Press, 1.0);
    EXPECT_FALSE(f.panel.keyboard) << "a closed panel never has the keyboard";
    handlePanelKey(f.panel, f.pauseClock, Key::H, KeyAction::Press, 1.0);
    handlePanelKey(f.panel, f.pauseClock, Key::F6, KeyAction::Press, 1.1);
    EXPECT_TRUE(f.panel.keyboard);
    handlePanelKey(f.panel, f.pauseClock, Key::F6, KeyAction::Repeat, 1.2);
    handlePanelKey(f.panel, f.pauseClock, Key::F6, KeyAction::Release, 1.3);
    EXPECT_TRUE(f.panel.keyboard);
    handlePanelKey(f.panel, f.pauseClock, Key::F6, KeyAction::Press, 1.4);
    EXPECT_FALSE(f.panel.keyboard);
    // The panel takes the keyboard again so that H closes it while it has it. Closing must clear
    // the flag, or the next opening would take the arrow keys from the camera without F6.
    handlePanelKey(f.panel, f.pauseClock, Key::F6, KeyAction::Press, 1.5);
    handlePanelKey(f.panel, f.pauseClock, Key::H, KeyAction::Press, 1.6);  // closed with the keyboard
    EXPECT_FALSE(f.panel.keyboard);
    handlePanelKey(f.panel, f.pauseClock, Key::H, KeyAction::Press, 1.7);
    EXPECT_FALSE(f.panel.keyboard) << "opened again, the keys stay the program's";
}

TEST(PanelTest, TheKeysThePanelTakesFromTheProgram) {
    // A closed panel takes no key. An open one takes Escape just while a popup or widget is held,
    // whether or not it has the keyboard. Arrows and Space go to it when it has the keyboard, on
    // press and repeat. The other keys tried stay with the program, so H and F6 can still close
    // the panel or give the keyboard back.
    struct Case {
        bool open;
        bool keyboard;
        bool popupOrWidgetHeld;
        Key key;
        KeyAction action;
        bool toPanel;
    };
    constexpr KeyAction press = KeyAction::Press;
    // clang-format off
    const Case cases[] = {
    // open   keyboard  held    key          action               to the panel
        {false, false,    false,  Key::Escape, press,               false},
        {true,  false,    false,  Key::Escape, press,               false},  // quits
        {true,  false,    true,   Key::Escape, press,               true},   // closes the popup instead
        {true,  true,     true,   Key::Escape, press,               true},
        {true,  true,     false,  Key::Escape, press,               false},
        {true,  false,    false,  Key::Up,     press,               false},  // the camera's
        {true,  false,    true,   Key::Space,  press,               false},
        {true,  true,     false,  Key::Up,     press,               true},
        {true,  true,     false,  Key::Down,   KeyAction::Repeat,   true},
        {true,  true,     false,  Key::Left,   press,               true},
        {true,  true,     false,  Key::Right,  press,               true},
        {true,  true,     false,  Key::Space,  press,               true},
        {true,  true,     false,  Key::Up,     KeyAction::Release,  false},  // releases reach both
        {true,  true,     false,  Key::R,      press,               false},
        {true,  true,     false,  Key::H,      press,               false},
        {true,  true,     false,  Key::F6,     press,               false},
        {true,  true,     false,  Key::Tab,    press,               false},
        {false, true,     false,  Key::Up,     press,               false},
    };
    // clang-format on
    for (const Case& c : cases) {
        PanelState panel = closedPanel;
        // The flags are set directly rather than by key presses, which allows the last row's
        // closed panel with the keyboard flag still on.
        panel.open = c.open;
        panel.keyboard = c.keyboard;
        EXPECT_EQ(keyGoesToPanel(panel, c.key, c.action, c.popupOrWidgetHeld), c.toPanel)
            << "key " << static_cast<int>(c.key) << ", open " << c.open << ", keyboard " << c.keyboard << ", held "
            << c.popupOrWidgetHeld;
    }
}

// Margins are 8 and the width 256, both times the scale. Normally the panel hangs from the top
// left, and its height is limited to 368 times the scale or the window less two margins, whichever
// is smaller: at scale 2, 600 - 2 * 16 = 568 rather than 736. In a 1 x 1 window the height stops
// at 0 instead of going negative.
TEST(PanelTest, ThePanelIsPlacedInsideTheWindowAndScaled) {
    struct Case {
        float width;
        float height;
        float scale;
        bool compare;
        // In compare mode y is the bottom edge, one margin above the window's, and the panel grows
        // upwards from there. It is aligned to the right, 800 - 256 - 8 = 536, but x doesn't go
        // below 0: a window 200 wide would give -64. At scale 1 the height limit is half the
        // window less 24, so 600 gives 276.
        PanelPlace place;
    };
    // clang-format off
    const Case cases[] = {
    // window         scale  compare  x      y     width  max height  upwards
        {800, 600,    1.0f,  false,  {8,     8,    256,   368,        false}},
        {800, 600,    1.0f,  true,   {536,   592,  256,   276,        true}},  // low over the right half
        {800, 600,    2.0f,  false,  {16,    16,   512,   568,        false}}, // no taller than the window
        {800, 600,    0.0f,  false,  {8,     8,    256,   368,        false}}, // no scale reported: 1
        {300, 200,    1.0f,  false,  {8,     8,    256,   184,        false}},
        {300, 200,    1.0f,  true,   {36,    192,  256,   76,         true}},  // the right half has no room
        {200, 100,    1.0f,  true,   {0,     92,   256,   26,         true}},  // too narrow: its left side in sight
        {1,   1,      1.0f,  false,  {0,     8,    256,   0,          false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PanelPlace place = placePanel(c.width, c.height, c.scale, c.compare);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " scale " << c.scale);
        EXPECT_FLOAT_EQ(place.x, c.place.x);
        EXPECT_FLOAT_EQ(place.y, c.place.y);
        EXPECT_FLOAT_EQ(place.width, c.place.width);
        EXPECT_FLOAT_EQ(place.maxHeight, c.place.maxHeight);
        EXPECT_EQ(place.growsUpwards, c.place.growsUpwards);
    }
    // In compare mode, however tall it grows, it stays under both halves' middles.
    const PanelPlace compared = placePanel(800, 600, 1.0f, true);
    // With these numbers the top edge reaches 592 - 276 = 316 at the highest, 16 below the middle
    // at 300.
    EXPECT_GT(compared.y - compared.maxHeight, 300.0f);
    // At 800 x 600, however tall it grows, under a fifth of the window.
    const PanelPlace place = placePanel(800, 600, 1.0f, false);
    // 256 * 368 = 94208, against a limit of 96000. There is little room left, so a slightly wider
    // or taller panel would fail here.
    EXPECT_LE(place.width * place.maxHeight, 0.2f * 800 * 600);
}

}  // namespace
