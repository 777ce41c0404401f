// open() by its own name: with large-file names the headers would make it open64(), which
// libclang does not call (off_t has 64 bits here either way).
#undef _FILE_OFFSET_BITS

#include "devicefiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

bool feIsDeviceFile(const char* path)
{
    struct stat status;
    return stat(path, &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// libclang opens the files it reads with open(); this definition takes the place of the C
// library's for the whole process, so that a device file opened for reading is an empty
// file instead. Each is a file of its own, since clang takes files with the same identity
// for one. Checked before opening: opening a pipe would already wait for a writer.
extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if ((flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT) && feIsDeviceFile(path)) {
        std::fprintf(stderr, "gccfe: warning: '%s' is not a regular file; it is read as empty\n",
                     path);
        return memfd_create("gccfe-empty", (flags & O_CLOEXEC) ? MFD_CLOEXEC : 0);
    }
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
