/*
 * Starts and stops the toolkit for each test by hand, without running the application's own loop.
 * SetUp starts wx with a one-entry argv, prepares the categories and variables, and makes a loop
 * of its own active so that pumpEvents has something to dispatch. TearDown destroys the windows
 * left open, pumps so the destroys take effect, then undoes the steps of SetUp in reverse.
 * pumpUntil, onScreen and takesKeys let tests wait for GTK's state.
 */
#include "gui/toolkit.h"

#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/toplevel.h>

#include <chrono>
#include <memory>
#include <thread>

// GTK 3's own calls, declared here rather than taken from GTK's headers.
extern "C" int gtk_widget_get_mapped(void* widget);
extern "C" int gtk_window_is_active(void* window);
extern "C" void gtk_window_present(void* window);

namespace {

// The loop that the tests dispatch with; the program's own runs inside OnRun.
std::unique_ptr<wxEventLoopBase> testLoop;

} // namespace

void ToolkitTest::SetUp()
{
    application = new qelApplication;
    // Set before wxEntryStart so that the start-up uses this object instead of making an
    // application of its own.
    wxApp::SetInstance(application);
    int argc = 1;
    // argv entries must be writable chars, hence an array rather than a string literal.
    char program[] = "ravo_gui_tests";
    char* argv[] = {program, nullptr};
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "the toolkit needs a display";
    application->initCategories();
    application->registerVariables();
    testLoop.reset(application->GetTraits()->CreateEventLoop());
    wxEventLoopBase::SetActive(testLoop.get());
}

void ToolkitTest::TearDown()
{
    if (!application)
        return;
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    // wx deletes top-level windows later, when it is idle; pumping lets that happen while the loop
    // still exists.
    pumpEvents();
    // Cleared before the loop is freed, so no dangling loop stays active.
    wxEventLoopBase::SetActive(nullptr);
    testLoop.reset();
    application->OnExit();
    wxEntryCleanup();
    application = nullptr;
}

void pumpEvents()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // At most 100 rounds, so a handler that keeps asking for idle time cannot hang the test.
    for (int round = 0; round < 100; ++round) {
        bool busy = false;
        while (loop && loop->Pending()) {
            loop->Dispatch();
            busy = true;
        }
        if (wxTheApp->HasPendingEvents()) {
            wxTheApp->ProcessPendingEvents();
            busy = true;
        }
        // ProcessIdle answers true when more idle processing was requested.
        if (loop && loop->ProcessIdle())
            busy = true;
        if (!busy)
            return;
    }
}

bool pumpUntil(const std::function<bool()>& condition, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        pumpEvents();
        // A short sleep keeps the loop from spinning while the display server works outside this
        // process.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool onScreen(const wxWindow* window)
{
    return window->IsShownOnScreen() && gtk_widget_get_mapped(window->GetHandle());
}

bool takesKeys(wxWindow* window)
{
    if (!onScreen(window))
        return false;
    // Asking for the keyboard is not enough: the answer stays false until GTK reports the window
    // active, which pumpUntil retries.
    if (!gtk_window_is_active(window->GetHandle())) {
        gtk_window_present(window->GetHandle());
        return false;
    }
    return true;
}
