#include "fileflush.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether a flush failed because the file system has nothing to flush (it keeps no cache of
// its own, or the file is no regular one), which is no failure of the write.
bool hasNothingToFlush(int reason)
{
    return reason == EINVAL || reason == EROFS || reason == ENOTSUP;
}

// Opens the file to flush it. Any descriptor of a file flushes what every writer of it wrote;
// a file that may be written but not read (it keeps an older file's permissions) is opened
// for writing.
int openToFlush(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0 || errno != EACCES)
        return descriptor;
    return open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

void qelStartFlush(const std::string& path)
{
    const int descriptor = openToFlush(path);
    if (descriptor < 0)
        return; // qelFlushFile says why
    sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
    close(descriptor);
}

int qelFlushFile(const std::string& path)
{
    const int descriptor = openToFlush(path);
    if (descriptor < 0)
        return errno;
    int failure = 0;
    if (fdatasync(descriptor) != 0 && !hasNothingToFlush(errno))
        failure = errno;
    close(descriptor);
    return failure;
}

void qelFlushDirectory(const std::string& directory)
{
    const int descriptor =
        open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}
