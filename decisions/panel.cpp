//  panel.cpp
//  The control panel's decisions and the lines they print.
#include "decisions/panel.h"

#include <algorithm>
#include <ostream>

#include "decisions/controls.h"
#include "decisions/limits.h"

// Turns requests from the panel's widgets and keys into changes of the interaction state, the
// panel state, the pause clock and the camera. A panelSet or panelChoose function limits or checks
// its input where a range applies, stores the result, and then prints what is now stored, so the
// line can differ from what was asked for. The functions for numbered lights go through numbered
// to reach a slot and through lightLine to start their line. Keys take two steps: keyGoesToPanel
// says whether the widgets get a key, and handlePanelKey acts on the panel's own commands.
bool panelUnderCursor(const PanelState& panel, double x, double y) {
    const PanelBox& box = panel.drawnAt;
    // The upper edges are left out, so a box whose corners coincide, like the one closedPanel
    // starts with, contains no cursor position at all.
    return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
}

// Works in window pixels from scaled sizes. At 800 x 600 and scale 1 the normal place is x 8, y 8,
// with a height of up to min(368, 584) = 368. In compare mode x is 800 - 256 - 8 = 536, the bottom
// edge is at 592 and the height at most 300 - 24 = 276, so the top stays at 316 or lower, 16
// pixels below the middle.
PanelPlace placePanel(float windowWidth, float windowHeight, float contentScale, bool compare) {
    // A scale of 0 or less would give the panel no size or a negative one, so 1 stands in for it.
    const float scale = contentScale > 0.0f ? contentScale : 1.0f;
    const float width = panelWidth * scale;
    const float margin = panelMargin * scale;
    const float x = compare ? windowWidth - width - margin : margin;
    // Compare mode leaves the window's upper half and a band below its
    // middle to the two halves.
    const float room = compare ? windowHeight * 0.5f - 3.0f * margin : windowHeight - 2.0f * margin;
    // In a window too narrow for it the panel keeps its left side, where its
    // labels start, in sight.
    return {
        .x = std::max(0.0f, std::min(x, windowWidth - width)),
        .y = compare ? windowHeight - margin : margin,
        .width = width,
        .maxHeight = std::max(std::min(panelMaxHeight * scale, room), 0.0f),
        .growsUpwards = compare,
    };
}

// The order of the tests matters. Escape is decided before the keyboard flag is looked at, because
// a popup can be open or a widget held while the panel does not have the keyboard. Repeats pass
// like presses, so a held arrow keeps moving a slider.
bool keyGoesToPanel(const PanelState& panel, Key key, KeyAction action, bool popupOrWidgetHeld) {
    if (!panel.open || action == KeyAction::Release) {
        return false;
    }
    if (key == Key::Escape) {
        return popupOrWidgetHeld;
    }
    if (!panel.keyboard) {
        return false;
    }
    switch (key) {
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
        case Key::Space:
            return true;
        default:
            return false;
    }
}

// Acts on presses alone: with repeats let through, holding H would open and close the panel over
// and over.
void handlePanelKey(PanelState& panel, PauseClock& pauseClock, Key key, KeyAction action, double now) {
    const Control* control = controlForKey(key);
    if (control == nullptr || action != KeyAction::Press) {
        return;
    }
    if (control->command == Command::TogglePanel) {
        panel.open = !panel.open;
        // Cleared on opening as well as on closing, so a panel that is opened again starts without
        // the keyboard.
        panel.keyboard = false;
    } else if (control->command == Command::PanelKeyboard) {
        // With the panel closed this gives false whatever the flag was, which keeps the rule that
        // keyboard implies open.
        panel.keyboard = panel.open && !panel.keyboard;
    } else if (control->command == Command::Pause) {
        togglePause(pauseClock, now);
    }
}

void panelChooseRenderingType(InteractionState& state, int renderingType, std::ostream& out) {
    state.scene.lighting.renderingType = limitRenderingType(renderingType);
    out << "Panel, renderingType " << state.scene.lighting.renderingType << std::endl;
}

void panelChooseMesh(InteractionState& state, int cubeMeshSelected, std::ostream& out) {
    state.scene.cubeMeshSelected = cubeMeshSelected != 0 ? 1 : 0;
    // A surface other than QuadsOrCubes takes the place of this mesh, so it has to be put back
    // here or the choice would not show.
    state.scene.surface = SurfaceChoice::QuadsOrCubes;
    out << "Panel, cubeMeshSelected " << state.scene.cubeMeshSelected << std::endl;
}

