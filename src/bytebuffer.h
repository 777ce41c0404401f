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
    // The same with the size bytes at the offset of an open file, which keeps its position.
    bool readAt(int descriptor, uint64_t offset, uint32_t size);
    void free();

    const char* getData() const { return data; }
    uint32_t getSize() const { return size; }

private:
    // Replaces the contents with count bytes that read(bytes, count) puts there.
    template <typename Read> bool fill(uint32_t count, Read read);

    char* data = nullptr;
    uint32_t size = 0;
};

#endif
