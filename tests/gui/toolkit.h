#ifndef RAVO_TESTS_GUI_TOOLKIT_H
#define RAVO_TESTS_GUI_TOOLKIT_H

#include "application.h"

#include <gtest/gtest.h>

#include <functional>

class wxWindow;

// Starts the toolkit for one test as the program starts it, up to the main window: the
// application object with its model, the categories and the variables. CTest runs every test
// in a process of its own, so the toolkit starts once per process. Windows that a test leaves
// open are destroyed before the toolkit ends.
class ToolkitTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    qelApplicationData& data() { return application->data; }

    qelApplication* application = nullptr; // deleted by the toolkit's clean-up
};

// Dispatches every pending event and idle request until none is left.
void pumpEvents();

// Pumps events until the condition holds or the time is up; answers the condition.
bool pumpUntil(const std::function<bool()>& condition, int milliseconds = 5000);

// Whether GTK has put the window on the screen. Under a window manager the toolkit shows a
// frame only once the manager has said how wide its own frame around it is; IsShownOnScreen
// answers true from the moment the frame was asked to show.
bool onScreen(const wxWindow* window);

// Whether the top-level window is on the screen and has the keyboard. When it is on the screen
// without it, asks for it as a window manager gives it to a window that the user opened.
bool takesKeys(wxWindow* window);

#endif
