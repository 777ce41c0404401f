#ifndef RAVO_TESTS_GUI_DIALOGANSWERS_H
#define RAVO_TESTS_GUI_DIALOGANSWERS_H

#include <wx/modalhook.h>
#include <wx/timer.h>

#include "gui/realinput.h"

#include <functional>
#include <string>

// While it lives, a user's answer to the next GTK file or directory chooser that runs modally:
// the name picked in it, as a click in its list picks it, then its button pressed with Alt and
// the button's key, "_Open" or "_Save" (GTK gives the dialog the keyboard when it shows). With
// a filter index, a file chooser shows that filter first, as a user picks it in the list of
// file types before a name it would hide.
class Picker : public wxModalDialogHook
{
public:
    Picker(std::string name, char buttonKey, wxUIActionSimulator& user, int filterIndex = -1);
    ~Picker() override;

    bool pressed = false;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override { chooser = nullptr; }

private:
    void step();

    const std::string name;
    const char buttonKey;
    const int filterIndex;
    wxUIActionSimulator& user;
    wxTimer timer;
    wxDialog* chooser = nullptr;
    int steps = 0; // of 20 ms while the chooser runs
};

// While it lives, a user's key pressed in the next modal dialog that the test names (the
// context dialog's Alt+O, Enter in the error dialog), once GTK has given that dialog the
// keyboard as a window manager would; when the dialog has gone, the window manager's part
// again: the window it came from gets the keyboard back.
class DialogKey : public wxModalDialogHook
{
public:
    DialogKey(std::function<bool(wxDialog*)> answered, KeyPress key, wxUIActionSimulator& user);
    ~DialogKey() override;

    bool pressed = false;
    bool ended = false; // the dialog's modal run is over

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    void step();

    const std::function<bool(wxDialog*)> answered;
    const KeyPress key;
    wxUIActionSimulator& user;
    wxTimer timer;
    wxDialog* dialog = nullptr;
    int steps = 0; // of 20 ms while the dialog runs
};

#endif
