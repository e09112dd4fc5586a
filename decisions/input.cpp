//  input.cpp
//  Input decisions on the interaction state and the camera.
#include "decisions/input.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

#include "decisions/controls.h"
#include "decisions/limits.h"
#include "scene/model_file.h"
#include "scene/printable.h"
#include "scene/shapes.h"

namespace {

// The scroll wheel changes intensities by a tenth per notch: the float 0.1
// widened, so a notch from 0.1 lands on the float nearest 0.2.
constexpr double intensityStepPerNotch = static_cast<double>(0.1f);

// The sum is formed in double and narrowed once, then limited. From 0.95 a step of 0.1 gives 1.05,
// which comes back as 1.
float stepIntensity(float value, double step) {
    return limitIntensity(static_cast<float>(static_cast<double>(value) + step));
}

// The exponent moves by the offset truncated toward zero.
int stepShinyLog(int shinyLog, double yoffset) {
    // The fraction is cut from the sum, inside limitShinyLog. From 5, an offset of 0.5 gives 5.5
    // and stays at 5, while -0.5 gives 4.5 and ends at 4.
    return limitShinyLog(static_cast<double>(shinyLog) + yoffset);
}

}  // namespace

float limitIntensity(float value) {
    return std::clamp(value, intensityMin, intensityMax);
}

// Limiting before the conversion gives the same result as truncating first
// and keeps an absurd value from overflowing the integer.
int limitShinyLog(double shinyLog) {
    // Written as a negated test so that a NaN, which fails every comparison, also ends at the
    // lowest exponent and never reaches the cast below.
    if (!(shinyLog >= shinyLogMin)) {
        return shinyLogMin;
    }
    if (shinyLog > shinyLogMax) {
        return shinyLogMax;
    }
    // Only values from 1 to 8 get here, so the cast always fits and merely drops the fraction: 7.9
    // becomes 7.
    return static_cast<int>(shinyLog);
}

// Out-of-range types stop at the nearest end, 0 at 1 and 9 at 7; they do not wrap around as
// nextRenderingType does.
int limitRenderingType(int renderingType) {
    return std::clamp(renderingType, 1, renderingTypeCount);
}

// The remainder is taken before the 1 is added, which keeps the result in the range that starts at
// 1: with seven types, 3 gives 4 and 7 gives 0 + 1 = 1.
int nextRenderingType(int renderingType) {
    return renderingType % renderingTypeCount + 1;
}

// The exponent and the shininess must change together, since the wheel steps the one and the
// lighting holds the other. The shininess is built from the limited exponent, so 12 is kept as 8
// and gives 256.
void setShinyLog(InteractionState& state, int shinyLog) {
    state.specularShiny_log = limitShinyLog(shinyLog);
    state.scene.lighting.specularShinyness = std::ldexp(1.0f, state.specularShiny_log);
}

// The inverse of the ldexp in setShinyLog: 32 gives 5. Rounding absorbs a logarithm that lands
// just beside a whole number. The argument must be above 0, and the result is not limited here.
int shinyLogOf(float specularShinyness) {
    return static_cast<int>(std::lround(std::log2(specularShinyness)));
}

// The lighting is built first because the exponent is derived from its shininess, 32 giving 5. The
// cursor place of 400, 300 is a placeholder: firstMouse starts true, so the first cursor event
// that turns the camera overwrites it before any travel is measured.
InteractionState makeStartInteractionState() {
    const LightingParams lighting{
        .renderingType = 1,
        .ambientIntensity = 0.1f,
        .diffuseIntensity = 1.0f,
        .specularIntensity = 0.5f,
        .specularShinyness = 32.0f,
    };
    return {
        .shiftHeld = false,
        .ctrlHeld = false,
        .altHeld = false,
        .scene = {.wireframeKeyHeld = false,
                  .cubeMeshSelected = 0,
                  .surface = SurfaceChoice::QuadsOrCubes,
                  .surfaceDetail = surfaceDetailStart,
                  .shading = Shading::Pixel,
                  .lighting = lighting,
                  .lights = lightsAtStart(),
                  .ambientColor = std::nullopt,
                  .lightGuidesShown = true,
                  .shownTerm = TermView::All,
                  .colorSpace = ColorSpace::Stored},
        .specularShiny_log = shinyLogOf(lighting.specularShinyness),
        .lastX = 400.0f,
        .lastY = 300.0f,
        .firstMouse = true,
        .fullscreenToggleAsked = false,
        .screenshotAsked = false,
        .cursorCaptured = true,
        .probeAsked = std::nullopt,
        .clicks = noClickYet,
        .windowIconified = false,
    };
}

