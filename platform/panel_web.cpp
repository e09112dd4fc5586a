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
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "decisions/controls.h"
#include "decisions/panel.h"
#include "platform/callbacks.h"
#include "platform/panel_gui.h"
#include "scene/lighting_model.h"
#include "scene/probe_arrows.h"
#include "scene/ray_hit.h"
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
    std::int32_t shownTerm;
    std::int32_t objectMesh;  // 0 quads, 1 cubes, 2 sphere, 3 torus, 4 the model
    std::int32_t shading;     // 0 per pixel, 1 per vertex
    std::int32_t compareShading;
    std::int32_t modelLoaded;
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
    {"shownTerm",          offsetof(PageSettings, shownTerm),             false},
    {"objectMesh",         offsetof(PageSettings, objectMesh),            false},
    {"shading",            offsetof(PageSettings, shading),               false},
    {"compareShading",     offsetof(PageSettings, compareShading),        false},
    {"modelLoaded",        offsetof(PageSettings, modelLoaded),           false},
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

EM_JS(void, describeTermView, (int view, const char* name, const char* what), {
    if (Module.describeTermView) {
        Module.describeTermView(view, UTF8ToString(name), UTF8ToString(what));
    }
});

EM_JS(void, describeProbeArrow, (const char* name, const char* what, float red, float green, float blue), {
    if (Module.describeProbeArrow) {
        Module.describeProbeArrow(UTF8ToString(name), UTF8ToString(what), [ red, green, blue ]);
    }
});

// One probe, once: what the pixel shows (0 background, 1 an object, 2 the
// light's marker), its numbers as the ProbeNumbers record lays them out, and
// the names of the arrows drawn.
EM_JS(void, showProbe, (int target, const float* numbers, int count, const char* arrows), {
    if (Module.showProbe) {
        Module.showProbe(target, Array.from(HEAPF32.subarray(numbers >> 2, (numbers >> 2) + count)),
                         UTF8ToString(arrows));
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
    for (const TermViewNote& note : termViewNotes) {
        describeTermView(static_cast<int>(note.view), note.name, note.what);
    }
    for (const ProbeArrowNote& note : probeArrowNotes) {
        describeProbeArrow(note.name, note.what, note.color.x, note.color.y, note.color.z);
    }
}

// A probe's numbers in the order page.js reads them.
struct ProbeNumbers {
    float pixelX, pixelY, object, renderingType;
    float positionX, positionY, positionZ;
    float normalDotLight, highlightCosine, highlight;
    float ambient[3], diffuse[3], specular[3], sum[3], color[3], onScreen[3];
};

void copyColor(float into[3], Vec3 color) {
    into[0] = color.x;
    into[1] = color.y;
    into[2] = color.z;
}

void showProbeToPage(const ProbeResult& probe) {
    ProbeNumbers numbers{};
    numbers.pixelX = static_cast<float>(probe.pixel.x);
    numbers.pixelY = static_cast<float>(probe.pixel.y);
    numbers.object = static_cast<float>(probe.hit.object);
    numbers.renderingType = static_cast<float>(probe.renderingType);
    numbers.positionX = probe.hit.position.x;
    numbers.positionY = probe.hit.position.y;
    numbers.positionZ = probe.hit.position.z;
    numbers.normalDotLight = probe.terms.normalDotLight;
    numbers.highlightCosine = probe.terms.highlightCosine;
    numbers.highlight = probe.terms.highlight;
    copyColor(numbers.ambient, probe.terms.ambient);
    copyColor(numbers.diffuse, probe.terms.diffuse);
    copyColor(numbers.specular, probe.terms.specular);
    copyColor(numbers.sum, probe.terms.sum);
    copyColor(numbers.color, probe.terms.color);
    copyColor(numbers.onScreen,
              {probe.onScreen.red / 255.0f, probe.onScreen.green / 255.0f, probe.onScreen.blue / 255.0f});
    std::string arrows;
    for (const ProbeArrowNote& note : probeArrowNotes) {
        if (showsArrow(probe.renderingType, note.arrow)) {
            arrows += note.name;
        }
    }
    const int target = probe.hit.target == ProbeTarget::Object        ? 1
                       : probe.hit.target == ProbeTarget::LightMarker ? 2
                                                                      : 0;
    showProbe(target, &numbers.pixelX, static_cast<int>(sizeof numbers / sizeof(float)), arrows.c_str());
}

// The page's one list of meshes: the quads and the cubes, then each surface.
std::int32_t objectMeshOf(const SceneSettings& scene) {
    if (scene.surface == SurfaceChoice::QuadsOrCubes) {
        return scene.cubeMeshSelected != 0 ? 1 : 0;
    }
    return 1 + static_cast<std::int32_t>(scene.surface);
}

// A file dropped on the page or chosen with its button, as page.js keeps it
// beside the module: its name and its bytes.
EM_JS(int, droppedFileNameSize, (), { return lengthBytesUTF8(Module.droppedModel.name) + 1; });
EM_JS(void, copyDroppedFileName, (char* into, int size), { stringToUTF8(Module.droppedModel.name, into, size); });
EM_JS(int, droppedFileSize, (), { return Module.droppedModel.bytes.length; });
EM_JS(void, copyDroppedFile, (char* into), { HEAPU8.set(Module.droppedModel.bytes, into); });

std::int32_t colorAsRgb(Vec3 color) {
    const auto channel = [](float c) { return static_cast<std::int32_t>(std::lround(c * 255.0f)); };
    return (channel(color.x) << 16) | (channel(color.y) << 8) | channel(color.z);
}

}  // namespace

std::optional<FrontPicture> buildPanel(GLFWwindow* /*window*/, AppState& /*state*/,
                                       std::optional<PanelLayerGpu>& /*layer*/) {
    return std::nullopt;
}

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
        .shownTerm = static_cast<std::int32_t>(scene.shownTerm),
        .objectMesh = objectMeshOf(scene),
        .shading = scene.shading == Shading::Vertex ? 1 : 0,
        .compareShading = state.panel.compareShading == Shading::Vertex ? 1 : 0,
        .modelLoaded = state.model.revision != 0,
    };
    showSettings(&shown);
    static int probesShown = 0;
    if (state.probe && probesShown != state.probeCount) {
        probesShown = state.probeCount;
        showProbeToPage(*state.probe);
    }
}

