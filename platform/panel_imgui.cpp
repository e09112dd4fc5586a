//  panel_imgui.cpp
//  The panel's widgets with Dear ImGui, and the glue between our callbacks
//  and the library's GLFW and OpenGL 3 backends.
#include "platform/panel_gui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <vector>

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "decisions/controls.h"
#include "decisions/limits.h"
#include "gl/panel_layer.h"
#include "platform/callbacks.h"
#include "scene/lighting_model.h"
#include "scene/probe_arrows.h"
#include "scene/ray_hit.h"

namespace {

bool cursorCaptured(GLFWwindow* window) {
    return glfwGetInputMode(window, GLFW_CURSOR) == GLFW_CURSOR_DISABLED;
}

// The free cursor over the panel now, holding one of its sliders, or with a
// popup of it open (a click elsewhere closes the popup). The cursor's own
// place is asked, never the library's view from the last frame: after a
// quick move that view is stale, and a click or a wheel notch lands where
// the cursor is.
bool panelHasCursor(GLFWwindow* window, const PanelState& panel) {
    if (cursorCaptured(window)) {
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    return panelUnderCursor(panel, x, y) || ImGui::IsAnyItemActive() ||
           ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
}

// The rendering types as a drop-down list: the type chosen this frame, or current.
int drawTypeChoice(const char* label, int current) {
    int chosen = current;
    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::BeginCombo(label, noteForRenderingType(current).name)) {
        for (int type = 1; type <= renderingTypeCount; ++type) {
            if (ImGui::Selectable(noteForRenderingType(type).name, type == current)) {
                chosen = type;
            }
        }
        ImGui::EndCombo();
    }
    return chosen;
}

// The objects' mesh: the quads and the cubes, the round surfaces, and the
// model once one is loaded; the click goes to its decision.
void drawMeshChoice(InteractionState& state, bool modelLoaded, std::ostream& out) {
    const SceneSettings& scene = state.scene;
    const bool flat = scene.surface == SurfaceChoice::QuadsOrCubes;
    for (const int cubes : {0, 1}) {
        const bool chosen = flat && scene.cubeMeshSelected == cubes;
        if (cubes == 1) {
            ImGui::SameLine();
        }
        if (ImGui::RadioButton(cubes == 1 ? "cubes" : "quads", chosen) && !chosen) {
            panelChooseMesh(state, cubes, out);
        }
    }
    // The round surfaces and the model on a row of their own.
    for (const SurfaceChoice surface : {SurfaceChoice::Sphere, SurfaceChoice::Torus, SurfaceChoice::Model}) {
        if (surface == SurfaceChoice::Model && !modelLoaded) {
            continue;
        }
        const bool chosen = scene.surface == surface;
        if (surface != SurfaceChoice::Sphere) {
            ImGui::SameLine();
        }
        if (ImGui::RadioButton(surfaceName(surface), chosen) && !chosen) {
            panelChooseSurface(state, surface, modelLoaded, out);
        }
    }
}

// Per-pixel or per-vertex shading: the one clicked this frame, or current.
Shading drawShadingChoice(const char* id, Shading current) {
    Shading chosen = current;
    ImGui::PushID(id);
    ImGui::TextUnformatted("lit per");
    for (const Shading shading : {Shading::Pixel, Shading::Vertex}) {
        ImGui::SameLine();
        if (ImGui::RadioButton(shadingName(shading), current == shading)) {
            chosen = shading;
        }
    }
    ImGui::PopID();
    return chosen;
}

// The style and the font at a content scale: the dark style made opaque
// (the panel covers the scene, which is then not drawn under it), and the
// library's own font drawn at the scaled size rather than magnified.
void styleForScale(float scale) {
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.Colors[ImGuiCol_WindowBg].w = 1.0f;
    style.ScaleAllSizes(scale);
    ImGui::GetStyle() = style;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig font;
    font.SizePixels = std::round(13.0f * scale);
    io.Fonts->AddFontDefault(&font);
}

// The content scale the style and the font were last made for.
float styledScale = 0.0f;

// The library's context and its two backends, set up on the first opening,
// in a frame, before the panel is first drawn.
void createPanelGui(GLFWwindow* window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel's place is not saved between runs
    // Whether the cursor is captured is the program's to decide (Tab), never the library's.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Which keys reach the library is ours to decide too (keyGoesToPanel):
    // with them it moves through the widgets and closes popups.
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui_ImplGlfw_InitForOpenGL(window, false);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// Follows the window's content scale, at the first opening and whenever the
// window moves to a monitor of another scale.
void followContentScale(GLFWwindow* window) {
    float scale = 1.0f;
    float unused = 1.0f;
    glfwGetWindowContentScale(window, &scale, &unused);
    if (scale <= 0.0f || scale == styledScale) {
        return;
    }
    const bool fontUploaded = styledScale != 0.0f;
    styleForScale(scale);
    if (fontUploaded) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    styledScale = scale;
}

ImVec4 swatchOf(Vec3 color) {
    const Vec3 c = clampColor(color);
    return {c.x, c.y, c.z, 1.0f};
}

// One row of the probe's table: the value as 0 to 255 a channel, as the
// console line has it, and a swatch; hovered, the value as the shader has it.
void drawTermRow(const char* name, Vec3 value) {
    const ColorBytes bytes = colorBytes(value);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(name);
    ImGui::TableNextColumn();
    ImGui::Text("%3d %3d %3d", bytes.red, bytes.green, bytes.blue);
    ImGui::TableNextColumn();
    const float swatch = ImGui::GetFrameHeight();
    ImGui::ColorButton(name, swatchOf(value), ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoDragDrop,
                       ImVec2(swatch, 0.0f));
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s %.4f %.4f %.4f", name, static_cast<double>(value.x), static_cast<double>(value.y),
                          static_cast<double>(value.z));
    }
}

