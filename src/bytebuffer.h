#ifndef RAVO_BYTEBUFFER_H
#define RAVO_BYTEBUFFER_H

#include <cstdint>
#include <cstdio>

// An owned block of bytes. It has no destructor: whoever holds it calls free().
class qelByteBuffer
{
public:
    qelByteBuffer() = default;
    // Copies size bytes from data.
    qelByteBuffer(const void* data, uint32_t size);

    // Replaces the contents (freeing them) with the next size bytes of the file; false, and an
    // empty buffer, when the file holds fewer.
    bool read(std::FILE* file, uint32_t size);
    void free();

    const char* getData() const { return data; }
    uint32_t getSize() const { return size; }

private:
    char* data = nullptr;
    uint32_t size = 0;
};

#endif
