#ifndef RAVO_FRONTEND_DEVICEFILES_H
#define RAVO_FRONTEND_DEVICEFILES_H

// "Device files" here: files that are neither regular files nor directories (devices, pipes
// and sockets), such as /dev/zero or /dev/stdin. clang's own driver trusts the size that stat
// gives them (0) and so reads them as empty; libclang reads every user file to its end instead,
// which for /dev/zero never comes. gccfe reads them as empty, as the driver does, and says so
// on standard error.

// True when path names an existing file (symbolic links followed) that is neither a regular
// file nor a directory.
bool feIsDeviceFile(const char* path);

#endif
