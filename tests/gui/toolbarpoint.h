#ifndef RAVO_TESTS_GUI_TOOLBARPOINT_H
#define RAVO_TESTS_GUI_TOOLBARPOINT_H

#include <wx/gdicmn.h>

class wxToolBar;

// The middle of the tool with the id, in the tool bar's client coordinates, where a user
// clicks it; (-1, -1) when the tool is not on the screen. The toolkit tells no tool's place
// on GTK: GTK does.
wxPoint toolPoint(wxToolBar* bar, int id);

#endif
