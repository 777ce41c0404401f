#ifndef RAVO_LOCKFILE_H
#define RAVO_LOCKFILE_H

#include <chrono>
#include <string>

// An exclusive advisory lock of the programs that change a set of files together, on a file
// that is there while somebody holds it. The kernel lets go of the lock when the holder's
// process ends, however it ends, so a killed holder blocks nobody: the file it leaves is
// locked again by the next one, and removed when that one lets go. The file is only read, so
// that one that another user left, with that user's permissions, locks all the same; one that
// cannot be removed (the directory's permissions) stays for the next holder.
class qelLockFile
{
public:
    enum class Take
    {
        taken,
        held,  // somebody else held it all the time we waited
        failed // the file cannot be opened, created or locked; failure() says why
    };

    explicit qelLockFile(std::string path);
    ~qelLockFile();
    qelLockFile(const qelLockFile&) = delete;
    qelLockFile& operator=(const qelLockFile&) = delete;

    // Takes the lock, waiting at most the patience for another holder to let go.
    Take take(std::chrono::milliseconds patience);
    // What made the last take fail.
    const std::string& failure() const { return why; }

private:
    // The file at the path, opened or created; -1, with the reason in why, when it cannot be.
    int openAtPath();
    bool isStillAtPath(int candidate) const;

    std::string path;
    int descriptor = -1; // the locked file while the lock is held
    std::string why;
};

#endif
