#ifndef RAVO_VIS_CANVASSEAMS_H
#define RAVO_VIS_CANVASSEAMS_H

#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

// What the canvas's input asks of the desktop: the native popup menu and the pointer's place
// on the screen. Tests can drive neither, so the canvas asks through the one instance that
// canvasSeams() answers, and tests install their own.
class qelCanvasSeams
{
public:
    virtual ~qelCanvasSeams() = default;

    // Shows the menu at the window's client position; returns once it has closed and the
    // command chosen in it, if any, has been handled.
    virtual void popUpMenu(wxWindow& window, wxMenu& menu, int x, int y);
    // The pointer's position in screen coordinates.
    virtual wxPoint pointerOnScreen();
};

// The seams in force: the desktop's unless a test has installed others.
qelCanvasSeams& canvasSeams();

// Installs other seams (not owned); null goes back to the desktop's.
void setCanvasSeams(qelCanvasSeams* replacement);

#endif
