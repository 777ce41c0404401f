// The signal that the program ignores for itself keeps its default in the programs it starts.
#include "pipeline/frontendrunner.h"
#include "processlimits.h"
#include "scratchdirectory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// A front end that writes past the file-size limit ends there, as any program started alone
// does, though the program that runs it ignores SIGXFSZ: its parse fails instead of leaving a
// structure file cut short.
TEST(ChildSignals, AFrontEndPastTheFileSizeLimitEndsThere)
{
    ScratchDirectory scratch;
    const std::string writer =
        scratch.writeScript("writer", "exec head -c 100000 /dev/zero > structure.xml\n");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        qelIgnoreFileSizeSignal();
        const rlimit fileSize{4096, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        _exit(qelFrontEndRunner::runProcess(writer) == -1 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the writer did not end by the signal";
}

} // namespace
