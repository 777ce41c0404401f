// The program as a desktop session starts it: a soft limit of 1,024 open files and the
// signals as a shell leaves them. What it sets for its process shows in /proc.
#include "pipeline/scratchdirectory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The line of /proc/<pid>/<file> that starts with the label, "" when there is none.
std::string procLine(pid_t process, const char* file, const std::string& label)
{
    std::ifstream in("/proc/" + std::to_string(process) + "/" + file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(label, 0) == 0)
            return line;
    return "";
}

// The soft and the hard limit of open files of the process, as /proc shows them.
std::string openFileLimits(pid_t process)
{
    std::istringstream fields(procLine(process, "limits", "Max open files").substr(14));
    std::string soft, hard;
    fields >> soft >> hard;
    return soft + " " + hard;
}

// Whether the process ignores the signal, as /proc shows it.
bool ignores(pid_t process, int signal)
{
    const std::string line = procLine(process, "status", "SigIgn:");
    if (line.empty())
        return false;
    const unsigned long long mask = std::strtoull(line.substr(7).c_str(), nullptr, 16);
    return (mask >> (signal - 1)) & 1;
}

// Started with the soft limit of a desktop session and SIGXFSZ at its default, the program
// raises the soft limit to the hard one and ignores SIGXFSZ, so that a visualisation of many
// units opens whole and a save past the file-size limit fails instead of ending it.
TEST(ProgramStart, RaisesTheOpenFileLimitAndIgnoresTheFileSizeSignal)
{
    rlimit now{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
    const rlim_t hard = now.rlim_max > 4096 || geteuid() != 0 ? now.rlim_max : 4096;
    if (hard <= 1024)
        GTEST_SKIP() << "the hard limit of open files is 1,024";
    ScratchDirectory scratch; // the program's current directory
    std::fflush(nullptr);
    const pid_t program = fork();
    if (program == 0) {
        const rlimit session{1024, hard};
        setrlimit(RLIMIT_NOFILE, &session);
        std::signal(SIGXFSZ, SIG_DFL);
        execl(RAVO_PROGRAM, RAVO_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(program, 0);
    const std::string raised = std::to_string(hard) + " " + std::to_string(hard);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((openFileLimits(program) != raised || !ignores(program, SIGXFSZ)) &&
           std::chrono::steady_clock::now() < deadline && waitpid(program, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(openFileLimits(program), raised);
    EXPECT_TRUE(ignores(program, SIGXFSZ));
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

} // namespace
