#include "fileutil.h"

#include "bytebuffer.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Length of the file from its position: -1 when unknown.
off_t lengthFrom(std::FILE* file, off_t position)
{
    if (position < 0 || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    off_t end = ftello(file);
    if (fseeko(file, position, SEEK_SET) != 0)
        return -1;
    return end;
}

} // namespace

uint32_t fileLength(std::FILE* file)
{
    off_t length = lengthFrom(file, ftello(file));
    if (length < 0 || static_cast<uint64_t>(length) >= kUnknownLength)
        return kUnknownLength;
    return static_cast<uint32_t>(length);
}

uint64_t remainingBytes(std::FILE* file)
{
    off_t position = ftello(file);
    off_t end = lengthFrom(file, position);
    return end < position ? 0 : static_cast<uint64_t>(end - position);
}

bool readWholeFile(const char* path, qelByteBuffer& bytes)
{
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    uint32_t length = fileLength(file);
    bool read = length != kUnknownLength && bytes.read(file, length);
    std::fclose(file);
    return read;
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

std::string baseName(const char* path)
{
    std::string text = path ? path : "";
    size_t separator = text.find_last_of("/\\");
    if (separator == std::string::npos)
        return text;
    return text.substr(separator + 1 == text.size() ? separator : separator + 1);
}
