//  panel_imgui.cpp
//  The desktop's panel with Dear ImGui: the library set up on the first
//  opening, its frame and its window, and the glue between our callbacks and
//  its GLFW and OpenGL 3 backends. The widgets are in panel_widgets.cpp, the
//  kept picture in panel_kept_picture.cpp, the key events' queue in
//  panel_key_queue.cpp.
#include "platform/panel_gui.h"

#include <cmath>
#include <iostream>
#include <optional>

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/callbacks.h"
#include "platform/panel_kept_picture.h"
#include "platform/panel_key_queue.h"
#include "platform/panel_widgets.h"

namespace {

// What the library's frames carry from one to the next beside the library's
// own context. Process-wide, as that context is.
struct PanelLibrary {
    float styledScale = 0.0f;  // the content scale the style and the font were last made for
    // Whether the panel had the keyboard in the last frame, to focus it or
    // let it go when that changes.
    bool hadKeyboard = false;
} library;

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
    if (scale <= 0.0f || scale == library.styledScale) {
        return;
    }
    const bool fontUploaded = library.styledScale != 0.0f;
    styleForScale(scale);
    if (fontUploaded) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    library.styledScale = scale;
}

// Where this frame's panel was laid out, as the window's pixels from its top left.
PanelBox boxOfWindow() {
    const ImVec2 at = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    return {.x0 = at.x, .y0 = at.y, .x1 = at.x + size.x, .y1 = at.y + size.y};
}

}  // namespace

void destroyPanelGui(AppState& state, std::optional<PanelLayerGpu>& layer) {
    deletePanelPicture(layer);
    if (!state.panel.guiCreated) {
        return;
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    state.panel.guiCreated = false;
}

void forwardKeyToPanel(GLFWwindow* /*window*/, int key, int scancode, int action, int mods) {
    queuePanelKey(key, scancode, action, mods);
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
        letGoOfPanelPicture();
        library.hadKeyboard = false;
        dropPanelKeys();
        return std::nullopt;
    }
    if (const std::optional<FrontPicture> settled = settledPanelPicture(app.framesSinceEvent, layer)) {
        return settled;
    }
    letGoOfPanelPicture();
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
    handOnPanelKeys(window);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();

    const PanelPlace place = placePanel(io.DisplaySize.x, io.DisplaySize.y, library.styledScale, panel.compare);
    ImGui::SetNextWindowPos(ImVec2(place.x, place.y), ImGuiCond_Always, ImVec2(0.0f, place.growsUpwards ? 1.0f : 0.0f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(place.width, 0.0f), ImVec2(place.width, place.maxHeight));
    if (panel.keyboard && !library.hadKeyboard) {
        ImGui::SetNextWindowFocus();
    }
    ImGui::Begin("Panel (H hides, F6 keys)", nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse);
    if (!panel.keyboard && library.hadKeyboard) {
        ImGui::SetWindowFocus(nullptr);
    }
    library.hadKeyboard = panel.keyboard;
    // Labels take what the widgets leave of the width.
    ImGui::PushItemWidth(-ImGui::GetFontSize() * 6.5f);
    drawPanelItems(app, std::cout);
    ImGui::PopItemWidth();
    drawControlsSection();
    panel.drawnAt = boxOfWindow();
    ImGui::End();
    ImGui::Render();
    if (panelKeysWaiting()) {
        app.framesSinceEvent = 0;  // the frames to come still hand on key events
    }
    // Not kept, it is drawn straight over the scene, after it (drawPanel).
    return keepPanelPicture(*ImGui::GetDrawData(), panel.drawnAt, layer);
}

void drawPanel(GLFWwindow* /*window*/, AppState& app) {
    // A popup or a tooltip reaches over the scene: the panel is drawn
    // straight over the frame.
    if (app.panel.open && !panelPictureKept()) {
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
}