// Asking for the model while none is loaded leaves the surface as it was, and the line then names
// that surface. cubeMeshSelected is not touched, so going from the cubes to a round surface and
// back to QuadsOrCubes gives the cubes again.
void panelChooseSurface(InteractionState& state, SurfaceChoice surface, bool modelLoaded, std::ostream& out) {
    if (surface != SurfaceChoice::Model || modelLoaded) {
        state.scene.surface = surface;
    }
    out << "Panel, surface " << surfaceName(state.scene.surface) << std::endl;
}

void panelChooseShading(InteractionState& state, Shading shading, std::ostream& out) {
    state.scene.shading = shading;
    out << "Panel, shading " << shadingName(state.scene.shading) << std::endl;
}

void panelSetSurfaceDetail(InteractionState& state, int detail, std::ostream& out) {
    state.scene.surfaceDetail = std::clamp(detail, surfaceDetailMin, surfaceDetailMax);
    out << "Panel, surfaceDetail " << state.scene.surfaceDetail << std::endl;
}

void panelSetAmbientIntensity(InteractionState& state, float value, std::ostream& out) {
    state.scene.lighting.ambientIntensity = limitIntensity(value);
    out << "Panel, ambientIntensity " << state.scene.lighting.ambientIntensity << std::endl;
}

void panelSetDiffuseIntensity(InteractionState& state, float value, std::ostream& out) {
    state.scene.lighting.diffuseIntensity = limitIntensity(value);
    out << "Panel, diffuseIntensity " << state.scene.lighting.diffuseIntensity << std::endl;
}

void panelSetSpecularIntensity(InteractionState& state, float value, std::ostream& out) {
    state.scene.lighting.specularIntensity = limitIntensity(value);
    out << "Panel, specularIntensity " << state.scene.lighting.specularIntensity << std::endl;
}

// The exponent and the shininess are two fields that have to agree, so both are set through
// setShinyLog and both are printed.
void panelSetShinyLog(InteractionState& state, int shinyLog, std::ostream& out) {
    setShinyLog(state, shinyLog);
    out << "Panel, specularShiny_log " << state.specularShiny_log << ", specularShinyness "
        << state.scene.lighting.specularShinyness << std::endl;
}

namespace {

void printVec3(std::ostream& out, Vec3 v) {
    out << v.x << " " << v.y << " " << v.z;
}

}  // namespace

// Writes straight into slot 0, which is light 1. A request of (12.5, 0, -3) is stored and printed
// as 10 0 -3.
void panelSetLightPosition(InteractionState& state, Vec3 position, std::ostream& out) {
    Vec3& light = state.scene.lights[0].position;
    light.x = std::clamp(position.x, -lightPositionLimit, lightPositionLimit);
    light.y = std::clamp(position.y, -lightPositionLimit, lightPositionLimit);
    light.z = std::clamp(position.z, -lightPositionLimit, lightPositionLimit);
    out << "Panel, lightPos ";
    printVec3(out, light);
    out << std::endl;
}

void panelSetLightColor(InteractionState& state, Vec3 color, std::ostream& out) {
    Vec3& light = state.scene.lights[0].color;
    light.x = std::clamp(color.x, 0.0f, 1.0f);
    light.y = std::clamp(color.y, 0.0f, 1.0f);
    light.z = std::clamp(color.z, 0.0f, 1.0f);
    out << "Panel, lightColor ";
    printVec3(out, light);
    out << std::endl;
}

