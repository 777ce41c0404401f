#include "processlimits.h"

#include <sys/resource.h>

#include <csignal>

void qelRaiseOpenFileLimit()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max)
        return;
    files.rlim_cur = files.rlim_max;
    // A failure keeps the limit as it was, which the program can live with.
    setrlimit(RLIMIT_NOFILE, &files);
}

void qelIgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