Vec3 colorOfBytes(ColorBytes bytes) {
    return {bytes.red / 255.0f, bytes.green / 255.0f, bytes.blue / 255.0f};
}

// Why this colour: the term view, and the last probe's numbers beside the
// colour read back from the frame, with the arrows' legend.
void drawWhyThisColour(AppState& app, std::ostream& out) {
    // Open from the start when the run starts with a probe.
    if (!ImGui::CollapsingHeader("Why this colour", app.probe ? ImGuiTreeNodeFlags_DefaultOpen : 0)) {
        return;
    }
    InteractionState& state = app.interaction;
    int view = static_cast<int>(state.scene.shownTerm);
    ImGui::TextUnformatted("show (V)");
    int onRow = 0;
    for (const TermViewNote& note : termViewNotes) {
        // Three to a row, so the five fit the panel's width.
        if (onRow++ % 3 != 0) {
            ImGui::SameLine();
        }
        ImGui::RadioButton(note.name, &view, static_cast<int>(note.view));
    }
    if (view != static_cast<int>(state.scene.shownTerm)) {
        panelChooseTermView(state, static_cast<TermView>(view), out);
    }
    if (!app.probe) {
        ImGui::TextWrapped("Tab frees the cursor; then click a point of the picture to see why it has its colour.");
        return;
    }
    const ProbeResult& probe = *app.probe;
    if (probe.hit.target != ProbeTarget::Object) {
        ImGui::TextWrapped("pixel %d,%d: %s", probe.pixel.x, probe.pixel.y,
                           probe.hit.target == ProbeTarget::Background ? "the background" : "the light's marker");
        ImGui::SameLine();
        ImGui::ColorButton("on screen", swatchOf(colorOfBytes(probe.onScreen)), ImGuiColorEditFlags_NoTooltip);
        return;
    }
    const LightingTerms& terms = probe.terms;
    const Vec3 at = probe.hit.position;
    const char* highlightName = usesHalfVector(probe.renderingType) ? "n.h" : "r.v";
    ImGui::TextWrapped("pixel %d,%d: object %u at (%.3f, %.3f, %.3f), type %d", probe.pixel.x, probe.pixel.y,
                       probe.hit.object, static_cast<double>(at.x), static_cast<double>(at.y),
                       static_cast<double>(at.z), probe.renderingType);
    ImGui::TextWrapped("n.l = %.4f, %s = %.4f, max(%s, 0)^s = %.4f", static_cast<double>(terms.normalDotLight),
                       highlightName, static_cast<double>(terms.highlightCosine), highlightName,
                       static_cast<double>(terms.highlight));
    if (ImGui::BeginTable("terms", 3, ImGuiTableFlags_SizingFixedFit)) {
        drawTermRow("ambient", terms.ambient);
        drawTermRow("+ diffuse", terms.diffuse);
        drawTermRow("+ specular", terms.specular);
        drawTermRow("= sum", terms.sum);
        drawTermRow("clamped", terms.color);
        drawTermRow("on screen", colorOfBytes(probe.onScreen));
        ImGui::EndTable();
    }
    const float legendSwatch = ImGui::GetTextLineHeight();
    for (const ProbeArrowNote& note : probeArrowNotes) {
        if (showsArrow(probe.renderingType, note.arrow)) {
            ImGui::ColorButton(note.name, swatchOf(note.color),
                               ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoDragDrop,
                               ImVec2(legendSwatch, legendSwatch));
            ImGui::SameLine();
            ImGui::TextWrapped("%s  %s", note.name, note.what);
        }
    }
}

