#ifndef RAVO_FRONTEND_MEMORYLIMIT_H
#define RAVO_FRONTEND_MEMORYLIMIT_H

#include <pthread.h>

#include <string>

// Waits for the parse thread to end while it watches the memory that the process holds (its
// peak resident size, so that sanitizers' reserved address space does not count). When that
// passes limitMegabytes first, the process ends at once with exit code 2 and a message on
// standard error that names the source.
void feJoinWithinMemoryLimit(pthread_t thread, long limitMegabytes, const std::string& source);

#endif
