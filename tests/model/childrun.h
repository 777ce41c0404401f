#ifndef RAVO_TESTS_CHILDRUN_H
#define RAVO_TESTS_CHILDRUN_H

// Runs code in a child process that ends the way a killed program does: without destructors,
// exit handlers or flushing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The id of a process that has ended: a child that did nothing, waited for. No process has it
// until the system hands it out again, which it does only after it has gone through all others.
inline pid_t endedProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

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

// Runs the body in a child process and answers the text it answers, which comes back through
// a pipe made before the body runs (the body may use up every descriptor).
inline std::string answerOfChild(const std::function<std::string()>& body)
{
    int answer[2];
    if (pipe(answer) != 0) {
        ADD_FAILURE() << "no pipe";
        return "";
    }
    const int status = statusOfChild([&] {
        close(answer[0]);
        const std::string text = body();
        if (write(answer[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            _exit(3);
    });
    close(answer[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(answer[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(answer[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return text;
}

// Runs each body in a child process of its own, all at once: every child starts its body only
// when all of them are there. A child ends with the body's answer as its exit code. Answers
// their wait statuses in the order of the bodies; -1 for a body that had no child.
inline std::vector<int> statusesOfChildrenAtOnce(const std::vector<std::function<int()>>& bodies)
{
    int start[2];
    if (pipe(start) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::vector<int>(bodies.size(), -1);
    }
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (const auto& body : bodies) {
        const pid_t child = fork();
        if (child == 0) {
            close(start[1]);
            char byte;
            // The end of the pipe, when the parent closes it, starts every child at once.
            while (read(start[0], &byte, 1) < 0) {
            }
            _exit(body());
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    std::vector<int> statuses;
    for (pid_t child : children) {
        int status = -1;
        if (child < 0 || waitpid(child, &status, 0) != child) {
            ADD_FAILURE() << "no child process";
            status = -1;
        }
        statuses.push_back(status);
    }
    return statuses;
}

#endif
