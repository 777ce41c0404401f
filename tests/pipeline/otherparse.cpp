/*
 * Forks a child process that takes the folder's parse lock, writes the front end's structure file
 * and error log with fixed texts, and reports over one pipe whether it got the lock. It then waits
 * on a second pipe. The parent learns the result through holding and ends the child with letGo,
 * which the destructor also calls.
 */
#include "otherparse.h"

#include "lockfile.h"
#include "pipeline/frontendrunner.h"
#include "scratchdirectory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

const char* const OtherProgramsParse::structure = "the other program's structure";
const char* const OtherProgramsParse::errorLog = "the other program's errors\n";

OtherProgramsParse::OtherProgramsParse(const std::string& lockPath)
{
    int ready[2], letGoPipe[2];
    if (pipe(ready) != 0 || pipe(letGoPipe) != 0)
        throw std::runtime_error("no pipe");
    // Flushing before fork keeps buffered output from being written by both processes.
    std::fflush(nullptr);
    child = fork();
    if (child == 0) {
        close(ready[0]);
        close(letGoPipe[1]);
        {
            qelLockFile lock(lockPath);
            // The lock is asked for with a ten-second limit; 'y' or 'n' tells the parent the
            // outcome.
            const char taken =
                lock.take(std::chrono::seconds(10)) == qelLockFile::Take::taken ? 'y' : 'n';
            writeWholeFile(STRUCTURE_FILE_NAME, structure);
            writeWholeFile(ERROR_LOG_NAME, errorLog);
            // The wait below ends when read returns 0 after the parent closes its end; it repeats
            // only when read fails, such as on an interrupted call.
            char byte;
            // Held until the other end of the pipe is closed.
            if (write(ready[1], &taken, 1) == 1)
                while (read(letGoPipe[0], &byte, 1) < 0) {
                }
        }
        // Leaving the block above ended the lock object's life. _exit then ends the child without
        // running the exit handlers or flushing the stream buffers it copied from the parent.
        _exit(0);
    }
    close(ready[1]);
    close(letGoPipe[0]);
    release = letGoPipe[1];
    char taken = 0;
    // holding stays false when fork failed, or when the child wrote 'n' or nothing.
    holding = child > 0 && read(ready[0], &taken, 1) == 1 && taken == 'y';
    close(ready[0]);
}

void OtherProgramsParse::letGo()
{
    // Closing the write end ends the child's wait, and waitpid then reaps it; resetting both
    // fields makes a second call do nothing.
    if (release >= 0)
        close(release);
    release = -1;
    if (child > 0)
        waitpid(child, nullptr, 0);
    child = 0;
}
