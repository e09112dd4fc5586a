//  panel_web.cpp
//  The control panel in the browser: the page beside the canvas (web/page.js)
//  is the panel, since Dear ImGui comes from the desktop's library. At the
//  first frame the page learns the rendering types, the controls and the
//  layout of the values record; every frame it is shown the values the frame
//  was drawn with; and its controls call the functions exported here,
//  which make the panel's own decisions and print its lines. H opens nothing
//  here, and the events our callbacks would hand on go nowhere.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>

#include "decisions/controls.h"
#include "decisions/panel.h"
#include "platform/callbacks.h"
#include "platform/panel_gui.h"
#include "scene/rendering_types.h"

namespace {

// The values a frame is drawn with, as the page reads them straight from
// the program's memory: every field four bytes, described to the page once
// by pageFields below.
struct PageSettings {
    std::int32_t renderingType;
    float ambientIntensity;
    float diffuseIntensity;
    float specularIntensity;
    float specularShinyness;
    std::int32_t specularShiny_log;
    std::int32_t cubeMeshSelected;
    std::int32_t wireframeKeyHeld;
    float fieldOfView;
    float lightPositionX;
    float lightPositionY;
    float lightPositionZ;
    std::int32_t lightColor;  // 0xRRGGBB, as the page's colour input holds it
    std::int32_t paused;
    std::int32_t compare;
    std::int32_t compareType;
};

struct PageField {
    const char* name;
    std::size_t offset;
    bool isFloat;
};

// clang-format off
constexpr PageField pageFields[] = {
//   name                  offset                                         float
    {"renderingType",      offsetof(PageSettings, renderingType),         false},
    {"ambientIntensity",   offsetof(PageSettings, ambientIntensity),      true},
    {"diffuseIntensity",   offsetof(PageSettings, diffuseIntensity),      true},
    {"specularIntensity",  offsetof(PageSettings, specularIntensity),     true},
    {"specularShinyness",  offsetof(PageSettings, specularShinyness),     true},
    {"specularShiny_log",  offsetof(PageSettings, specularShiny_log),     false},
    {"cubeMeshSelected",   offsetof(PageSettings, cubeMeshSelected),      false},
    {"wireframeKeyHeld",   offsetof(PageSettings, wireframeKeyHeld),      false},
    {"fieldOfView",        offsetof(PageSettings, fieldOfView),           true},
    {"lightPositionX",     offsetof(PageSettings, lightPositionX),        true},
    {"lightPositionY",     offsetof(PageSettings, lightPositionY),        true},
    {"lightPositionZ",     offsetof(PageSettings, lightPositionZ),        true},
    {"lightColor",         offsetof(PageSettings, lightColor),            false},
    {"paused",             offsetof(PageSettings, paused),                false},
    {"compare",            offsetof(PageSettings, compare),               false},
    {"compareType",        offsetof(PageSettings, compareType),           false},
};
// clang-format on
static_assert(sizeof pageFields / sizeof pageFields[0] * 4 == sizeof(PageSettings),
              "every field of PageSettings is described to the page");

EM_JS(void, describeRenderingType, (int renderingType, const char* name, const char* formula), {
    if (Module.describeRenderingType) {
        Module.describeRenderingType(renderingType, UTF8ToString(name), UTF8ToString(formula));
    }
});

EM_JS(void, describeControl, (const char* input, const char* does), {
    if (Module.describeControl) {
        Module.describeControl(UTF8ToString(input), UTF8ToString(does));
    }
});

// The layout of PageSettings, field by field, kept beside the module for
// showSettings to read the record by.
EM_JS(void, describeSetting, (const char* name, int offset, int isFloat), {
    Module.settingFields = Module.settingFields || [];
    Module.settingFields.push({name : UTF8ToString(name), offset : offset, isFloat : isFloat != 0});
});

// Hands the page the record's values by name.
EM_JS(void, showSettings, (const void* record), {
    if (Module.showSettings) {
        const settings = {};
        for (const field of Module.settingFields) {
            const at = (record + field.offset) >> 2;
            settings[field.name] = field.isFloat ? HEAPF32[at] : HEAP32[at];
        }
        Module.showSettings(settings);
    }
});

// The state the page's controls change, set at the first frame.
AppState* pageState = nullptr;

// Everything the page is told once: the types, the controls it has, and how
// to read the values record.
void describeToPage() {
    for (int type = 1; type <= renderingTypeCount; ++type) {
        const RenderingTypeNote& note = noteForRenderingType(type);
        describeRenderingType(type, note.name, note.formula);
    }
    for (const Control& control : controls) {
        if (*browserDoes(control) != '\0') {
            describeControl(control.input, browserDoes(control));
        }
    }
    for (const PageField& field : pageFields) {
        describeSetting(field.name, static_cast<int>(field.offset), field.isFloat);
    }
}

std::int32_t colorAsRgb(Vec3 color) {
    const auto channel = [](float c) { return static_cast<std::int32_t>(std::lround(c * 255.0f)); };
    return (channel(color.x) << 16) | (channel(color.y) << 8) | channel(color.z);
}

}  // namespace

