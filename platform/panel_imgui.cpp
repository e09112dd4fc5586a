//  panel_imgui.cpp
//  The panel's widgets with Dear ImGui, and the glue between our callbacks
//  and the library's GLFW and OpenGL 3 backends.
#include "platform/panel_gui.h"

#include <cstdio>
#include <iostream>

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "decisions/controls.h"
#include "decisions/limits.h"
#include "platform/callbacks.h"
#include "scene/lighting_model.h"
#include "scene/probe.h"

namespace {

constexpr float formulaWidth = 330.0f;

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

// The type list: the type clicked this frame, or current.
int drawTypeList(const char* label, int current) {
    int chosen = current;
    const float height = static_cast<float>(renderingTypeCount) * ImGui::GetTextLineHeightWithSpacing() +
                         2.0f * ImGui::GetStyle().FramePadding.y;
    if (ImGui::BeginListBox(label, ImVec2(-1.0f, height))) {
        for (int type = 1; type <= renderingTypeCount; ++type) {
            if (ImGui::Selectable(noteForRenderingType(type).name, type == current)) {
                chosen = type;
            }
        }
        ImGui::EndListBox();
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
    for (const SurfaceChoice surface : {SurfaceChoice::Sphere, SurfaceChoice::Torus, SurfaceChoice::Model}) {
        if (surface == SurfaceChoice::Model && !modelLoaded) {
            continue;
        }
        const bool chosen = scene.surface == surface;
        ImGui::SameLine();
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

// The library's context and its two backends, set up on the first opening,
// in a frame, before the panel is first drawn.
void createPanelGui(GLFWwindow* window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel's place is not saved between runs
    // Whether the cursor is captured is the program's to decide (Tab), never the library's.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    ImGui_ImplGlfw_InitForOpenGL(window, false);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImVec4 swatchOf(Vec3 color) {
    const Vec3 c = clampColor(color);
    return {c.x, c.y, c.z, 1.0f};
}

// One row of the probe's table: the value as the shader has it, as 0 to
// 255 a channel, and a swatch.
void drawTermRow(const char* name, Vec3 value) {
    const ColorBytes bytes = colorBytes(value);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(name);
    ImGui::TableNextColumn();
    ImGui::Text("%.3f %.3f %.3f", static_cast<double>(value.x), static_cast<double>(value.y),
                static_cast<double>(value.z));
    ImGui::TableNextColumn();
    ImGui::Text("%3d %3d %3d", bytes.red, bytes.green, bytes.blue);
    ImGui::TableNextColumn();
    ImGui::ColorButton(name, swatchOf(value), ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoDragDrop,
                       ImVec2(28.0f, 0.0f));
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
    for (const TermViewNote& note : termViewNotes) {
        ImGui::RadioButton(note.name, &view, static_cast<int>(note.view));
        ImGui::SameLine();
    }
    ImGui::TextUnformatted("(V)");
    if (view != static_cast<int>(state.scene.shownTerm)) {
        panelChooseTermView(state, static_cast<TermView>(view), out);
    }
    if (!app.probe) {
        ImGui::TextWrapped("Tab frees the cursor; then click a point of the picture to see why it has its colour.");
        return;
    }
    const ProbeResult& probe = *app.probe;
    if (probe.hit.target != ProbeTarget::Object) {
        ImGui::Text("pixel %d,%d: %s", probe.pixel.x, probe.pixel.y,
                    probe.hit.target == ProbeTarget::Background ? "the background" : "the light's marker");
        ImGui::SameLine();
        ImGui::ColorButton(
            "on screen",
            swatchOf({probe.onScreen.red / 255.0f, probe.onScreen.green / 255.0f, probe.onScreen.blue / 255.0f}),
            ImGuiColorEditFlags_NoTooltip, ImVec2(28.0f, 0.0f));
        return;
    }
    const LightingTerms& terms = probe.terms;
    const Vec3 at = probe.hit.position;
    ImGui::Text("pixel %d,%d: object %u at (%.3f, %.3f, %.3f), type %d", probe.pixel.x, probe.pixel.y, probe.hit.object,
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z), probe.renderingType);
    ImGui::Text("n.l = %.4f   %s = %.4f   power max(%s, 0)^s = %.4f", static_cast<double>(terms.normalDotLight),
                usesHalfVector(probe.renderingType) ? "n.h" : "r.v", static_cast<double>(terms.highlightCosine),
                usesHalfVector(probe.renderingType) ? "n.h" : "r.v", static_cast<double>(terms.highlight));
    if (ImGui::BeginTable("terms", 4, ImGuiTableFlags_SizingFixedFit)) {
        drawTermRow("ambient", terms.ambient);
        drawTermRow("+ diffuse", terms.diffuse);
        drawTermRow("+ specular", terms.specular);
        drawTermRow("= sum", terms.sum);
        drawTermRow("clamped", terms.color);
        drawTermRow("on screen",
                    {probe.onScreen.red / 255.0f, probe.onScreen.green / 255.0f, probe.onScreen.blue / 255.0f});
        ImGui::EndTable();
    }
    for (const ProbeArrowNote& note : probeArrowNotes) {
        if (showsArrow(probe.renderingType, note.arrow)) {
            ImGui::ColorButton(note.name, swatchOf(note.color),
                               ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoDragDrop, ImVec2(12.0f, 12.0f));
            ImGui::SameLine();
            ImGui::Text("%s  %s", note.name, note.what);
        }
    }
}

// The table of controls, one row each.
void drawControlsHelp() {
    if (ImGui::CollapsingHeader("Controls")) {
        for (const Control& control : controls) {
            ImGui::TextUnformatted(control.input);
            ImGui::SameLine(150.0f);
            ImGui::TextUnformatted(control.does);
        }
    }
}

}  // namespace

void destroyPanelGui(AppState& state) {
    if (!state.panel.guiCreated) {
        return;
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    state.panel.guiCreated = false;
}

void forwardKeyToPanel(GLFWwindow* window, int key, int scancode, int action, int mods) {
    ImGui_ImplGlfw_KeyCallback(window, key, scancode, action, mods);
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

void drawPanel(GLFWwindow* window, AppState& app) {
    if (!app.panel.open) {
        return;
    }
    if (!app.panel.guiCreated) {
        createPanelGui(window);
        installPanelCallbacks(window);
        app.panel.guiCreated = true;
    }
    PanelState& panel = app.panel;
    InteractionState& state = app.interaction;
    PauseClock& pauseClock = app.pauseClock;
    ImGuiIO& io = ImGui::GetIO();
    if (cursorCaptured(window)) {
        io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    } else {
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouse;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();

    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("Panel (H hides, Tab frees the mouse)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PushItemWidth(210.0f);
    std::ostream& out = std::cout;
    const LightingParams lighting = state.scene.lighting;

    const int type = drawTypeList("##type", lighting.renderingType);
    if (type != lighting.renderingType) {
        panelChooseRenderingType(state, type, out);
    }
    // Two lines hold the longest formula; they are kept for every type, so
    // the controls below never move.
    ImGui::BeginChild("formula", ImVec2(formulaWidth, 2.0f * ImGui::GetTextLineHeightWithSpacing()));
    ImGui::TextWrapped("%s", noteForRenderingType(state.scene.lighting.renderingType).formula);
    ImGui::EndChild();

    drawMeshChoice(state, app.model.revision != 0, out);
    const Shading shading = drawShadingChoice("##shading", state.scene.shading);
    if (shading != state.scene.shading) {
        panelChooseShading(state, shading, out);
    }

    // Typed-in values are not offered: every change is a drag or a click.
    constexpr ImGuiSliderFlags sliderFlags = ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput;
    float ambient = lighting.ambientIntensity;
    if (ImGui::SliderFloat("ambient (ka)", &ambient, intensityMin, intensityMax, "%.2f", sliderFlags)) {
        panelSetAmbientIntensity(state, ambient, out);
    }
    float diffuse = lighting.diffuseIntensity;
    if (ImGui::SliderFloat("diffuse (kd)", &diffuse, intensityMin, intensityMax, "%.2f", sliderFlags)) {
        panelSetDiffuseIntensity(state, diffuse, out);
    }
    float specular = lighting.specularIntensity;
    if (ImGui::SliderFloat("specular (ks)", &specular, intensityMin, intensityMax, "%.2f", sliderFlags)) {
        panelSetSpecularIntensity(state, specular, out);
    }
    int shinyLog = state.specularShiny_log;
    char shininessLabel[32];
    std::snprintf(shininessLabel, sizeof shininessLabel, "%g", static_cast<double>(lighting.specularShinyness));
    if (ImGui::SliderInt("shininess (s)", &shinyLog, shinyLogMin, shinyLogMax, shininessLabel, sliderFlags)) {
        panelSetShinyLog(state, shinyLog, out);
    }

    ImGui::Separator();
    const LightSettings light = state.scene.light;
    float position[3] = {light.position.x, light.position.y, light.position.z};
    if (ImGui::SliderFloat3("light position", position, -lightPositionLimit, lightPositionLimit, "%.2f", sliderFlags)) {
        panelSetLightPosition(state, {position[0], position[1], position[2]}, out);
    }
    float color[3] = {light.color.x, light.color.y, light.color.z};
    if (ImGui::ColorEdit3("light colour", color, ImGuiColorEditFlags_NoInputs)) {
        panelSetLightColor(state, {color[0], color[1], color[2]}, out);
    }

    ImGui::Separator();
    bool paused = pauseClock.paused;
    if (ImGui::Checkbox("pause (Space)", &paused)) {
        panelSetPaused(pauseClock, paused, app.spinClock(), out);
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
        const int compareType = drawTypeList("##compare", panel.compareType);
        if (compareType != panel.compareType) {
            panelChooseCompareType(panel, compareType, out);
        }
        const Shading compareShading = drawShadingChoice("##compareShading", panel.compareShading);
        if (compareShading != panel.compareShading) {
            panelChooseCompareShading(panel, compareShading, out);
        }
    }
    ImGui::PopItemWidth();
    drawWhyThisColour(app, out);
    drawControlsHelp();
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    panel.drawnAt = {at.x, at.y, at.x + size.x, at.y + size.y};
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
