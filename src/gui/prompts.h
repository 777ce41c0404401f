#ifndef RAVO_GUI_PROMPTS_H
#define RAVO_GUI_PROMPTS_H

#include <wx/string.h>

#include <string>

class wxWindow;

// What the user picked in a file chooser.
struct qelFileChoice
{
    std::string path;    // the file's name byte for byte, whether UTF-8 or not
    int filterIndex = 0; // the wildcard entry that was chosen, from 0
};

// The questions the windows ask through the toolkit's standard choosers, and the failures they
// report in the error dialog. Native choosers and modal dialogs cannot be driven by tests, so
// every window asks through the one instance that prompts() answers, and tests install their
// own.
class qelPrompts
{
public:
    virtual ~qelPrompts() = default;

    // A file chooser; style is wxFD_OPEN or wxFD_SAVE with their flags. False when cancelled.
    // A name to save under has the chosen filter's extension when it was typed without one,
    // and with wxFD_OVERWRITE_PROMPT replacing a file of that name is asked first.
    virtual bool chooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard,
                            long style, qelFileChoice* choice) = 0;
    // A directory chooser; false when cancelled. The path is the directory's name byte for
    // byte.
    virtual bool chooseDirectory(wxWindow* parent, const wxString& title, std::string* path) = 0;
    // A one-line text entry; false when cancelled.
    virtual bool enterText(wxWindow* parent, const wxString& message, const wxString& caption,
                           wxString* text) = 0;
    // Tells the user of a failure in the program's error dialog and waits until it is closed;
    // the message is model text (bytes).
    virtual void showError(wxWindow* parent, const wxString& title, const std::string& message) = 0;
};

// The prompts in force: the toolkit's choosers unless a test has installed others.
qelPrompts& prompts();

// Installs other prompts (not owned); null goes back to the toolkit's choosers.
void setPrompts(qelPrompts* replacement);

#endif
