#ifndef RAVO_TESTS_PIPELINE_EVENTRECORDER_H
#define RAVO_TESTS_PIPELINE_EVENTRECORDER_H

#include <wx/event.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class AppDataScope;
class wxThread;

// Stands in for the main window: records the worker notifications it handles, in order, and
// lets a test look at the shared data while each one is handled.
class EventRecorder : public wxEvtHandler
{
public:
    EventRecorder();

    // Handles queued notifications until the finished code (0) has been handled; false when
    // it does not come within a minute.
    bool runUntilFinished();

    std::vector<std::pair<int, int>> events; // (identifier, code)
    std::vector<std::string> texts;          // the text that each one carried
    std::function<void(int id, int code)> onEvent;

private:
    void handle(wxThreadEvent& event);
};

// Ends the program as the application does while workers run: stops them and destroys the
// model, then handles what they queued, as the ending event loop would. True when no worker
// had notified the recorder that it finished.
bool endApplicationDuringWork(AppDataScope& data, EventRecorder& recorder);

// Handles the notifications that are queued for any handler.
void processQueuedEvents();

// Waits, handling nothing, until the worker has ended, so that every one of its
// notifications is handled after it has moved on; false when it does not end within a minute.
bool waitUntilEnded(const wxThread& worker);

#endif
