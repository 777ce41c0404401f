#ifndef RAVO_FILEUTIL_H
#define RAVO_FILEUTIL_H

#include <cstdint>
#include <cstdio>
#include <string>

class qelByteBuffer;

// Length of an open file; its position is kept. A length that 32 bits cannot hold, or one
// that cannot be found, answers kUnknownLength.
const uint32_t kUnknownLength = UINT32_MAX;
uint32_t fileLength(std::FILE* file);

// Bytes between the file's position and its end; 0 when that cannot be found.
uint64_t remainingBytes(std::FILE* file);

// Reads a whole file into the buffer; false when it cannot be opened or read whole.
bool readWholeFile(const char* path, qelByteBuffer& bytes);

// The part of the path after its last '/' or '\'; the whole path when it has neither; ""
// for null. A path that ends in a separator gives that separator.
std::string baseName(const char* path);

inline uint32_t minUnsigned(uint32_t a, uint32_t b)
{
    return a < b ? a : b;
}
inline uint32_t maxUnsigned(uint32_t a, uint32_t b)
{
    return a > b ? a : b;
}

#endif
