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

// What a file that is refused for being no regular file is called in messages.
extern const char* const kNotRegularFile;

// Opens a file for reading, but only a regular file: reading a FIFO, a device or a socket
// can wait forever or never end, and a directory holds no text. Opening waits for nothing
// either (a FIFO without a writer would block it), and the check is made on the opened file,
// so that nothing can be put in its place in between. The descriptor (close-on-exec), or -1
// when the file cannot be opened or is refused; notRegular, when given, tells which, and
// errno says why a file that is not refused could not be opened.
int openRegularFile(const char* path, bool* notRegular = nullptr);
// The same, as a stream for reading bytes; null when the file cannot be opened or is refused.
std::FILE* openRegularStream(const char* path, bool* notRegular = nullptr);

// Reads count bytes at the offset of an open file, without moving its position, so that
// readers of one descriptor need not take turns; false when the file holds fewer.
bool readAt(int descriptor, uint64_t offset, void* buffer, size_t count);

// Reads a whole regular file into the buffer; false when it cannot be opened (notRegular
// tells whether it was refused, as openRegularFile) or read whole.
bool readWholeFile(const char* path, qelByteBuffer& bytes, bool* notRegular = nullptr);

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