void destroyPanelGui(AppState& /*state*/, std::optional<PanelLayerGpu>& /*layer*/) {}

bool panelHoldsInput() {
    return false;
}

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

// A surface in place of the quads or cubes, by its number: 1 the sphere, 2
// the torus, 3 the model.
EMSCRIPTEN_KEEPALIVE void pageChooseSurface(int surface) {
    if (surface >= 1 && surface <= 3) {
        panelChooseSurface(pageState->interaction, static_cast<SurfaceChoice>(surface), pageState->model.revision != 0,
                           std::cout);
    }
}

EMSCRIPTEN_KEEPALIVE void pageChooseShading(int vertex) {
    panelChooseShading(pageState->interaction, vertex != 0 ? Shading::Vertex : Shading::Pixel, std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageChooseCompareShading(int vertex) {
    panelChooseCompareShading(pageState->panel, vertex != 0 ? Shading::Vertex : Shading::Pixel, std::cout);
}

// The file page.js holds as Module.droppedModel, loaded as a file dropped on
// the desktop's window is: written under its own name into a folder of the
// program's file system apart from its run data, read from there, removed.
EMSCRIPTEN_KEEPALIVE void pageLoadDroppedModel() {
    std::string name(static_cast<std::size_t>(droppedFileNameSize()), '\0');
    copyDroppedFileName(name.data(), static_cast<int>(name.size()));
    name.resize(name.size() - 1);
    std::string bytes(static_cast<std::size_t>(droppedFileSize()), '\0');
    copyDroppedFile(bytes.data());
    const std::filesystem::path folder = "dropped";
    const std::filesystem::path path = folder / std::filesystem::path(name).filename();
    std::error_code ignored;  // a file that cannot be written is refused by its reading
    std::filesystem::create_directories(folder, ignored);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    handleDroppedModel(pageState->interaction, pageState->model, path.string(), std::cout, std::cerr);
    std::filesystem::remove(path, ignored);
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

EMSCRIPTEN_KEEPALIVE void pageChooseTermView(int view) {
    panelChooseTermView(pageState->interaction, static_cast<TermView>(view), std::cout);
}

EMSCRIPTEN_KEEPALIVE void pageReset() {
    panelReset(pageState->interaction, pageState->startInteraction, pageState->camera, std::cout);
}

}  // extern "C"
