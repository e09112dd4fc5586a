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

namespace {

constexpr float formulaWidth = 330.0f;

bool cursorCaptured(GLFWwindow* window) {
    return glfwGetInputMode(window, GLFW_CURSOR) == GLFW_CURSOR_DISABLED;
}

// The free cursor over the panel now, or holding one of its sliders. The
// cursor's own place is asked, not only the library's view from the last
// frame, so a click right after a quick move lands where the cursor is.
bool panelHasCursor(GLFWwindow* window, const PanelState& panel) {
    if (cursorCaptured(window)) {
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    return panelUnderCursor(panel, x, y) || ImGui::GetIO().WantCaptureMouse;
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

    int mesh = state.scene.cubeMeshSelected;
    ImGui::RadioButton("quads", &mesh, 0);
    ImGui::SameLine();
    ImGui::RadioButton("cubes", &mesh, 1);
    if (mesh != state.scene.cubeMeshSelected) {
        panelChooseMesh(state, mesh, out);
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
    }
    ImGui::PopItemWidth();
    drawControlsHelp();
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    panel.drawnAt = {at.x, at.y, at.x + size.x, at.y + size.y};
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
