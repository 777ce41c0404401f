#ifndef RAVO_TESTS_GUI_SCRIPTEDWORKERS_H
#define RAVO_TESTS_GUI_SCRIPTEDWORKERS_H

#include "gui/workerstart.h"

#include <vector>

// Stands in for the system's threads while it lives: every worker that a window starts is
// either held back (reported started, but never run, so that only the test's notifications
// arrive) or refused, as when no thread can be created. Held workers are deleted with the
// others when the main window stops the workers.
class ScriptedWorkers : public qelWorkerStarter
{
public:
    explicit ScriptedWorkers(bool refuse = false) : refuse(refuse) { setWorkerStarter(this); }
    ~ScriptedWorkers() override { setWorkerStarter(nullptr); }

    wxThreadError start(wxThread& worker) override
    {
        ++asked;
        if (refuse)
            return wxTHREAD_NO_RESOURCE;
        held.push_back(&worker);
        return wxTHREAD_NO_ERROR;
    }

    bool refuse;
    int asked = 0;               // starts asked for, held or refused
    std::vector<wxThread*> held; // in the order they were started
};

#endif
