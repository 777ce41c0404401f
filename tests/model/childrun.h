#ifndef RAVO_TESTS_CHILDRUN_H
#define RAVO_TESTS_CHILDRUN_H

// Runs code in a child process that ends the way a killed program does: without destructors,
// exit handlers or flushing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

// Runs the body in a child process, which ends with exit code 0 when the body returns, and
// answers its wait status; -1 when there is no child. The body must not use the test's
// assertions: it may end the child itself, with _exit or a signal.
inline int statusOfChild(const std::function<void()>& body)
{
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child process";
        return -1;
    }
    return status;
}

#endif
