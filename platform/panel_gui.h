//  panel_gui.h
//  The control panel on screen. On the desktop (panel_imgui.cpp) a Dear
//  ImGui window drawn over the frame: the library installs no callbacks of
//  its own; ours forward events to it, and only while the panel is open.
//  Nothing of the library runs, and it issues no GL call, until the panel
//  first opens. In the browser (panel_web.cpp) the page beside the canvas is
//  the panel: its controls call the same decisions, and the canvas draws none.
#pragma once

#include "decisions/app_state.h"

struct GLFWwindow;

// The panel of this frame, after the scene is drawn. On the desktop, while
// the panel is open: the panel drawn over the frame, its library set up on
// the first opening. Every change made in it goes through the decisions in
// decisions/panel.h and prints its line; with the cursor captured the panel
// ignores the mouse, which mouse look has. In the browser: the page is shown
// the values the frame was drawn with.
void drawPanel(GLFWwindow* window, AppState& state);
// Mirrors the set-up of the first opening; called before the window library
// ends.
void destroyPanelGui(AppState& state);

// What our own callbacks hand on while the panel is open. Mouse buttons and
// the wheel reach it only while the cursor is free.
void forwardKeyToPanel(GLFWwindow* window, int key, int scancode, int action, int mods);
void forwardCharToPanel(GLFWwindow* window, unsigned int codepoint);
void forwardCursorEnterToPanel(GLFWwindow* window, int entered);
// These two return true when the panel took the click or the wheel: the
// cursor is free and over the panel, or holds one of its sliders.
bool forwardMouseButtonToPanel(GLFWwindow* window, const PanelState& panel, int button, int action, int mods);
bool forwardScrollToPanel(GLFWwindow* window, const PanelState& panel, double xoffset, double yoffset);
