#ifndef RAVO_TESTS_GUI_REALINPUT_H
#define RAVO_TESTS_GUI_REALINPUT_H

#include <wx/gdicmn.h>
#include <wx/uiaction.h>

class wxWindow;

// A key and the modifiers held with it.
struct KeyPress
{
    int key;
    int modifiers;
};

// The keys with which the toolkit's generic tree collapses its current item ("*" when it is
// expanded); "*" is the shifted 8 of the server's keyboard.
const KeyPress treeCollapseKeys[] = {
    {'-', wxMOD_NONE},
    {'*', wxMOD_SHIFT},
    {WXK_NUMPAD_SUBTRACT, wxMOD_NONE},
    {WXK_NUMPAD_MULTIPLY, wxMOD_NONE},
};

// A user's hand on the display's pointer and keyboard (XTest): the pointer moves, and the
// toolkit has seen it arrive before a button goes down; keys go to the window that has the
// keyboard focus, in the frame under the pointer. Made once the toolkit runs.
class RealInput
{
public:
    // Moves the pointer to the point of the window (client coordinates) and waits until the
    // window has seen it move there. It leaves the window first: a window that appeared
    // under a pointer that stayed still has not seen it come, and GTK's buttons ignore a click
    // that did not come in.
    void moveTo(wxWindow* window, const wxPoint& point);
    // Moves the pointer on to the point of the window, where it is already, without leaving
    // it, and waits until the window has seen it move there. A window manager may still move a
    // window that has just appeared: the pointer follows the point to where the window is now.
    void glide(wxWindow* window, const wxPoint& point);
    // Moves the pointer over the middle of the window, wherever a window manager has put it by
    // now, until the toolkit finds the window under the pointer.
    void hover(wxWindow* window);
    // A click of the button at the point, once the window has seen the pointer there.
    void click(wxWindow* window, const wxPoint& point, int button = wxMOUSE_BTN_LEFT);
    // A click of the button where the pointer is.
    void click(int button = wxMOUSE_BTN_LEFT);
    // Drags with the left button from one point of the window to another, in steps as a hand
    // moves, so that the toolkit sees a drag.
    void drag(wxWindow* window, const wxPoint& from, const wxPoint& to);
    // Turns the wheel by the notches, away from the user (down the page) when positive, at
    // the pointer's place.
    void wheel(int notches);
    // A key with the modifiers (wxMOD_CONTROL, wxMOD_ALT, ...), pressed and released.
    void press(int key, int modifiers = wxMOD_NONE);
    void press(const KeyPress& key) { press(key.key, key.modifiers); }

private:
    wxUIActionSimulator simulator;
};

#endif
