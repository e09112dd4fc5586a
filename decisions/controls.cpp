//  controls.cpp
//  The table of controls, and the help text made from it.
#include "decisions/controls.h"

#include <algorithm>

namespace {

// Fills the unused places in a row's four keys. Rows worked by the mouse or the wheel alone hold
// nothing else.
constexpr Key none = Key::Unknown;

}  // namespace

// clang-format off
const Control controls[controlCount] = {
// command                     input                    does                                                                in the browser, where it differs                    keys
{Command::Look,              "Mouse",                 "look around, while the window holds the cursor",                  "look around, once the picture holds the pointer (double click it)", {none, none, none, none}},
{Command::FreeCursor,        "Tab",                   "let the cursor go, or take it back",                              "let the pointer go, or take it back",               {Key::Tab, none, none, none}},
{Command::Probe,             "Left click",            "with the cursor free: why this colour, at the point under it",    "with the pointer free: why this colour, at the point under it", {none, none, none, none}},
{Command::TakeCursor,        "Double click",          "take a free cursor back (on the open panel, work the panel)",     "take the pointer for mouse look",                   {none, none, none, none}},
{Command::Move,              "Arrow keys",            "move forward, back, left and right",                              nullptr,                                             {Key::Up, Key::Down, Key::Left, Key::Right}},
{Command::Zoom,              "Wheel",                 "zoom",                                                            nullptr,                                             {none, none, none, none}},
{Command::ShiftWheel,        "Shift + wheel",         "ambient intensity",                                               nullptr,                                             {Key::LeftShift, Key::RightShift, none, none}},
{Command::AltWheel,          "Alt + wheel",           "diffuse intensity",                                               nullptr,                                             {Key::LeftAlt, Key::RightAlt, none, none}},
{Command::CtrlWheel,         "Ctrl + wheel",          "specular intensity",                                              nullptr,                                             {Key::LeftControl, Key::RightControl, none, none}},
{Command::ShiftCtrlWheel,    "Shift + Ctrl + wheel",  "shininess (and the specular intensity with it)",                  nullptr,                                             {none, none, none, none}},
{Command::NextRenderingType, "R",                     "next rendering type, 1 to 7 and round again",                     nullptr,                                             {Key::R, none, none, none}},
{Command::NextTermView,      "V",                     "next term view: all, ambient, diffuse, specular, normals, lights", nullptr,                                            {Key::V, none, none, none}},
{Command::LightGuides,       "G",                     "show or hide the lights' guides: other lights' markers, arrows, cones, ranges", nullptr,                              {Key::G, none, none, none}},
{Command::NextColorSpace,    "C",                     "light the colours as stored, or in linear light (decoded from sRGB, encoded for the screen)", nullptr,               {Key::C, none, none, none}},
{Command::TogglePanel,       "H",                     "open or close the control panel",                                 "",                                                  {Key::H, none, none, none}},
{Command::PanelKeyboard,     "F6",                    "the open panel takes the arrows and Space for its widgets, or gives them back", "", {Key::F6, none, none, none}},
{Command::Pause,             "Space",                 "stop the spin, and go on from the same pose",                     nullptr,                                             {Key::Space, none, none, none}},
{Command::SwitchMesh,        "S",                     "switch squares and cubes; from any other mesh, back to squares",  nullptr,                                             {Key::S, none, none, none}},
{Command::Outlines,          "P (held)",              "outlines instead of filled polygons",                             nullptr,                                             {Key::P, none, none, none}},
{Command::Fullscreen,        "F11",                   "fullscreen on the primary monitor, and back",                     "",                                                  {Key::F11, none, none, none}},
{Command::Screenshot,        "F12",                   "save a picture of the window as candlework_basic_lighting-N.png", "",                                                  {Key::F12, none, none, none}},
{Command::Quit,              "Escape",                "quit",                                                            "give the pointer back (a page does not quit)",      {Key::Escape, none, none, none}},
};
// clang-format on

const Control* controlForKey(Key key) {
    // Unknown is also the table's filler, so without this test a key the program does not know
    // would match the first row, Look.
    if (key == Key::Unknown) {
        return nullptr;
    }
    // The first row holding the key wins, so a key should stand in one row only. That is why
    // "Shift + Ctrl + wheel" lists no keys: Shift and Ctrl already belong to the rows of their own
    // wheel commands, and LeftShift finds ShiftWheel.
    for (const Control& control : controls) {
        if (std::find(std::begin(control.keys), std::end(control.keys), key) != std::end(control.keys)) {
            // Points into the table itself, so the caller has nothing to free.
            return &control;
        }
    }
    // The key has no row; callers must be ready for null.
    return nullptr;
}

// Looks a row up by its command, whatever its place in the table, so rows may be reordered freely.
// Each command asked for must have a row: the search's result is dereferenced without a test for
// the end, and a new command therefore needs its row before anything looks it up.
const Control& controlFor(Command command) {
    return *std::find_if(std::begin(controls), std::end(controls),
                         [command](const Control& control) { return control.command == command; });
}

// Only a null inBrowser falls back to the common text, as for the arrow keys; any other text is
// returned as it stands. A row whose behaviour is the same in both places should therefore hold
// nullptr.
const char* browserDoes(const Control& control) {
    return control.inBrowser != nullptr ? control.inBrowser : control.does;
}

// Builds one line per control in the table's order, each ended by a newline, the last included. It
// takes the does text throughout and leaves the browser's wording to browserDoes.
std::string controlsHelpText() {
    // Counted from the start of the line, with the two spaces of indent included.
    constexpr std::size_t doesColumn = 27;
    std::string text;
    for (const Control& control : controls) {
        // The std::string comes first because two plain character pointers cannot be added.
        std::string row = std::string("  ") + control.input;
        // Pads with spaces up to the column, but keeps at least two after the input. "Tab" makes a
        // row of 5 characters, padded to 27; the longest input now, "Shift + Ctrl + wheel", makes
        // 22 and is padded to 27 as well. An input of more than 23 characters would push its own
        // text to the right instead of being cut off, since the new size is never below the row's
        // length plus 2.
        row.resize(std::max(row.size() + 2, doesColumn), ' ');
        text += row + control.does + '\n';
    }
    return text;
}
