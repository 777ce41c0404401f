#include "fileutil.h"

#include "bytebuffer.h"

#include <sys/types.h>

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

std::string baseName(const char* path)
{
    std::string text = path ? path : "";
    size_t separator = text.find_last_of("/\\");
    if (separator == std::string::npos)
        return text;
    return text.substr(separator + 1 == text.size() ? separator : separator + 1);
}
