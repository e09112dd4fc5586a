//  panel.h
//  The control panel's decisions: what each change made in the panel does to
//  the interaction state, the camera and the light, and the one line it
//  prints. The same limits hold as for the keys and the scroll wheel. Plain
//  code, testable without a window; platform/panel_gui.h draws the panel.
#pragma once

#include <iosfwd>
#include <optional>

#include "decisions/clocks.h"
#include "decisions/input.h"
#include "decisions/keys.h"
#include "scene/camera.h"
#include "scene/lighting_model.h"

// Where the panel was last drawn, in window pixels: x0, y0 inclusive, x1, y1
// exclusive.
struct PanelBox {
    float x0;
    float y0;
    float x1;
    float y1;
};

struct PanelState {
    bool open;               // H shows and hides it
    bool guiCreated;         // the library's context exists, from the first opening on
    bool keyboard;           // F6: the panel's widgets take the keys they are worked with
    bool compare;            // the right half of the window drawn in compareType, compareShading and compareColorSpace
    int compareType;         // 1 to 7; never the main view's type when compare mode starts
    Shading compareShading;  // the right half's
    ColorSpace compareColorSpace;  // the right half's
    PanelBox drawnAt;
};

constexpr PanelState closedPanel{
    .open = false,
    .guiCreated = false,
    .keyboard = false,
    .compare = false,
    .compareType = 2,  // the type after the main view's start type
    .compareShading = Shading::Pixel,
    .compareColorSpace = ColorSpace::Stored,
    .drawnAt = {.x0 = 0.0f, .y0 = 0.0f, .x1 = 0.0f, .y1 = 0.0f},
};

// Whether a cursor at (x, y) is over the panel as it was last drawn.
bool panelUnderCursor(const PanelState& panel, double x, double y);

// Where the panel goes, in window pixels: its left side and its top (or,
// growing upwards, its bottom), its width, and the height it may grow to
// (its sections fold; past that it scrolls).
struct PanelPlace {
    float x;
    float y;
    float width;
    float maxHeight;
    bool growsUpwards;  // y is its bottom edge
};

// The panel's size at a content scale of 1: under a fifth of an 800 x 600
// window, however many of its sections are open.
constexpr float panelWidth = 256.0f;
constexpr float panelMaxHeight = 368.0f;
constexpr float panelMargin = 8.0f;

// The panel's place in a window of the given size, every frame, so that it
// stays inside the window through every resize. Its sizes grow with the
// window's content scale. It sits at the top left, or in compare mode at the
// bottom right, growing upwards no further than below the middle of the
// window, so that both halves' middles, their labels at the top and the
// light's marker stay in sight.
PanelPlace placePanel(float windowWidth, float windowHeight, float contentScale, bool compare);

// Whether the key goes to the open panel's widgets instead of the program:
// Escape while a popup is open or a widget is held (it closes or lets go of
// it, and the program does not quit), and, while the panel has the keyboard
// (F6), the keys that move through its widgets and change them: the arrows
// and Space. Releases go to both, so neither is left with a key held down.
bool keyGoesToPanel(const PanelState& panel, Key key, KeyAction action, bool popupOrWidgetHeld);

// How far the light's sliders reach on each axis, around the ten objects.
constexpr float lightPositionLimit = 10.0f;
// A direction's sliders, each axis from minus this to this.
constexpr float lightDirectionLimit = 1.0f;
// A falloff's own terms in the panel: c from its least to the most (above
// 0, so that the terms are never all 0), l and q from 0 to the most.
constexpr float ownFalloffConstantMin = 0.05f;
constexpr float ownFalloffTermMax = 2.0f;

// Opens or closes the panel on a press of H, gives the open panel the
// keyboard or takes it back on a press of F6, and pauses or resumes the
// spinning objects on a press of Space (at outside time now); other keys and
// key repeats change nothing. A closed panel never has the keyboard.
void handlePanelKey(PanelState& panel, PauseClock& pauseClock, Key key, KeyAction action, double now);

// --- Changes made in the panel, each printing one line ----------------------

