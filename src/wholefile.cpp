#include "wholefile.h"

#include "fileflush.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string fileWrittenAt(const std::string& path)
{
    // Followed link by link, so that a link to a file not yet there names where it will be.
    const int linksFollowed = 40; // as many as the system follows in one path
    std::error_code error;
    fs::path file = path;
    for (int links = 0; fs::is_symlink(file, error); ++links) {
        const fs::path target = fs::read_symlink(file, error);
        if (error || links == linksFollowed)
            return path;
        file = file.parent_path() / target; // an absolute target replaces the whole path
    }
    if (file == path)
        return path;
    const fs::path real = fs::weakly_canonical(file, error);
    return error ? path : real.string();
}

bool qelLinksLoopAt(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) != 0 && errno == ELOOP;
}

namespace {

// Whether no process has the id any more. One that another user runs still counts.
bool hasEnded(const std::string& processId)
{
    const long long id = std::strtoll(processId.c_str(), nullptr, 10);
    if (id <= 0 || id > INT_MAX)
        return false;
    return kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

} // namespace

std::string createFileBeside(const std::string& path)
{
    // The process and a counter make the name; a name taken by someone else is passed over.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            path + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part";
        // The mode is filtered by the umask, as it is for any new file.
        int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            close(descriptor);
            return name;
        }
        if (errno != EEXIST)
            return "";
    }
    return "";
}

std::string replacedByEndedProcessPart(const std::string& partName)
{
    // Every write looks through its directory: most names are passed over before the regex.
    static const std::string suffix = ".part";
    if (partName.size() <= suffix.size() ||
        partName.compare(partName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    static const std::regex part("(.+)\\.([0-9]+)-[0-9]+\\.part");
    std::smatch match;
    if (!std::regex_match(partName, match, part) || !hasEnded(match[2]))
        return "";
    return match[1];
}

void removeEndedProcessParts(const std::string& directory,
                             const std::function<bool(const std::string& name)>& replaced)
{
    std::error_code error;
    fs::directory_iterator entry(directory, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = replacedByEndedProcessPart(entry->path().filename().string());
        std::error_code ignored; // a part that stays is tried again by the next write
        if (!name.empty() && replaced(name))
            fs::remove(entry->path(), ignored);
    }
}

std::string replaceFileWhole(const std::string& path,
                             const std::function<bool(const std::string& temporary)>& write)
{
    const std::string target = fileWrittenAt(path);
    if (qelLinksLoopAt(target))
        return std::strerror(ELOOP);
    const fs::path targetPath(target);
    const std::string targetName = targetPath.filename().string();
    const std::string directory =
        targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    removeEndedProcessParts(directory,
                            [&targetName](const std::string& name) { return name == targetName; });
    const std::string temporary = createFileBeside(target);
    if (temporary.empty())
        return std::strerror(errno);
    std::error_code error;
    const fs::file_status old = fs::status(target, error);
    if (fs::is_regular_file(old))
        fs::permissions(temporary, old.permissions(), error);
    errno = 0;
    bool written = write(temporary);
    if (written) {
        // On the disk before the rename, so that a crash of the system too leaves the old file
        // or the new one whole.
        errno = qelFlushFile(temporary);
        written = errno == 0 && std::rename(temporary.c_str(), target.c_str()) == 0;
    }
    if (written) {
        qelFlushDirectory(directory);
        return "";
    }
    // A writer that failed without a reason must not read as "Success".
    const int failure = errno ? errno : EIO;
    std::remove(temporary.c_str());
    return std::strerror(failure);
}

std::string printFileWhole(const std::string& path, const std::function<void(std::FILE*)>& print)
{
    return replaceFileWhole(path, [&print](const std::string& temporary) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file)
            return false;
        // The write that failed first left its reason; most show only when the buffer is
        // flushed.
        errno = 0;
        print(file);
        int failure = std::ferror(file) ? (errno ? errno : EIO) : 0;
        if (!failure && std::fflush(file) != 0)
            failure = errno;
        if (std::fclose(file) != 0 && !failure)
            failure = errno;
        errno = failure;
        return !failure;
    });
}
