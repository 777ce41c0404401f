#include "pipeline/childprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// posix_spawn wants mutable strings; the vector keeps them alive for the call.
std::vector<char*> argumentPointers(const std::vector<std::string>& arguments)
{
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

int exitCodeOf(int waitStatus)
{
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

} // namespace

qelChildProcess::~qelChildProcess()
{
    stop();
    wait();
}

bool qelChildProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                            const char* stderrPath, std::string& error)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (stopped) {
        error = "stopped";
        return false;
    }
    if (pid != 0) {
        error = "already running";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Never the terminal or pipe that started us: a source that includes /dev/stdin would
    // wait for it.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stderrPath)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath,
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Its own process group, so that stopping it also ends what it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // SIGXFSZ, which this program ignores for itself, ends the child past its file-size limit
    // as it would end any program started alone.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv = argumentPointers(arguments);
    const int result =
        posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        pid = 0;
        error = std::strerror(result);
        return false;
    }
    return true;
}

int qelChildProcess::wait()
{
    pid_t running;
    {
        std::lock_guard<std::mutex> lock(mutex);
        running = pid;
    }
    if (running == 0)
        return -1;
    // Wait without reaping, so that the id stays ours until it is reaped under the mutex.
    siginfo_t info;
    while (waitid(P_PID, running, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> lock(mutex);
    int waitStatus = 0;
    pid_t reaped;
    while ((reaped = waitpid(running, &waitStatus, 0)) < 0 && errno == EINTR) {
    }
    pid = 0;
    return reaped == running ? exitCodeOf(waitStatus) : -1;
}

void qelChildProcess::stop()
{
    std::lock_guard<std::mutex> lock(mutex);
    stopped = true;
    if (pid != 0)
        kill(-pid, SIGKILL);
}