void panelChooseRenderingType(InteractionState& state, int renderingType, std::ostream& out);
// The quads or the cubes (cubeMeshSelected 0 or 1), with no surface in their place.
void panelChooseMesh(InteractionState& state, int cubeMeshSelected, std::ostream& out);
// A round surface or the model in place of the quads or cubes; None goes
// back to them. The model is chosen only while one is loaded.
void panelChooseSurface(InteractionState& state, SurfaceChoice surface, bool modelLoaded, std::ostream& out);
void panelChooseShading(InteractionState& state, Shading shading, std::ostream& out);
// The round surfaces' segments around, within surfaceDetailMin and surfaceDetailMax.
void panelSetSurfaceDetail(InteractionState& state, int detail, std::ostream& out);
void panelSetAmbientIntensity(InteractionState& state, float value, std::ostream& out);
void panelSetDiffuseIntensity(InteractionState& state, float value, std::ostream& out);
void panelSetSpecularIntensity(InteractionState& state, float value, std::ostream& out);
// Shininess as its exponent: specularShinyness becomes 2 raised to it.
void panelSetShinyLog(InteractionState& state, int shinyLog, std::ostream& out);
// The light's position (the marker follows it) and its colour, each
// component limited to the slider's range.
void panelSetLightPosition(InteractionState& state, Vec3 position, std::ostream& out);
void panelSetLightColor(InteractionState& state, Vec3 color, std::ostream& out);
void panelSetPaused(PauseClock& pauseClock, bool paused, double now, std::ostream& out);

// --- Lights 1 to 8, by number: light 1's place and colour are the two above -

// A kind, or nothing to turn the light off; a light turned on keeps its
// settings from before.
void panelChooseLightKind(InteractionState& state, int number, std::optional<LightKind> kind, std::ostream& out);
void panelSetLightPositionOf(InteractionState& state, int number, Vec3 position, std::ostream& out);
void panelSetLightColorOf(InteractionState& state, int number, Vec3 color, std::ostream& out);
// Each axis within its limit; a direction of all 0 leaves the light's as it was.
void panelSetLightDirection(InteractionState& state, int number, Vec3 direction, std::ostream& out);
void panelChooseFalloff(InteractionState& state, int number, FalloffChoice falloff, std::ostream& out);
// A row of the table of ranges, which the falloff then follows.
void panelChooseFalloffRange(InteractionState& state, int number, int rangeRow, std::ostream& out);
// The light's own c, l and q, each within its limits, which the falloff then follows.
void panelSetOwnFalloff(InteractionState& state, int number, FalloffTerms terms, std::ostream& out);
// A spot's cone in degrees, each angle from 0 to coneDegreesMax: the inner
// one moved past the outer takes the outer with it, and the other way round.
void panelSetSpotInnerCone(InteractionState& state, int number, float degrees, std::ostream& out);
void panelSetSpotOuterCone(InteractionState& state, int number, float degrees, std::ostream& out);
// The ambient light's own colour, or nothing for light 1's.
void panelSetAmbientColor(InteractionState& state, std::optional<Vec3> color, std::ostream& out);
void panelSetLightGuides(InteractionState& state, bool shown, std::ostream& out);
// Compare mode on or off. Turned on while the right half's type is the main
// view's (renderingType), the right half takes the next type, so the two
// halves differ; a type chosen for it earlier stays otherwise.
void panelSetCompare(PanelState& panel, bool compare, int renderingType, std::ostream& out);
void panelChooseCompareType(PanelState& panel, int renderingType, std::ostream& out);
// One term of the lighting, or the normals, or all of it.
void panelChooseTermView(InteractionState& state, TermView view, std::ostream& out);
void panelChooseCompareShading(PanelState& panel, Shading shading, std::ostream& out);
// The colours lit as stored or in linear light: the main view's, and the
// right half's in compare mode.
void panelChooseColorSpace(InteractionState& state, ColorSpace space, std::ostream& out);
void panelChooseCompareColorSpace(PanelState& panel, ColorSpace space, std::ostream& out);
// The camera, the lighting and the light back to the values the run started
// with: start holds them, as the command line set them.
void panelReset(InteractionState& state, const InteractionState& start, Camera& cam, std::ostream& out);