bool handleKey(InteractionState& state, Key key, KeyAction action) {
    const Control* control = controlForKey(key);
    // Repeats must leave before the switch: there they would count as not pressed, and a held
    // Shift would lose its flag at the first repeat.
    if (control == nullptr || action == KeyAction::Repeat) {
        return false;  // key repeats never act
    }
    const bool pressed = action == KeyAction::Press;
    switch (control->command) {
        case Command::Quit:
            return pressed;
        case Command::Outlines:
            state.scene.wireframeKeyHeld = pressed;
            break;
        case Command::ShiftWheel:
            state.shiftHeld = pressed;
            break;
        case Command::CtrlWheel:
            state.ctrlHeld = pressed;
            break;
        case Command::AltWheel:
            state.altHeld = pressed;
            break;
        case Command::NextRenderingType:
            // Steps and toggles act on the press alone; acting on the release too would step twice
            // for one stroke, or undo a toggle.
            if (pressed) {
                state.scene.lighting.renderingType = nextRenderingType(state.scene.lighting.renderingType);
            }
            break;
        case Command::NextTermView:
            if (pressed) {
                state.scene.shownTerm = nextTermView(state.scene.shownTerm);
            }
            break;
        case Command::LightGuides:
            if (pressed) {
                state.scene.lightGuidesShown = !state.scene.lightGuidesShown;
            }
            break;
        case Command::NextColorSpace:
            if (pressed) {
                state.scene.colorSpace = otherColorSpace(state.scene.colorSpace);
            }
            break;
        case Command::SwitchMesh:
            // Between the quads and the cubes; from a round surface or a
            // model, back to the quads.
            if (pressed && state.scene.surface != SurfaceChoice::QuadsOrCubes) {
                state.scene.surface = SurfaceChoice::QuadsOrCubes;
                // Without this reset, a round surface or model chosen while the cubes were
                // selected would lead back to the cubes.
                state.scene.cubeMeshSelected = 0;
            } else if (pressed) {
                state.scene.cubeMeshSelected = (state.scene.cubeMeshSelected + 1) % 2;
            }
            break;
        case Command::Fullscreen:
            // A request is only ever added here, so the release that follows a press cannot erase
            // one that has not been carried out yet.
            state.fullscreenToggleAsked = state.fullscreenToggleAsked || pressed;
            break;
        case Command::Screenshot:
            state.screenshotAsked = state.screenshotAsked || pressed;
            break;
        case Command::FreeCursor:
            if (pressed) {
                state.cursorCaptured = !state.cursorCaptured;
                if (state.cursorCaptured) {
                    // The cursor may have travelled far while it was free. Forgetting its old
                    // place keeps that distance from turning the camera in one jump.
                    forgetCursorPlace(state);
                }
            }
            break;
        default:
            break;  // the panel's keys (panel.h) and the polled arrows
    }
    return false;
}

void handleMouseButton(InteractionState& state, MouseButton button, KeyAction action, ProbedPixel at, double now) {
    // Releases and the other buttons leave before leftPressMeans, so only left presses are weighed
    // as clicks.
    if (button != MouseButton::Left || action != KeyAction::Press) {
        return;
    }
    switch (leftPressMeans(state.clicks, state.cursorCaptured, at, now)) {
        case ClickMeans::Probe:
            state.probeAsked = at;
            break;
        case ClickMeans::TakeCursor:
            state.cursorCaptured = true;
            forgetCursorPlace(state);
            break;
        case ClickMeans::Nothing:
            break;
    }
}

void handleCursorPos(InteractionState& state, Camera& cam, double xpos, double ypos) {
    if (!state.cursorCaptured) {
        return;  // a free cursor is on its way to other windows, not looking around
    }
    // Taking the event's own position as the previous one makes both offsets come out at zero,
    // apart from rounding, so the camera stays where it looks.
    if (state.firstMouse) {
        state.lastX = static_cast<float>(xpos);
        state.lastY = static_cast<float>(ypos);
        state.firstMouse = false;
    }
    // Window y grows downwards; moving the cursor up looks up.
    const float xoffset = static_cast<float>(xpos - static_cast<double>(state.lastX));
    // The operands are swapped compared with x: from 300 to 290, a move up the screen, the offset
    // is +10.
    const float yoffset = static_cast<float>(static_cast<double>(state.lastY) - ypos);
    state.lastX = static_cast<float>(xpos);
    state.lastY = static_cast<float>(ypos);
    applyMouseLook(cam, xoffset, yoffset);
}

