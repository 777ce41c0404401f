/*
 * Holds malloc'd bytes filled either from memory or through a reader callback. fill is the shared
 * path for both file reads, so a failed allocation or a short read leaves the buffer empty.
 */
#include "bytebuffer.h"

#include "fileutil.h"

#include <cstdlib>
#include <cstring>

qelByteBuffer::qelByteBuffer(const void* bytes, uint32_t count)
{
    // A null source, a zero count or a failed malloc each leave data null and size 0.
    if (!bytes || count == 0)
        return;
    data = static_cast<char*>(std::malloc(count));
    if (!data)
        return;
    std::memcpy(data, bytes, count);
    size = count;
}

template <typename Read> bool qelByteBuffer::fill(uint32_t count, Read read)
{
    // The old contents go first, even when the read then fails.
    free();
    // Zero bytes succeed without allocating; data stays null.
    if (count == 0)
        return true;
    data = static_cast<char*>(std::malloc(count));
    if (data && read(data, count)) {
        size = count;
        return true;
    }
    free();
    return false;
}

bool qelByteBuffer::read(std::FILE* file, uint32_t count)
{
    return fill(count,
                [file](char* bytes, uint32_t n) { return std::fread(bytes, 1, n, file) == n; });
}

bool qelByteBuffer::readAt(int descriptor, uint64_t offset, uint32_t count)
{
    return fill(count, [descriptor, offset](char* bytes, uint32_t n) {
        return ::readAt(descriptor, offset, bytes, n);
    });
}

void qelByteBuffer::free()
{
    std::free(data);
    data = nullptr;
    size = 0;
}
