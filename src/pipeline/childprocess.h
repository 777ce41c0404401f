#ifndef RAVO_PIPELINE_CHILDPROCESS_H
#define RAVO_PIPELINE_CHILDPROCESS_H

#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

// A program run as a separate process from an argument vector, never through a shell, so
// that no word of it is expanded or executed. Another thread may stop it at any time.
class qelChildProcess
{
public:
    qelChildProcess() = default;
    qelChildProcess(const qelChildProcess&) = delete;
    qelChildProcess& operator=(const qelChildProcess&) = delete;
    // A process that is still running is killed and reaped.
    ~qelChildProcess();

    // Starts program (looked up in PATH when it holds no slash) with arguments, whose first
    // word is the program's own name. Standard input is /dev/null; standard error goes to
    // stderrPath when it is given, created or truncated. False, with the reason in error, when
    // the process could not be started or stop() came first.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const char* stderrPath, std::string& error);
    // Waits for the started process to end: its exit code, or -1 when it did not exit
    // normally (a signal) or nothing was started.
    int wait();
    // Kills the running process with everything it started, or keeps a later start() from
    // starting anything.
    void stop();

private:
    std::mutex mutex;
    // The running process, 0 when none; reaped only under the mutex, so stop() never
    // signals a process id that the system may already have given to another process.
    pid_t pid = 0;
    bool stopped = false;
};

#endif