void drawPanel(GLFWwindow* window, AppState& state) {
    if (!state.panel.guiCreated) {
        pageState = &stateOf(window);
        describeToPage();
        state.panel.guiCreated = true;
    }
    const SceneSettings& scene = state.interaction.scene;
    static PageSettings shown;
    shown = {
        .renderingType = scene.lighting.renderingType,
        .ambientIntensity = scene.lighting.ambientIntensity,
        .diffuseIntensity = scene.lighting.diffuseIntensity,
        .specularIntensity = scene.lighting.specularIntensity,
        .specularShinyness = scene.lighting.specularShinyness,
        .specularShiny_log = state.interaction.specularShiny_log,
        .cubeMeshSelected = scene.cubeMeshSelected,
        .wireframeKeyHeld = scene.wireframeKeyHeld,
        .fieldOfView = state.camera.zoom,
        .lightPositionX = scene.light.position.x,
        .lightPositionY = scene.light.position.y,
        .lightPositionZ = scene.light.position.z,
        .lightColor = colorAsRgb(scene.light.color),
        .paused = state.pauseClock.paused,
        .compare = state.panel.compare,
        .compareType = state.panel.compareType,
    };
    showSettings(&shown);
}

void destroyPanelGui(AppState& /*state*/) {}

void forwardKeyToPanel(GLFWwindow* /*window*/, int /*key*/, int /*scancode*/, int /*action*/, int /*mods*/) {}

bool forwardMouseButtonToPanel(GLFWwindow* /*window*/, const PanelState& /*panel*/, int /*button*/, int /*action*/,
                               int /*mods*/) {
    return false;
}

void forwardCharToPanel(GLFWwindow* /*window*/, unsigned int /*codepoint*/) {}

void forwardCursorEnterToPanel(GLFWwindow* /*window*/, int /*entered*/) {}

bool forwardScrollToPanel(GLFWwindow* /*window*/, const PanelState& /*panel*/, double /*xoffset*/, double /*yoffset*/) {
    return false;
}

// --- The page's controls ------------------------------------------------------
// page.js calls each of these when a control changes; they act on the
// program's state as the desktop's panel does, and print its lines.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pageChooseRenderingType(int renderingType) {
    panelChooseRenderingType(pageState->interaction, renderingType, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageChooseMesh(int cubeMeshSelected) {
    panelChooseMesh(pageState->interaction, cubeMeshSelected, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetAmbientIntensity(float value) {
    panelSetAmbientIntensity(pageState->interaction, value, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetDiffuseIntensity(float value) {
    panelSetDiffuseIntensity(pageState->interaction, value, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetSpecularIntensity(float value) {
    panelSetSpecularIntensity(pageState->interaction, value, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetShinyLog(int shinyLog) {
    panelSetShinyLog(pageState->interaction, shinyLog, std::cout);
}

// One slider, one axis: the other two keep the program's own values, not
// their sliders' (which round them to the sliders' steps).
EMSCRIPTEN_KEEPALIVE void pageSetLightPositionAxis(int axis, float value) {
    Vec3 position = pageState->interaction.scene.light.position;
    float* const axes[] = {&position.x, &position.y, &position.z};
    *axes[std::clamp(axis, 0, 2)] = value;
    panelSetLightPosition(pageState->interaction, position, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetLightColor(float red, float green, float blue) {
    panelSetLightColor(pageState->interaction, {red, green, blue}, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetPaused(int paused) {
    panelSetPaused(pageState->pauseClock, paused != 0, pageState->spinClock(), std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageSetCompare(int compare) {
    panelSetCompare(pageState->panel, compare != 0, pageState->interaction.scene.lighting.renderingType, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageChooseCompareType(int renderingType) {
    panelChooseCompareType(pageState->panel, renderingType, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageReset() {
    panelReset(pageState->interaction, pageState->startInteraction, pageState->camera, std::cout);
}

}  // extern "C"