// The table of controls, one row each.
void drawControlsHelp() {
    if (ImGui::CollapsingHeader("Controls") && ImGui::BeginTable("controls", 2, ImGuiTableFlags_SizingStretchProp)) {
        for (const Control& control : controls) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextWrapped("%s", control.input);
            ImGui::TableNextColumn();
            ImGui::TextWrapped("%s", control.does);
        }
        ImGui::EndTable();
    }
}

// The objects, their shading, the pause, the reset and compare mode.
void drawSceneSection(AppState& app, std::ostream& out) {
    if (!ImGui::CollapsingHeader("Scene")) {
        return;
    }
    InteractionState& state = app.interaction;
    PanelState& panel = app.panel;
    drawMeshChoice(state, app.model.revision != 0, out);
    const Shading shading = drawShadingChoice("##shading", state.scene.shading);
    if (shading != state.scene.shading) {
        panelChooseShading(state, shading, out);
    }
    bool paused = app.pauseClock.paused;
    if (ImGui::Checkbox("pause (Space)", &paused)) {
        panelSetPaused(app.pauseClock, paused, app.spinClock(), out);
    }
    ImGui::SameLine();
    if (ImGui::Button("reset")) {
        panelReset(state, app.startInteraction, app.camera, out);
    }
    bool compare = panel.compare;
    if (ImGui::Checkbox("compare: right half in", &compare)) {
        panelSetCompare(panel, compare, state.scene.lighting.renderingType, out);
    }
    if (panel.compare) {
        const int compareType = drawTypeChoice("##compare", panel.compareType);
        if (compareType != panel.compareType) {
            panelChooseCompareType(panel, compareType, out);
        }
        const Shading compareShading = drawShadingChoice("##compareShading", panel.compareShading);
        if (compareShading != panel.compareShading) {
            panelChooseCompareShading(panel, compareShading, out);
        }
    }
}

