//  panel_widgets.h
//  The desktop panel's widgets with Dear ImGui, inside the library's frame
//  and the panel's window: the rows of the table of the panel's items
//  (decisions/panel_items.h), and the table of controls.
#pragma once

#include <iosfwd>

#include "decisions/app_state.h"

// Every row of the panel's table the desktop shows, each by its kind; a
// change made in one goes through its row's decision, which prints its line
// on out.
void drawPanelItems(AppState& app, std::ostream& out);

// The table of controls, one row each, in a section of its own.
void drawControlsSection();
