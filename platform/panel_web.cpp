//  panel_web.cpp
//  The control panel in the browser: the page beside the canvas (web/page.js)
//  is the panel, since Dear ImGui comes from the desktop's library. At the
//  second frame, when the page first shows it, the page is handed the table
//  of the panel's items (decisions/panel_items.h) as JSON, and the controls
//  of the program's one table of controls; it builds its controls from them.
//  From then on every frame it is shown what changed in each row: its value,
//  whether it shows, the options it offers and its text, and nothing when
//  nothing changed. Its controls change a value through one function, by the
//  item's id, which makes the row's own decision and prints its line.
//  H opens nothing here, and the events our callbacks would hand on go nowhere.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "decisions/controls.h"
#include "decisions/panel_items.h"
#include "platform/callbacks.h"
#include "platform/panel_gui.h"

namespace {

EM_JS(void, describeControl, (const char* input, const char* does), {
    if (Module.describeControl) {
        Module.describeControl(UTF8ToString(input), UTF8ToString(does));
    }
});

EM_JS(void, describePanel, (const char* rowsJson), {
    if (Module.describePanel) {
        Module.describePanel(JSON.parse(UTF8ToString(rowsJson)));
    }
});

// One row of the table, at its place in the rows, as it is now; a plot's
// point after its label.
EM_JS(void, showPanelRow,
      (int row, float x, float y, float z, int shown, int offered, const char* text, const char* label, float px,
       float py, float pz),
      {
          if (Module.showPanelRow) {
              Module.showPanelRow(row, [ x, y, z ], shown != 0, offered, UTF8ToString(text), UTF8ToString(label),
                                  [ px, py, pz ]);
          }
      });

// What the page was last shown of a row.
struct ShownRow {
    PanelValue value;
    bool shown;
    unsigned offered;  // a choice's options offered now, a bit each from its first
    PanelText text;
    PanelText label;
    PanelValue point;  // a plot's
    // Changed in the page's own control since: the control shows what was
    // chosen there, and a key before the next frame (V after a view was
    // chosen, say) may already have put the value back to the one shown.
    bool changedInPage;
};

bool sameValue(PanelValue a, PanelValue b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool sameAs(const ShownRow& a, const ShownRow& b) {
    return sameValue(a.value, b.value) && a.shown == b.shown && a.offered == b.offered &&
           std::strcmp(a.text.text, b.text.text) == 0 && std::strcmp(a.label.text, b.label.text) == 0 &&
           sameValue(a.point, b.point);
}

ShownRow shownRowOf(const PanelRow& row, const AppState& app) {
    ShownRow now{.value = {},
                 .shown = panelRowShown(row, app),
                 .offered = 0,
                 .text = {},
                 .label = {},
                 .point = {},
                 .changedInPage = false};
    if (!now.shown) {
        return now;
    }
    now.value = readPanelRow(row, app);
    now.text = panelRowText(row, app);
    now.label = panelRowLabel(row, app);
    now.point = readPanelRowPoint(row, app);
    if (row.item->kind == PanelItemKind::Choice) {
        const int first = static_cast<int>(row.item->min);
        for (int option = first; option <= static_cast<int>(row.item->max); ++option) {
            if (panelOptionOffered(row, app, option)) {
                now.offered |= 1u << (option - first);
            }
        }
    }
    return now;
}

// Process-wide, as the page's calls into the module are: plain functions.
struct PagePanel {
    AppState* state = nullptr;  // the state the page's controls change, set at the second frame
    std::string rowsJson;       // the table as the page is handed it
    std::vector<ShownRow> shown;
    bool firstFrameDrawn = false;
    bool shownOnce = false;
} page;

// Everything the page is told once: the panel's rows, and the controls it has.
void describeToPage() {
    page.rowsJson = panelRowsJson(panelRows());
    describePanel(page.rowsJson.c_str());
    for (const Control& control : controls) {
        if (*browserDoes(control) != '\0') {
            describeControl(control.input, browserDoes(control));
        }
    }
}

// A file dropped on the page or chosen with its button, as page.js keeps it
// beside the module: its name and its bytes.
EM_JS(int, droppedFileNameSize, (), { return lengthBytesUTF8(Module.droppedModel.name) + 1; });
EM_JS(void, copyDroppedFileName, (char* into, int size), { stringToUTF8(Module.droppedModel.name, into, size); });
EM_JS(int, droppedFileSize, (), { return Module.droppedModel.bytes.length; });
EM_JS(void, copyDroppedFile, (char* into), { HEAPU8.set(Module.droppedModel.bytes, into); });

}  // namespace

std::optional<FrontPicture> buildPanel(GLFWwindow* /*window*/, AppState& /*state*/,
                                       std::optional<PanelLayerGpu>& /*layer*/) {
    return std::nullopt;
}

void drawPanel(GLFWwindow* window, AppState& state) {
    // The page shows the panel from the second frame on (web/page.js), and
    // is handed it then: building it would hold up the first frame.
    if (!page.firstFrameDrawn) {
        page.firstFrameDrawn = true;
        return;
    }
    if (!state.panel.guiCreated) {
        page.state = &stateOf(window);
        describeToPage();
        state.panel.guiCreated = true;
    }
    const std::vector<PanelRow>& rows = panelRows();
    page.shown.resize(rows.size());
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const ShownRow now = shownRowOf(rows[at], state);
        if (page.shownOnce && !page.shown[at].changedInPage && sameAs(now, page.shown[at])) {
            continue;
        }
        page.shown[at] = now;
        showPanelRow(static_cast<int>(at), now.value.x, now.value.y, now.value.z, now.shown,
                     static_cast<int>(now.offered), now.text.text, now.label.text, now.point.x, now.point.y,
                     now.point.z);
    }
    page.shownOnce = true;
}

