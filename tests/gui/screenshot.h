#ifndef RAVO_TESTS_GUI_SCREENSHOT_H
#define RAVO_TESTS_GUI_SCREENSHOT_H

#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxTopLevelWindow;

// What the X server shows in the rectangle of the screen; an empty image when it cannot be
// read.
wxImage readScreen(const wxRect& area);

// The directory named by RAVO_SCREENSHOT_DIR, where tests leave pictures of windows for people
// to look at; empty when the variable is not set.
std::string screenshotDirectory();

// Writes what the screen shows of the window, frame included, as a PNG in the screenshot
// directory under the name; does nothing when there is no such directory. Answers whether the
// picture was written or not asked for.
bool saveScreenshot(wxTopLevelWindow* window, const std::string& name);

#endif
