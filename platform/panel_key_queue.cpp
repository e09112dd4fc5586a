//  panel_key_queue.cpp
//  The panel's key events between the library's frames.
#include "platform/panel_key_queue.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <vector>

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <imgui.h>

namespace {

struct PanelKeyEvent {
    int key;
    int scancode;
    int action;
    int mods;
};

// Process-wide, as the window library's callbacks that fill it are.
struct PanelKeyQueue {
    std::deque<PanelKeyEvent> waiting;
    // Keys whose press or release went out in the current handOnPanelKeys call; each call starts
    // it empty.
    std::vector<int> changedThisFrame;
    bool forgetHeldKeys = false;
} queue;

}  // namespace

void queuePanelKey(int key, int scancode, int action, int mods) {
    queue.waiting.push_back({.key = key, .scancode = scancode, .action = action, .mods = mods});
}

void handOnPanelKeys(GLFWwindow* window) {
    ImGuiIO& io = ImGui::GetIO();
    // The wipe comes before any event is handed on, so a press queued after dropPanelKeys still
    // registers as down.
    if (queue.forgetHeldKeys) {
        std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
        io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
        queue.forgetHeldKeys = false;
    }
    queue.changedThisFrame.clear();
    while (!queue.waiting.empty()) {
        const PanelKeyEvent event = queue.waiting.front();
        // A repeat leaves the key down, so it neither counts as a change nor stops the loop.
        const bool changes = event.action != GLFW_REPEAT;
        // With A down, A up, B down waiting, the first call hands on A down and stops; B waits
        // behind A's release, which keeps the order, and the next call hands on both.
        if (changes && std::find(queue.changedThisFrame.begin(), queue.changedThisFrame.end(), event.key) !=
                           queue.changedThisFrame.end()) {
            return;
        }
        if (changes) {
            queue.changedThisFrame.push_back(event.key);
        }
        queue.waiting.pop_front();
        ImGui_ImplGlfw_KeyCallback(window, event.key, event.scancode, event.action, event.mods);
    }
}

bool panelKeysWaiting() {
    return !queue.waiting.empty();
}

void dropPanelKeys() {
    queue.waiting.clear();
    queue.forgetHeldKeys = true;
}
