//  panel_gui_web.cpp
//  The control panel in the browser: the canvas draws none, since Dear ImGui
//  comes from the desktop's library; the page beside the canvas is where the
//  panel's controls belong. H and --panel open nothing here, and the events
//  our callbacks would hand on go nowhere.
#include "app/panel_gui.h"

void createPanelGui(GLFWwindow* /*window*/) {}

void destroyPanelGui() {}

void drawPanel(GLFWwindow* /*window*/, PanelState& /*panel*/, InteractionState& /*state*/, Camera& /*cam*/,
               PauseClock& /*pauseClock*/, double /*now*/) {}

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