namespace {

// Light numbers start at 1 and slots at 0. The number is limited before it becomes an index, so 0
// gives the first slot and a number past the last gives the last one. The result is a reference,
// so what callers write lands in the state.
Light& numbered(InteractionState& state, int number) {
    return state.scene.lights[static_cast<std::size_t>(std::clamp(number, 1, lightSlotCount) - 1)];
}

// Limits the components independently, which can change their proportions: (2, 1, 0) limited to 1
// becomes (1, 1, 0). low must not be above high, as std::clamp requires.
Vec3 clampEach(Vec3 v, float low, float high) {
    return {std::clamp(v.x, low, high), std::clamp(v.y, low, high), std::clamp(v.z, low, high)};
}

// Leaves the line open and returns the stream, so the caller adds the values and the line end. A
// setting that is followed by a value brings its own trailing space.
std::ostream& lightLine(std::ostream& out, int number, const char* setting) {
    return out << "Panel, light " << number << " " << setting;
}

// Prints just the values the current choice uses. rangeRow indexes the table unchecked here, so
// whoever stores it must keep it inside the table, as panelChooseFalloffRange does.
void printFalloff(std::ostream& out, int number, const Light& light) {
    lightLine(out, number, "falloff ");
    switch (light.falloff) {
        case FalloffChoice::None:
            out << "none";
            break;
        case FalloffChoice::Range:
            out << "range " << falloffRanges[light.rangeRow].range;
            break;
        case FalloffChoice::Own:
            out << "own " << light.ownFalloff.constant << " " << light.ownFalloff.linear << " "
                << light.ownFalloff.quadratic;
            break;
    }
    out << std::endl;
}

// Prints both angles, because moving one of them may have moved the other.
void printCone(std::ostream& out, int number, const Light& light) {
    lightLine(out, number, "cone ") << light.innerConeDegrees << " " << light.outerConeDegrees << std::endl;
}

}  // namespace

void panelChooseLightKind(InteractionState& state, int number, std::optional<LightKind> kind, std::ostream& out) {
    Light& light = numbered(state, number);
    // Turning a light off changes this flag and leaves kind alone, so a light that is off still
    // remembers what it was.
    light.on = kind.has_value();
    if (kind) {
        light.kind = *kind;
    }
    lightLine(out, number, light.on ? lightKindName(light.kind) : "off") << std::endl;
}

void panelSetLightPositionOf(InteractionState& state, int number, Vec3 position, std::ostream& out) {
    // Light 1 goes through its own function, so its line reads the same whichever row the change
    // came from. The limits are the same on both ways.
    if (number == 1) {
        panelSetLightPosition(state, position, out);
        return;
    }
    Light& light = numbered(state, number);
    light.position = clampEach(position, -lightPositionLimit, lightPositionLimit);
    lightLine(out, number, "position ");
    printVec3(out, light.position);
    out << std::endl;
}

void panelSetLightColorOf(InteractionState& state, int number, Vec3 color, std::ostream& out) {
    if (number == 1) {
        panelSetLightColor(state, color, out);
        return;
    }
    Light& light = numbered(state, number);
    light.color = clampEach(color, 0.0f, 1.0f);
    lightLine(out, number, "color ");
    printVec3(out, light.color);
    out << std::endl;
}

void panelSetLightDirection(InteractionState& state, int number, Vec3 direction, std::ostream& out) {
    Light& light = numbered(state, number);
    const Vec3 limited = clampEach(direction, -lightDirectionLimit, lightDirectionLimit);
    // A direction of length 0 points nowhere, so the old one is kept and printed. What is stored
    // is not brought to length 1 here: (0.5, 0, 0) stays as it is.
    if (limited.x != 0.0f || limited.y != 0.0f || limited.z != 0.0f) {
        light.direction = limited;
    }
    lightLine(out, number, "direction ");
    printVec3(out, light.direction);
    out << std::endl;
}

// rangeRow and ownFalloff are left alone, so switching to another falloff and back finds the
// earlier settings again.
void panelChooseFalloff(InteractionState& state, int number, FalloffChoice falloff, std::ostream& out) {
    Light& light = numbered(state, number);
    light.falloff = falloff;
    printFalloff(out, number, light);
}

void panelChooseFalloffRange(InteractionState& state, int number, int rangeRow, std::ostream& out) {
    Light& light = numbered(state, number);
    light.falloff = FalloffChoice::Range;
    light.rangeRow = std::clamp(rangeRow, 0, falloffRangeCount - 1);
    printFalloff(out, number, light);
}

void panelSetOwnFalloff(InteractionState& state, int number, FalloffTerms terms, std::ostream& out) {
    Light& light = numbered(state, number);
    light.falloff = FalloffChoice::Own;
    // The terms are divisors in 1 / (c + l d + q d^2). With c raised from 0 to 0.05 the quotient
    // at distance 0 is 20 instead of a division by 0.
    light.ownFalloff = {.constant = std::clamp(terms.constant, ownFalloffConstantMin, ownFalloffTermMax),
                        .linear = std::clamp(terms.linear, 0.0f, ownFalloffTermMax),
                        .quadratic = std::clamp(terms.quadratic, 0.0f, ownFalloffTermMax)};
    printFalloff(out, number, light);
}

