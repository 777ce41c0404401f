#include "wholefile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

std::string replaceFileWhole(const std::string& path,
                             const std::function<bool(const std::string& temporary)>& write)
{
    const std::string target = fileWrittenAt(path);
    const std::string temporary = createFileBeside(target);
    if (temporary.empty())
        return "cannot create a file beside \"" + path + "\": " + std::strerror(errno);
    std::error_code error;
    const fs::file_status old = fs::status(target, error);
    if (fs::is_regular_file(old))
        fs::permissions(temporary, old.permissions(), error);
    if (!write(temporary)) {
        std::remove(temporary.c_str());
        return "cannot write \"" + path + "\"";
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int reason = errno;
        std::remove(temporary.c_str());
        return "cannot replace \"" + path + "\": " + std::strerror(reason);
    }
    return "";
}

bool printFileWhole(const std::string& path, const std::function<void(std::FILE*)>& print)
{
    return replaceFileWhole(path,
                            [&print](const std::string& temporary) {
                                std::FILE* file = std::fopen(temporary.c_str(), "wb");
                                if (!file)
                                    return false;
                                print(file);
                                const bool written = !std::ferror(file);
                                return std::fclose(file) == 0 && written;
                            })
        .empty();
}
