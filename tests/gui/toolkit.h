#ifndef RAVO_TESTS_GUI_TOOLKIT_H
#define RAVO_TESTS_GUI_TOOLKIT_H

#include "application.h"

#include <gtest/gtest.h>

#include <functional>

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

#endif