void panelSetSpotInnerCone(InteractionState& state, int number, float degrees, std::ostream& out) {
    Light& light = numbered(state, number);
    light.innerConeDegrees = std::clamp(degrees, 0.0f, coneDegreesMax);
    // Keeps the inner angle from passing the outer. With the outer at 30, an inner angle of 40
    // moves the outer to 40; an inner of 20 leaves it at 30.
    light.outerConeDegrees = std::max(light.outerConeDegrees, light.innerConeDegrees);
    printCone(out, number, light);
}

void panelSetSpotOuterCone(InteractionState& state, int number, float degrees, std::ostream& out) {
    Light& light = numbered(state, number);
    light.outerConeDegrees = std::clamp(degrees, 0.0f, coneDegreesMax);
    // The same rule from the other side: with the inner at 30, an outer angle of 20 pulls the
    // inner down to 20.
    light.innerConeDegrees = std::min(light.innerConeDegrees, light.outerConeDegrees);
    printCone(out, number, light);
}

void panelSetAmbientColor(InteractionState& state, std::optional<Vec3> color, std::ostream& out) {
    out << "Panel, ambientColor ";
    if (color) {
        state.scene.ambientColor = clampEach(*color, 0.0f, 1.0f);
        printVec3(out, *state.scene.ambientColor);
    } else {
        state.scene.ambientColor.reset();
        out << "light 1's";
    }
    out << std::endl;
}

void panelSetLightGuides(InteractionState& state, bool shown, std::ostream& out) {
    state.scene.lightGuidesShown = shown;
    out << "Panel, lightGuides " << state.scene.lightGuidesShown << std::endl;
}

void panelSetPaused(PauseClock& pauseClock, bool paused, double now, std::ostream& out) {
    // togglePause flips the clock, so calling it when the wanted state already holds would do the
    // opposite of what was asked.
    if (pauseClock.paused != paused) {
        togglePause(pauseClock, now);
    }
    out << "Panel, paused " << pauseClock.paused << std::endl;
}

void panelSetCompare(PanelState& panel, bool compare, int renderingType, std::ostream& out) {
    // Applies just at the change from off to on. While compare mode is already on, both halves may
    // be given the same type and this leaves them so.
    if (compare && !panel.compare && panel.compareType == renderingType) {
        panel.compareType = nextRenderingType(renderingType);
    }
    panel.compare = compare;
    out << "Panel, compare " << panel.compare << std::endl;
}

void panelChooseCompareType(PanelState& panel, int renderingType, std::ostream& out) {
    panel.compareType = limitRenderingType(renderingType);
    out << "Panel, compareType " << panel.compareType << std::endl;
}

void panelChooseTermView(InteractionState& state, TermView view, std::ostream& out) {
    // The view stored is the one in the note that noteForTermView finds, so the state and the
    // printed name come from the same table.
    state.scene.shownTerm = noteForTermView(view).view;
    out << "Panel, shownTerm " << noteForTermView(state.scene.shownTerm).name << std::endl;
}

void panelChooseCompareShading(PanelState& panel, Shading shading, std::ostream& out) {
    panel.compareShading = shading;
    out << "Panel, compareShading " << shadingName(panel.compareShading) << std::endl;
}

void panelChooseColorSpace(InteractionState& state, ColorSpace space, std::ostream& out) {
    state.scene.colorSpace = space;
    out << "Panel, colorSpace " << colorSpaceName(state.scene.colorSpace) << std::endl;
}

void panelChooseCompareColorSpace(PanelState& panel, ColorSpace space, std::ostream& out) {
    panel.compareColorSpace = space;
    out << "Panel, compareColorSpace " << colorSpaceName(panel.compareColorSpace) << std::endl;
}

// The rendering type is part of lighting, so it goes back too. The mesh, the surface, the shading,
// the colour space, the shown term and the light guides stay as they are, and so do the pause and
// compare mode.
void panelReset(InteractionState& state, const InteractionState& start, Camera& cam, std::ostream& out) {
    state.scene.lighting = start.scene.lighting;
    // Has to go back together with lighting, which holds the shininess made from this exponent;
    // otherwise the slider and the picture would disagree.
    state.specularShiny_log = start.specularShiny_log;
    state.scene.lights = start.scene.lights;
    state.scene.ambientColor = start.scene.ambientColor;
    cam = makeStartCamera();
    out << "Panel, reset" << std::endl;
}
