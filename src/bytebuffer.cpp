#include "bytebuffer.h"

#include <cstdlib>
#include <cstring>

qelByteBuffer::qelByteBuffer(const void* bytes, uint32_t count)
{
    if (!bytes || count == 0)
        return;
    data = static_cast<char*>(std::malloc(count));
    if (!data)
        return;
    std::memcpy(data, bytes, count);
    size = count;
}

bool qelByteBuffer::read(std::FILE* file, uint32_t count)
{
    free();
    if (count == 0)
        return true;
    data = static_cast<char*>(std::malloc(count));
    if (data && std::fread(data, 1, count, file) == count) {
        size = count;
        return true;
    }
    free();
    return false;
}

void qelByteBuffer::free()
{
    std::free(data);
    data = nullptr;
    size = 0;
}