void forgetCursorPlace(InteractionState& state) {
    state.firstMouse = true;
}

void handleWindowFocus(InteractionState& state, bool focused) {
    if (focused) {
        forgetCursorPlace(state);
    }
}

void handleCursorEnter(InteractionState& state, bool entered) {
    if (entered) {
        forgetCursorPlace(state);
    }
}

void handleWindowIconify(InteractionState& state, bool iconified) {
    state.windowIconified = iconified;
    // Minimising only sets the flag; the cursor's place is forgotten on the way back, when the
    // next position reported may be anywhere.
    if (!iconified) {
        forgetCursorPlace(state);
    }
}

void handleScroll(InteractionState& state, Camera& cam, double yoffset, std::ostream& out) {
    if (!state.shiftHeld && !state.ctrlHeld && !state.altHeld) {
        applyZoomStep(cam, static_cast<float>(yoffset));
        return;
    }
    LightingParams& lighting = state.scene.lighting;
    // A notch of 1 adds a tenth and -2 takes two tenths away. The shininess exponent uses the raw
    // offset instead, one whole exponent per notch.
    const double step = yoffset * intensityStepPerNotch;
    if (state.shiftHeld && state.ctrlHeld) {
        setShinyLog(state, stepShinyLog(state.specularShiny_log, yoffset));
        // The lighting reference refers into the state that setShinyLog has just changed, so the
        // line shows the new shininess.
        out << "Shift and Ctrl held, specularShiny_log " << state.specularShiny_log << ", specularShinyness "
            << lighting.specularShinyness << std::endl;
    } else if (state.shiftHeld) {
        lighting.ambientIntensity = stepIntensity(lighting.ambientIntensity, step);
        out << "Shift held, ambientIntensity " << lighting.ambientIntensity << std::endl;
    }
    // Tested on its own, not as an else: with Shift and Alt held, one notch changes the ambient
    // and the diffuse intensity and writes two lines.
    if (state.altHeld) {
        lighting.diffuseIntensity = stepIntensity(lighting.diffuseIntensity, step);
        out << "Alt held, diffuseIntensity " << lighting.diffuseIntensity << std::endl;
    }
    if (state.ctrlHeld) {
        lighting.specularIntensity = stepIntensity(lighting.specularIntensity, step);
        out << "Ctrl held, specularIntensity " << lighting.specularIntensity << std::endl;
    }
}

void moveForHeldKeys(Camera& cam, HeldArrows held, float deltaTime) {
    // Four separate tests, so two arrows held together both move the camera within the same frame.
    if (held.up) {
        moveCamera(cam, MoveDirection::Forward, deltaTime);
    }
    if (held.down) {
        moveCamera(cam, MoveDirection::Backward, deltaTime);
    }
    if (held.left) {
        moveCamera(cam, MoveDirection::Left, deltaTime);
    }
    if (held.right) {
        moveCamera(cam, MoveDirection::Right, deltaTime);
    }
}

bool loadModel(const std::string& path, LoadedModel& model, std::ostream& out, std::ostream& err) {
    // The file is read into a separate result, and the model is touched only once no problem was
    // reported. That is what keeps the old mesh after a refusal.
    ModelReading reading = readModelFile(path);
    if (!reading.problem.empty()) {
        err << modelRefusalLine(path, reading.problem) << std::endl;
        return false;
    }
    model.mesh = std::move(reading.mesh);
    // Counts successful reads, including a second read of the same file.
    ++model.revision;
    // The count comes from the model, since the reading's mesh has been moved from. Three indices
    // make a triangle: 36 indices are 12.
    out << "Model \"" << printable(path) << "\" loaded, " << model.mesh.indices.size() / 3 << " triangles" << std::endl;
    return true;
}

void handleDroppedModel(InteractionState& state, LoadedModel& model, const std::string& path, std::ostream& out,
                        std::ostream& err) {
    // The surface switches only after a successful read, so a refused file leaves the objects
    // drawn as they were.
    if (loadModel(path, model, out, err)) {
        state.scene.surface = SurfaceChoice::Model;
    }
}