// The light's four values and where it is and what colour.
void drawLightSection(InteractionState& state, std::ostream& out) {
    if (!ImGui::CollapsingHeader("Light", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    const LightingParams lighting = state.scene.lighting;
    // Typed-in values are not offered: every change is a drag, a click or a key.
    constexpr ImGuiSliderFlags sliderFlags = ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput;
    float ambient = lighting.ambientIntensity;
    if (ImGui::SliderFloat("ka ambient", &ambient, intensityMin, intensityMax, "%.2f", sliderFlags)) {
        panelSetAmbientIntensity(state, ambient, out);
    }
    float diffuse = lighting.diffuseIntensity;
    if (ImGui::SliderFloat("kd diffuse", &diffuse, intensityMin, intensityMax, "%.2f", sliderFlags)) {
        panelSetDiffuseIntensity(state, diffuse, out);
    }
    float specular = lighting.specularIntensity;
    if (ImGui::SliderFloat("ks specular", &specular, intensityMin, intensityMax, "%.2f", sliderFlags)) {
        panelSetSpecularIntensity(state, specular, out);
    }
    int shinyLog = state.specularShiny_log;
    char shininessLabel[32];
    std::snprintf(shininessLabel, sizeof shininessLabel, "%g", static_cast<double>(lighting.specularShinyness));
    if (ImGui::SliderInt("s shininess", &shinyLog, shinyLogMin, shinyLogMax, shininessLabel, sliderFlags)) {
        panelSetShinyLog(state, shinyLog, out);
    }
    const LightSettings light = state.scene.light;
    float position[3] = {light.position.x, light.position.y, light.position.z};
    if (ImGui::SliderFloat3("position", position, -lightPositionLimit, lightPositionLimit, "%.2f", sliderFlags)) {
        panelSetLightPosition(state, {position[0], position[1], position[2]}, out);
    }
    float color[3] = {light.color.x, light.color.y, light.color.z};
    if (ImGui::ColorEdit3("colour", color, ImGuiColorEditFlags_NoInputs)) {
        panelSetLightColor(state, {color[0], color[1], color[2]}, out);
    }
}

// The type, and its formula under it.
void drawTypeSection(InteractionState& state, std::ostream& out) {
    if (!ImGui::CollapsingHeader("Rendering type (R)", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    const int current = state.scene.lighting.renderingType;
    const int type = drawTypeChoice("##type", current);
    if (type != current) {
        panelChooseRenderingType(state, type, out);
    }
    // Two lines hold the longest formula; they are kept for every type, so
    // the widgets below never move.
    ImGui::BeginChild("formula", ImVec2(0.0f, 2.0f * ImGui::GetTextLineHeightWithSpacing()));
    ImGui::TextWrapped("%s", noteForRenderingType(state.scene.lighting.renderingType).formula);
    ImGui::EndChild();
}

// Where this frame's panel was laid out, as the window's pixels from its top left.
PanelBox boxOfWindow() {
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    return {.x0 = at.x, .y0 = at.y, .x1 = at.x + size.x, .y1 = at.y + size.y};
}

// Whether everything this frame's panel draws lies inside its own box: no
// popup, no tooltip over the scene. Only then is its picture kept. (The
// smoothing of the window's border reaches a pixel beyond it, and is left out.)
bool drawnWithinBox(const ImDrawData& data, PanelBox box) {
    constexpr float border = 1.5f;
    for (int list = 0; list < data.CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data.CmdLists[list]->VtxBuffer) {
            if (vertex.pos.x < box.x0 - border || vertex.pos.y < box.y0 - border || vertex.pos.x > box.x1 + border ||
                vertex.pos.y > box.y1 + border) {
                return false;
            }
        }
    }
    return true;
}

// The panel's picture as last drawn into the layer, as the bytes of its draw
// lists, to tell whether this frame's is the same.
std::vector<unsigned char> layerPicture;

// Whether this frame's draw lists are the ones last drawn into the layer;
// when not, they are remembered. Compared in place, with no copy while the
// picture stays the same.
bool samePictureAsLayer(const ImDrawData& data) {
    std::size_t at = 0;
    bool same = true;
    const auto take = [&](const void* bytes, std::size_t count) {
        const auto* first = static_cast<const unsigned char*>(bytes);
        if (same && at + count <= layerPicture.size() && std::memcmp(layerPicture.data() + at, first, count) == 0) {
            at += count;
            return;
        }
        if (same) {
            layerPicture.resize(at);
            same = false;
        }
        layerPicture.insert(layerPicture.end(), first, first + count);
        at += count;
    };
    take(&data.DisplaySize, sizeof data.DisplaySize);
    take(&data.FramebufferScale, sizeof data.FramebufferScale);
    for (int index = 0; index < data.CmdListsCount; ++index) {
        const ImDrawList& list = *data.CmdLists[index];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            take(&command.ClipRect, sizeof command.ClipRect);
            take(&command.TextureId, sizeof command.TextureId);
            take(&command.VtxOffset, sizeof command.VtxOffset);
            take(&command.IdxOffset, sizeof command.IdxOffset);
            take(&command.ElemCount, sizeof command.ElemCount);
        }
        take(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        take(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    }
    if (same && at != layerPicture.size()) {
        layerPicture.resize(at);
        same = false;
    }
    return same;
}

bool layerCurrent = false;  // the layer holds the last picture it was asked to
// The box of the framebuffer the kept picture covers, while the panel's
// picture is kept (nothing of it is drawn outside its box).
std::optional<FramebufferBox> keptBox;
// The library reads which keys are down once a frame, so a key pressed and
// released between two of its frames (a quick tap on a busy machine), or
// tapped twice, would be seen once or not at all. Its key events wait here
// and are handed on between its frames, each frame taking them up to the
// first that would change a key a second time.
struct PanelKeyEvent {
    int key;
    int scancode;
    int action;
    int mods;
};
std::deque<PanelKeyEvent> waitingKeyEvents;
std::vector<int> keysChangedThisFrame;
// The panel was closed: the keys the library saw down may have come up
// unseen, so it forgets them when it opens again.
bool keysToForget = false;

void handOnKeyEvents(GLFWwindow* window) {
    ImGuiIO& io = ImGui::GetIO();
    if (keysToForget) {
        std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
        io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
        keysToForget = false;
    }
    keysChangedThisFrame.clear();
    while (!waitingKeyEvents.empty()) {
        const PanelKeyEvent event = waitingKeyEvents.front();
        const bool changes = event.action != GLFW_REPEAT;
        if (changes && std::find(keysChangedThisFrame.begin(), keysChangedThisFrame.end(), event.key) !=
                           keysChangedThisFrame.end()) {
            return;
        }
        if (changes) {
            keysChangedThisFrame.push_back(event.key);
        }
        waitingKeyEvents.pop_front();
        ImGui_ImplGlfw_KeyCallback(window, event.key, event.scancode, event.action, event.mods);
    }
}

// Whether the panel had the keyboard in the last frame, to focus it or let
// it go when that changes.
bool hadKeyboard = false;

// Whatever the panel shows changes only through an event (a key, the mouse,
// the wheel, a resize, a dropped file), and the library settles a change
// within a few frames; after that, the kept picture is the panel's, and the
// panel is neither laid out nor drawn again until the next event.
bool keepsItsPicture(const AppState& app) {
    return layerCurrent && keptBox && app.framesSinceEvent >= framesToSettle;
}

FramebufferBox framebufferBoxOf(PanelBox box, ImVec2 framebufferScale, float framebufferHeight) {
    // Inside the panel's box to the whole pixel, so that no pixel of the
    // scene is left uncovered at its edges.
    const int x0 = static_cast<int>(std::ceil(box.x0 * framebufferScale.x));
    const int x1 = static_cast<int>(std::floor(box.x1 * framebufferScale.x));
    const int top = static_cast<int>(std::ceil(box.y0 * framebufferScale.y));
    const int bottom = static_cast<int>(std::floor(box.y1 * framebufferScale.y));
    return {.x = x0,
            .y = static_cast<int>(framebufferHeight) - bottom,
            .width = std::max(0, x1 - x0),
            .height = std::max(0, bottom - top)};
}

}  // namespace

void destroyPanelGui(AppState& state, std::optional<PanelLayerGpu>& layer) {
    if (layer) {
        deletePanelLayerGpu(*layer);
        layer.reset();
    }
    if (!state.panel.guiCreated) {
        return;
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    state.panel.guiCreated = false;
}

void forwardKeyToPanel(GLFWwindow* /*window*/, int key, int scancode, int action, int mods) {
    waitingKeyEvents.push_back({.key = key, .scancode = scancode, .action = action, .mods = mods});
}

bool forwardMouseButtonToPanel(GLFWwindow* window, const PanelState& panel, int button, int action, int mods) {
    if (!panelHasCursor(window, panel)) {
        return false;
    }
    ImGui_ImplGlfw_MouseButtonCallback(window, button, action, mods);
    return true;
}

void forwardCharToPanel(GLFWwindow* window, unsigned int codepoint) {
    ImGui_ImplGlfw_CharCallback(window, codepoint);
}

void forwardCursorEnterToPanel(GLFWwindow* window, int entered) {
    ImGui_ImplGlfw_CursorEnterCallback(window, entered);
}

bool forwardScrollToPanel(GLFWwindow* window, const PanelState& panel, double xoffset, double yoffset) {
    if (!panelHasCursor(window, panel)) {
        return false;
    }
    ImGui_ImplGlfw_ScrollCallback(window, xoffset, yoffset);
    return true;
}

bool panelHoldsInput() {
    return ImGui::IsAnyItemActive() || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
}

std::optional<FrontPicture> buildPanel(GLFWwindow* window, AppState& app, std::optional<PanelLayerGpu>& layer) {
    if (!app.panel.open) {
        keptBox.reset();
        hadKeyboard = false;
        waitingKeyEvents.clear();
        keysToForget = true;
        return std::nullopt;
    }
    if (keepsItsPicture(app)) {
        return frontPictureOf(*layer, *keptBox);
    }
    keptBox.reset();
    if (!app.panel.guiCreated) {
        createPanelGui(window);
        installPanelCallbacks(window);
        app.panel.guiCreated = true;
    }
    followContentScale(window);
    PanelState& panel = app.panel;
    ImGuiIO& io = ImGui::GetIO();
    if (cursorCaptured(window)) {
        io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    } else {
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouse;
    }
    handOnKeyEvents(window);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();

    const PanelPlace place = placePanel(io.DisplaySize.x, io.DisplaySize.y, styledScale, panel.compare);
    ImGui::SetNextWindowPos(ImVec2(place.x, place.y), ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(ImVec2(place.width, 0.0f), ImVec2(place.width, place.maxHeight));
    if (panel.keyboard && !hadKeyboard) {
        ImGui::SetNextWindowFocus();
    }
    ImGui::Begin("Panel (H hides, F6 keys)", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse);
    if (!panel.keyboard && hadKeyboard) {
        ImGui::SetWindowFocus(nullptr);
    }
    hadKeyboard = panel.keyboard;
    // Labels take what the widgets leave of the width.
    ImGui::PushItemWidth(-ImGui::GetFontSize() * 6.5f);
    std::ostream& out = std::cout;
    drawTypeSection(app.interaction, out);
    drawLightSection(app.interaction, out);
    drawSceneSection(app, out);
    ImGui::PopItemWidth();
    drawWhyThisColour(app, out);
    drawControlsHelp();
    panel.drawnAt = boxOfWindow();
    ImGui::End();
    ImGui::Render();
    if (!waitingKeyEvents.empty()) {
        app.framesSinceEvent = 0;  // the frames to come still hand on key events
    }

    ImDrawData& data = *ImGui::GetDrawData();
    if (!drawnWithinBox(data, panel.drawnAt)) {
        layerCurrent = false;
        return std::nullopt;  // drawn straight over the scene, after it
    }
    if (!layer) {
        layer = createPanelLayerGpu();
    }
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (!layerCurrent || !samePictureAsLayer(data) || layer->width != width || layer->height != height) {
        beginPanelLayer(*layer, width, height);
        ImGui_ImplOpenGL3_RenderDrawData(&data);
        endPanelLayer();
        layerCurrent = true;
    }
    keptBox = framebufferBoxOf(panel.drawnAt, data.FramebufferScale, static_cast<float>(height));
    return frontPictureOf(*layer, *keptBox);
}

void drawPanel(GLFWwindow* /*window*/, AppState& app) {
    // A popup or a tooltip reaches over the scene: the panel is drawn
    // straight over the frame.
    if (app.panel.open && !keptBox) {
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
}
