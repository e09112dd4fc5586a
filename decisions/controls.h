//  controls.h
//  The one table of controls: every input the program reacts to, the keys
//  bound to it and what it does. The key decisions look keys up here, and
//  --help, the control panel and the web page list the same rows, so the
//  list a user reads can never drift from what the keys do.
#pragma once

#include <cstddef>
#include <string>

#include "decisions/keys.h"

// What a control does; the decisions switch on it.
enum class Command {
    Look,        // mouse travel turns the camera
    FreeCursor,  // lets the cursor go, or takes it back
    TakeCursor,  // a double click takes a free cursor back
    Probe,       // a click with the cursor free probes the point under it
    Move,        // the arrow keys, forward, back, left, right in that order
    Zoom,        // the wheel alone
    ShiftWheel,  // a modifier's keys set its flag; the wheel reads the flags
    AltWheel,
    CtrlWheel,
    ShiftCtrlWheel,
    NextRenderingType,
    NextTermView,
    LightGuides,
    NextColorSpace,  // the colours lit as stored, or in linear light
    TogglePanel,
    PanelKeyboard,  // the open panel's widgets take the keys they are worked with, or give them back
    Pause,
    SwitchMesh,
    Outlines,  // while held
    Fullscreen,
    Screenshot,
    Quit,
};

struct Control {
    Command command;
    const char* input;  // as a user names it: "R", "Shift + wheel"
    const char* does;   // what it does, in a few words
    // What it does on the web page, when that differs from `does`; an empty
    // text where the page has no such control.
    const char* inBrowser;
    Key keys[4];  // the keys bound to it; Key::Unknown fills the rest
};

inline constexpr std::size_t controlCount = 22;
extern const Control controls[controlCount];

// The row a key is bound to, or nullptr for a key the program does not use.
const Control* controlForKey(Key key);

// The row of a command.
const Control& controlFor(Command command);

// What a control does on the web page (see Control::inBrowser).
const char* browserDoes(const Control& control);

// The controls as --help lists them: one row each, the input in a column of
// its own, what it does after it.
std::string controlsHelpText();
