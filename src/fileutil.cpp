/*
 * Helpers for reading files: opening only regular files without blocking, measuring a stream from
 * its position, positional reads that retry on interruption, whole-file reads into a byte buffer,
 * and taking a path's last component. openRegularStream and readWholeFile build on
 * openRegularFile, and fileLength and remainingBytes both go through lengthFrom, which seeks to
 * the end and back.
 */
#include "fileutil.h"

#include "bytebuffer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Length of the file from its position: -1 when unknown.
off_t lengthFrom(std::FILE* file, off_t position)
{
    // A negative position means ftello failed. The answer is the end offset, which is the whole
    // length whatever the position; seeking back keeps the caller's reads where they were.
    if (position < 0 || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    off_t end = ftello(file);
    if (fseeko(file, position, SEEK_SET) != 0)
        return -1;
    return end;
}

} // namespace

const char* const kNotRegularFile = "not a regular file";

int openRegularFile(const char* path, bool* notRegular)
{
    if (notRegular)
        *notRegular = false;
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    struct stat status;
    // Not waiting: a FIFO opens at once instead of waiting for a writer; no terminal becomes
    // the program's own.
    int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        // stat may overwrite errno, so the open failure is saved and restored for the caller.
        const int reason = errno;
        // A socket cannot be opened at all; the name still says what it is.
        if (notRegular)
            *notRegular = stat(path, &status) == 0 && !S_ISREG(status.st_mode);
        errno = reason;
        return -1;
    }
    // A failed fstat is refused just like a file that is not regular.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (notRegular)
            *notRegular = true;
        close(descriptor);
        return -1;
    }
    // A regular file's reads never wait; it is read as any other from here on.
    int flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    return descriptor;
}

std::FILE* openRegularStream(const char* path, bool* notRegular)
{
    int descriptor = openRegularFile(path, notRegular);
    if (descriptor < 0)
        return nullptr;
    std::FILE* stream = fdopen(descriptor, "rb");
    if (!stream) {
        // close may change errno, so fdopen's reason is kept for the caller.
        const int reason = errno;
        close(descriptor);
        errno = reason;
    }
    return stream;
}

uint32_t fileLength(std::FILE* file)
{
    off_t length = lengthFrom(file, ftello(file));
    // Lengths of UINT32_MAX or more collapse to kUnknownLength, so that value is never a real
    // length.
    if (length < 0 || static_cast<uint64_t>(length) >= kUnknownLength)
        return kUnknownLength;
    return static_cast<uint32_t>(length);
}

uint64_t remainingBytes(std::FILE* file)
{
    off_t position = ftello(file);
    off_t end = lengthFrom(file, position);
    // When lengthFrom fails it answers -1, which lies before any position, so the result is 0
    // instead of a wrapped unsigned value.
    return end < position ? 0 : static_cast<uint64_t>(end - position);
}

bool readAt(int descriptor, uint64_t offset, void* buffer, size_t count)
{
    char* next = static_cast<char*>(buffer);
    while (count > 0) {
        const ssize_t got = pread(descriptor, next, count, static_cast<off_t>(offset));
        // Interrupted reads are retried; a read of 0 bytes, the end of the file, fails the call as
        // a short file.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        next += got;
        offset += static_cast<uint64_t>(got);
        count -= static_cast<size_t>(got);
    }
    return true;
}

bool readWholeFile(const char* path, qelByteBuffer& bytes, bool* notRegular)
{
    std::FILE* file = openRegularStream(path, notRegular);
    if (!file)
        return false;
    uint32_t length = fileLength(file);
    bool read = length != kUnknownLength && bytes.read(file, length);
    std::fclose(file);
    return read;
}

std::string baseName(const char* path)
{
    std::string text = path ? path : "";
    size_t separator = text.find_last_of("/\\");
    if (separator == std::string::npos)
        return text;
    // For a trailing separator substr starts at the separator itself: "dir/" gives "/".
    return text.substr(separator + 1 == text.size() ? separator : separator + 1);
}
