#ifndef RAVO_GUI_WORKERSTART_H
#define RAVO_GUI_WORKERSTART_H

#include <wx/thread.h>

// Starts a worker thread: Run() creates its system thread and starts it. The windows start
// every worker through the one starter in force, so that tests can hold a worker back or see
// a start fail, which no real system does on demand.
class qelWorkerStarter
{
public:
    virtual ~qelWorkerStarter() = default;
    virtual wxThreadError start(wxThread& worker) { return worker.Run(); }
};

// The starter in force: Run() unless a test has installed another.
qelWorkerStarter& workerStarter();

// Installs another starter (not owned); null goes back to Run().
void setWorkerStarter(qelWorkerStarter* replacement);

#endif
