//  panel_gui.h
//  The control panel on screen. On the desktop (panel_imgui.cpp) a Dear
//  ImGui window drawn over the frame: the library installs no callbacks of
//  its own; ours forward events to it, and only while the panel is open.
//  Nothing of the library runs, and it issues no GL call, until the panel
//  first opens. In the browser (panel_web.cpp) the page beside the canvas is
//  the panel: its controls call the same decisions, and the canvas draws none.
#pragma once

#include <optional>

#include "decisions/app_state.h"
#include "gl/frame_renderer.h"
#include "gl/panel_layer.h"

struct GLFWwindow;

// The panel of this frame, laid out before the scene is drawn, so that a
// change made in it shows in the same frame. On the desktop, while the panel
// is open: its library set up on the first opening, its widgets placed
// (placePanel) and their changes made, each through the decisions in
// decisions/panel.h, printing its line; with the cursor captured the panel
// ignores the mouse, which mouse look has. While nothing of it reaches
// outside its box (no popup), its picture is kept in a texture (layer, made
// then), drawn again only when it changed, and returned for the frame to lay
// in front of the scene; with no event for a few frames it is not even laid
// out. In the browser nothing, and no picture.
std::optional<FrontPicture> buildPanel(GLFWwindow* window, AppState& state, std::optional<PanelLayerGpu>& layer);
// After the scene: on the desktop, a panel whose picture is not kept, drawn
// over the frame. In the browser: the page is shown the values the frame
// was drawn with.
void drawPanel(GLFWwindow* window, AppState& state);
// Mirrors the set-up of the first opening, the layer deleted first; called
// before the window library ends.
void destroyPanelGui(AppState& state, std::optional<PanelLayerGpu>& layer);

// Whether the panel holds the input: a popup of it is open, or one of its
// widgets is held. Only while its library is set up.
bool panelHoldsInput();

// What our own callbacks hand on while the panel is open. Mouse buttons and
// the wheel reach it only while the cursor is free.
void forwardKeyToPanel(GLFWwindow* window, int key, int scancode, int action, int mods);
void forwardCharToPanel(GLFWwindow* window, unsigned int codepoint);
void forwardCursorEnterToPanel(GLFWwindow* window, int entered);
// These two return true when the panel took the click or the wheel: the
// cursor is free and over the panel, or holds one of its sliders.
bool forwardMouseButtonToPanel(GLFWwindow* window, const PanelState& panel, int button, int action, int mods);
bool forwardScrollToPanel(GLFWwindow* window, const PanelState& panel, double xoffset, double yoffset);
