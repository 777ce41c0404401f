#include "lockfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// How often a lock that somebody holds is tried again.
const std::chrono::milliseconds retryInterval(5);

} // namespace

qelLockFile::qelLockFile(std::string path) : path(std::move(path)) {}

qelLockFile::~qelLockFile()
{
    if (descriptor < 0)
        return;
    // Removed while still locked: whoever waits on this file finds that it is no longer the
    // one at the path and locks the one there instead.
    unlink(path.c_str());
    close(descriptor);
}

bool qelLockFile::isStillAtPath(int candidate) const
{
    struct stat locked, atPath;
    return fstat(candidate, &locked) == 0 && lstat(path.c_str(), &atPath) == 0 &&
           locked.st_dev == atPath.st_dev && locked.st_ino == atPath.st_ino;
}

int qelLockFile::openAtPath()
{
    // Read-only: a lock needs no write access, so the file that another user's holder left
    // (theirs, with their umask's mode) locks all the same. An existing file is opened without
    // O_CREAT, which the system refuses for another user's file in a sticky directory; only a
    // missing one is created. Not through a link: the lock file is ours to create and remove,
    // not another file.
    for (;;) {
        const int existing = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (existing >= 0 || errno != ENOENT) {
            if (existing < 0)
                why = "cannot open \"" + path + "\": " + std::strerror(errno);
            return existing;
        }
        const int created =
            open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (created >= 0 || errno != EEXIST) {
            if (created < 0)
                why = "cannot create \"" + path + "\": " + std::strerror(errno);
            return created;
        }
        // Created by somebody else in between: opened as theirs.
    }
}

qelLockFile::Take qelLockFile::take(std::chrono::milliseconds patience)
{
    if (descriptor >= 0)
        return Take::taken;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const int candidate = openAtPath();
        if (candidate < 0)
            return Take::failed;
        while (flock(candidate, LOCK_EX | LOCK_NB) != 0) {
            const int reason = errno;
            if (reason != EWOULDBLOCK && reason != EINTR) {
                close(candidate);
                why = "cannot lock \"" + path + "\": " + std::strerror(reason);
                return Take::failed;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                close(candidate);
                return Take::held;
            }
            std::this_thread::sleep_for(retryInterval);
        }
        if (isStillAtPath(candidate)) {
            descriptor = candidate;
            return Take::taken;
        }
        // The holder we waited for removed the file when it let go.
        close(candidate);
        if (std::chrono::steady_clock::now() >= deadline)
            return Take::held;
    }
}
