// Any bytes as a source text: the lines hold no line end, tabs are expanded, the longest line
// is the first of the greatest length, and loading the same bytes from a file gives the same.

#include "bytebuffer.h"
#include "fuzzinputfile.h"
#include "textbuffer.h"

#include <cstdlib>
#include <cstring>

namespace {

void check(const qelTextBuffer& text, size_t size)
{
    size_t total = 0;
    size_t longest = 0;
    const char* first = nullptr;
    for (int i = 0; i < text.getLineCount(); ++i) {
        const char* line = text.getLine(static_cast<uint32_t>(i));
        size_t length = std::strlen(line);
        if (std::strpbrk(line, "\r\n\t"))
            abort();
        if (text.getMaxEndColumn(static_cast<uint32_t>(i)) != static_cast<uint32_t>(length - 1))
            abort();
        if (text.getMinStartColumn(static_cast<uint32_t>(i)) > length)
            abort();
        if (length > longest || !first) {
            longest = length;
            first = line;
        }
        total += length;
    }
    // With tab width 1 no line grows, and every line but the last has a terminator.
    if (total > size || text.getLongestLine() != first)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzInputFile file;
    qelByteBuffer bytes(data, static_cast<uint32_t>(size));
    qelTextBuffer text(bytes);
    bytes.free();
    check(text, size);

    qelTextBuffer loaded;
    if (!loaded.load(file.write(data, size)) || loaded.getLineCount() != text.getLineCount())
        abort();
    for (int i = 0; i < text.getLineCount(); ++i)
        if (std::strcmp(loaded.getLine(static_cast<uint32_t>(i)),
                        text.getLine(static_cast<uint32_t>(i))))
            abort();
    return 0;
}
