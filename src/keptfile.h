#ifndef RAVO_KEPTFILE_H
#define RAVO_KEPTFILE_H

#include <memory>
#include <string>

// A regular file opened once and kept open: whatever reads it later reads the file that was
// at the path when it was opened, even after another program has put a new file in its
// place. Shared by whoever reads it; closed when the last of them lets go.
class qelKeptFile
{
public:
    // Opens the file at the path as openRegularFile does; a file that cannot be opened is
    // kept as such, and says so to whoever reads it.
    static std::shared_ptr<const qelKeptFile> open(const std::string& path);
    ~qelKeptFile();
    qelKeptFile(const qelKeptFile&) = delete;
    qelKeptFile& operator=(const qelKeptFile&) = delete;

    // The path it was opened at, for messages.
    const std::string& getPath() const { return path; }
    // The descriptor (close-on-exec) for reads at an offset of their own (pread), so that
    // readers share no file position; -1 when the file could not be opened.
    int getDescriptor() const { return descriptor; }
    // Whether the file was refused for being no regular file.
    bool isNotRegular() const { return notRegular; }
    // Why the file could not be opened: "not a regular file" or the system's reason ("Too
    // many open files", "Permission denied", ...); "" when it is open.
    const std::string& getFailure() const { return failure; }

private:
    explicit qelKeptFile(std::string path);

    std::string path;
    int descriptor = -1;
    bool notRegular = false;
    std::string failure;
};

#endif
