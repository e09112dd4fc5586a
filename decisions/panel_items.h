//  panel_items.h
//  The one table of the control panel's items: every section, control and
//  read-out, in order, each with its stable id, label, kind, range, step and
//  format, how to read its value, and the one decision that applies a change
//  (decisions/panel.h, the functions the keys and the wheel keep to). The
//  desktop's panel draws by looping over the rows and the page builds its
//  controls from them, so the two cannot drift apart. Plain code: no GUI here.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decisions/app_state.h"
#include "scene/math.h"

enum class PanelItemKind {
    Section,  // the rows after it, up to the next section, are its own
    Choice,   // one of a few options, each a whole number with a name
    Slider,
    WholeSlider,   // a slider over whole numbers
    ThreeSliders,  // x, y and z
    Colour,        // red, green and blue, 0 to 1
    CheckBox,
    Button,
    ReadOut,  // shown, not changed
};

// A choice as a list that drops down (drawn as wide as the panel, its label
// left to the row above it to say), or as radio buttons after its label.
enum class ChoiceLook { List, Radios };

// More radio buttons than any choice has: all of them on one row.
constexpr int allRadios = 64;

// How a choice's radio buttons are laid out on the desktop: so many on the
// label's row, the rest so many a row below it. The page lets them flow.
struct RadioRows {
    int besideLabel = allRadios;
    int perRow = allRadios;
};

// How a read-out shows: a line of text; a label with its value; a colour
// term (its three numbers, as 0 to 255 a channel, and a swatch); a swatch
// with a line of text; a plot of a falloff 1 / (c + l d + q d^2), its value
// c, l and q, with its point (see PanelItem::point) and its text under it.
enum class ReadOutLook { Line, Value, Term, Legend, Plot };

// An item's value as its widget holds it: one number in x (a slider's, a
// choice's option, a check box's 0 or 1), or three (three sliders, a
// colour's channels, a colour term).
using PanelValue = Vec3;

// The text an item shows: a slider's or a read-out's value, formatted.
struct PanelText {
    char text[160];
};

struct PanelItem {
    PanelItemKind kind;
    // Stable, for the page and the tests. In a repeated row "{i}" stands for
    // the row's index, in the label as in the id, and "{n}" for the index
    // plus 1 (a light's number).
    const char* id;
    const char* label;
    // A slider's range and step; a choice's first and last option.
    float min = 0.0f;
    float max = 0.0f;
    float step = 0.0f;
    // The printf format a number is shown in, for each of three sliders' too.
    const char* format = "%g";
    // The name shown for a choice's option, or a read-out's value, instead of
    // the number; and, for an option, a few words on what it does.
    const char* (*valueName)(int value) = nullptr;
    const char* (*optionNote)(int option) = nullptr;
    ChoiceLook look = ChoiceLook::Radios;
    RadioRows radioRows = {};
    ReadOutLook shows = ReadOutLook::Line;
    // Drawn on the desktop on the row of the item before it.
    bool besidePrevious = false;
    // A read-out keeps room for this many lines whatever it shows, so that
    // the rows under it never move.
    int keptLines = 0;
    // The row stands for this many rows, with index 0 to repeat - 1.
    int repeat = 1;
    // A block of rows repeated together: this row and the block - 1 rows
    // after it (each of repeat 1) are laid out once for index 0, then once
    // for index 1, and so on, as a light's settings are for each light.
    int block = 1;
    // A section the desktop's panel leaves out: the page alone shows it.
    bool pageOnly = false;
    // A section open when the panel first shows; nullptr: folded.
    bool (*opensAtStart)(const AppState& app) = nullptr;
    // Whether the row shows now; nullptr: always.
    bool (*shown)(const AppState& app, int index) = nullptr;
    // Whether a choice offers an option now; nullptr: every option.
    bool (*offered)(const AppState& app, int option) = nullptr;
    // The value now; nullptr for a section or a button. Asked, as the text
    // is, only while the row shows.
    PanelValue (*read)(const AppState& app, int index) = nullptr;
    // A read-out's text when it is more than its value's name or number.
    PanelText (*text)(const AppState& app, int index) = nullptr;
    // A plot's point on its curve and its width: the distance x, the value y
    // there (below 0: no point to show) and the distance the plot reaches.
    PanelValue (*point)(const AppState& app, int index) = nullptr;
    // A read-out's label when it follows what the row shows now (the
    // probe's terms); nullptr: the label above.
    PanelText (*labelNow)(const AppState& app, int index) = nullptr;
    // The change: the decision a key or the wheel would make, printing its
    // line. nullptr for a section and a read-out.
    void (*apply)(AppState& app, int index, PanelValue value, std::ostream& out) = nullptr;
};

// One row of the table as drawn: a repeated row once for each index, with
// its id and label for that index, and the row of its section.
struct PanelRow {
    const PanelItem* item;
    int index;
    std::string id;
    std::string label;
    std::size_t section;  // the position of its section's row in the rows
};

// The table's items, in the order they are drawn.
std::span<const PanelItem> panelItems();

// The items as rows, each repeated row once for each index.
std::vector<PanelRow> panelRowsOf(std::span<const PanelItem> items);
// The program's panel, as rows, made once.
const std::vector<PanelRow>& panelRows();

// The row of an id, or nullptr.
const PanelRow* findPanelRow(std::span<const PanelRow> rows, std::string_view id);

// What a row holds, shows and offers now; a plot's point (nothing, for
// other rows, as 0 0 0).
PanelValue readPanelRow(const PanelRow& row, const AppState& app);
PanelValue readPanelRowPoint(const PanelRow& row, const AppState& app);
bool panelRowShown(const PanelRow& row, const AppState& app);
bool panelOptionOffered(const PanelRow& row, const AppState& app, int option);
// The text a row shows for its value: a read-out's own text, the name of
// its value, a colour term's three numbers as 0 to 255 a channel (a sum's
// over 255 where it is), or the value in the row's format (each of three
// sliders', a space between them).
PanelText panelRowText(const PanelRow& row, const AppState& app);
// The label a row shows now: its own, or the one that follows its value.
PanelText panelRowLabel(const PanelRow& row, const AppState& app);

// Makes a change through the row's decision. A choice's option and a whole
// number are rounded to the nearest within the row's range; a check box is
// ticked by anything but 0. A row that changes nothing (a section, a
// read-out) does nothing.
void applyPanelRow(const PanelRow& row, AppState& app, PanelValue value, std::ostream& out);

// The rows as JSON for the page, in order: each with its id, kind, label,
// section, range, step, format, looks and options.
std::string panelRowsJson(std::span<const PanelRow> rows);
