//  panel_gui.h
//  The control panel on screen: a Dear ImGui window drawn over the frame.
//  The library installs no callbacks of its own; ours forward events to it,
//  and only while the panel is open. Nothing of the library runs, and it
//  issues no GL call, until the panel first opens.
#pragma once

#include "app/input.h"
#include "app/panel.h"
#include "app/pause_clock.h"
#include "scene/camera.h"

struct GLFWwindow;

// The library's context and its two backends. Called on the first opening,
// in a frame, before the panel is first drawn.
void createPanelGui(GLFWwindow* window);
// Mirrors createPanelGui; called before the window library ends.
void destroyPanelGui();

// Draws the panel over the frame just drawn. Every change made in it goes
// through the decisions in panel.h and prints its line. With the cursor
// captured the panel ignores the mouse: mouse look has it.
void drawPanel(GLFWwindow* window, PanelState& panel, InteractionState& state, Camera& cam, PauseClock& pauseClock,
               double now);

// What our own callbacks hand on while the panel is open. Mouse buttons and
// the wheel reach it only while the cursor is free.
void forwardKeyToPanel(GLFWwindow* window, int key, int scancode, int action, int mods);
void forwardCharToPanel(GLFWwindow* window, unsigned int codepoint);
void forwardCursorEnterToPanel(GLFWwindow* window, int entered);
// These two return true when the panel took the click or the wheel: the
// cursor is free and over the panel, or holds one of its sliders.
bool forwardMouseButtonToPanel(GLFWwindow* window, const PanelState& panel, int button, int action, int mods);
bool forwardScrollToPanel(GLFWwindow* window, const PanelState& panel, double xoffset, double yoffset);
