//  panel_key_queue.h
//  The desktop panel's key events, held between the library's frames. Dear
//  ImGui reads which keys are down once a frame, so a key pressed and
//  released between two of its frames (a quick tap on a busy machine), or
//  tapped twice, would be seen once or not at all. The events wait here and
//  are handed on at the start of its frames, each frame taking them up to the
//  first that would change a key a second time.
#pragma once

struct GLFWwindow;

// A key event our callback hands on to the open panel.
void queuePanelKey(int key, int scancode, int action, int mods);

// At the start of a library frame: the waiting events, up to the first that
// would change a key already changed in this frame, handed on to the library.
void handOnPanelKeys(GLFWwindow* window);

// Whether events still wait for the frames to come.
bool panelKeysWaiting();

// The panel was closed: the waiting events are dropped, and since the keys
// the library saw down may come up unseen, it forgets them when it opens again.
void dropPanelKeys();