void destroyPanelGui(AppState& /*state*/, std::optional<PanelLayerGpu>& /*layer*/) {}

bool panelHoldsInput() {
    return false;
}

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

// --- What the page calls -------------------------------------------------------
extern "C" {

// Every change made in the page's controls: the item's id and its value
// (one number, or three), made through the row's decision, which prints the
// panel's line; the next frame shows the row again, whatever its value then.
// An id of no row is the page's mistake, said on the error stream.
EMSCRIPTEN_KEEPALIVE void pageSetItem(const char* id, float x, float y, float z) {
    const std::vector<PanelRow>& rows = panelRows();
    const PanelRow* row = findPanelRow(rows, id);
    if (row == nullptr) {
        std::cerr << "Panel, no item " << id << std::endl;
        return;
    }
    applyPanelRow(*row, *page.state, {x, y, z}, std::cout);
    page.shown[static_cast<std::size_t>(row - rows.data())].changedInPage = true;
}

// The table of the panel's items as the page was handed it, for the page's
// tests to hold its controls to.
EMSCRIPTEN_KEEPALIVE const char* pagePanelTable() {
    return page.rowsJson.c_str();
}

// The file page.js holds as Module.droppedModel, loaded as a file dropped on
// the desktop's window is: written under its own name into a folder of the
// program's file system apart from its run data, read from there, removed.
EMSCRIPTEN_KEEPALIVE void pageLoadDroppedModel() {
    std::string name(static_cast<std::size_t>(droppedFileNameSize()), '\0');
    copyDroppedFileName(name.data(), static_cast<int>(name.size()));
    name.resize(name.size() - 1);
    std::string bytes(static_cast<std::size_t>(droppedFileSize()), '\0');
    copyDroppedFile(bytes.data());
    const std::filesystem::path folder = "dropped";
    const std::filesystem::path path = folder / std::filesystem::path(name).filename();
    std::error_code ignored;  // a file that cannot be written is refused by its reading
    std::filesystem::create_directories(folder, ignored);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    handleDroppedModel(page.state->interaction, page.state->model, path.string(), std::cout, std::cerr);
    std::filesystem::remove(path, ignored);
}

}  // extern "C"
