#ifndef RAVO_TESTS_GUI_SCRIPTEDCANVASSEAMS_H
#define RAVO_TESTS_GUI_SCRIPTEDCANVASSEAMS_H

#include "vis/canvasseams.h"

#include <string>
#include <vector>

// Stands in for the desktop while it lives: the pointer is where the test puts it, and each
// popup menu is recorded and answered with the chosen command, sent through the menu to the
// window as the toolkit sends it.
class ScriptedCanvasSeams : public qelCanvasSeams
{
public:
    ScriptedCanvasSeams() { setCanvasSeams(this); }
    ~ScriptedCanvasSeams() override { setCanvasSeams(nullptr); }

    void popUpMenu(wxWindow& window, wxMenu& menu, int x, int y) override;
    wxPoint pointerOnScreen() override { return pointer; }

    // One shown menu: its title, then a line per item ("<id> <label>"), a submenu's items
    // indented under a line "> <label>: <title>".
    struct Shown
    {
        std::vector<std::string> lines;
        int x;
        int y;
    };

    wxPoint pointer;
    int answer = -1;            // the command chosen in every popup; -1 closes it without one
    bool answerHandled = false; // whether the last chosen command was handled
    std::vector<Shown> shown;
};

#endif
