#include "memorylimit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

// Between two looks the parse can take no more than the pages it touches meanwhile: reading
// /dev/zero without end takes about 1 GB a second, so 10 ms go past the limit by some 10 MB.
const long kLookNanoseconds = 10 * 1000 * 1000;

long peakMegabytes()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kilobytes
}

timespec soon()
{
    timespec when;
    clock_gettime(CLOCK_REALTIME, &when);
    when.tv_nsec += kLookNanoseconds;
    if (when.tv_nsec >= 1000 * 1000 * 1000) {
        when.tv_nsec -= 1000 * 1000 * 1000;
        ++when.tv_sec;
    }
    return when;
}

} // namespace

void feJoinWithinMemoryLimit(pthread_t thread, long limitMegabytes, const std::string& source)
{
    for (;;) {
        const timespec deadline = soon();
        if (pthread_timedjoin_np(thread, nullptr, &deadline) != ETIMEDOUT)
            return;
        if (peakMegabytes() > limitMegabytes) {
            std::fprintf(stderr,
                         "gccfe: error: parsing '%s' was stopped at the memory limit of %ld MB\n",
                         source.c_str(), limitMegabytes);
            _exit(2);
        }
    }
}
