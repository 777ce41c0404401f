#ifndef RAVO_WORKERLOCKS_H
#define RAVO_WORKERLOCKS_H

#include <wx/thread.h>

// The two locks shared between the GUI thread and the worker threads. The read lock guards
// the read queue; the parse lock guards the parse status, the error-log lines and the
// parse-failed flag. No code takes one while holding the other.
extern wxMutex readLock;
extern wxMutex parseLock;

#endif
