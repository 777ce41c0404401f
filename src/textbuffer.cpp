#include "textbuffer.h"

#include "bytebuffer.h"
#include "fileutil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

qelTextBuffer::qelTextBuffer(const qelByteBuffer& bytes)
{
    splitLines(bytes);
}

qelTextBuffer::~qelTextBuffer()
{
    clear();
}

bool qelTextBuffer::load(const char* path)
{
    qelByteBuffer bytes;
    if (!readWholeFile(path, bytes))
        return false;
    splitLines(bytes);
    bytes.free();
    return true;
}

bool qelTextBuffer::splitLines(const qelByteBuffer& bytes)
{
    const char* data = bytes.getData();
    size_t size = bytes.getSize();
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\n' && data[i] != '\r')
            continue;
        addLine(data + start, i - start);
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        addLine(data + start, size - start);
    return true;
}

// Copies the bytes into a NUL-terminated raw line and adds it.
void qelTextBuffer::addLine(const char* bytes, size_t size)
{
    char* raw = static_cast<char*>(std::malloc(size + 1));
    if (!raw)
        throw std::bad_alloc();
    std::memcpy(raw, bytes, size);
    raw[size] = '\0';
    addLine(raw);
}

void qelTextBuffer::addLine(char* raw)
{
    if (!raw)
        return;
    char* line = expandTabs(raw);
    std::free(raw);
    size_t length = std::strlen(line);
    size_t first = std::strspn(line, " \t");
    LineInfo lineInfo{static_cast<uint32_t>(length),
                      first == length ? 0 : static_cast<uint32_t>(first)};
    if (lineInfo.length > longestLength) {
        longestLength = lineInfo.length;
        longestIndex = static_cast<uint32_t>(lines.size());
    }
    lines.push_back(line);
    info.push_back(lineInfo);
}

char* qelTextBuffer::expandTabs(const char* line) const
{
    if (!line)
        return nullptr;
    size_t tabs = 0;
    size_t length = 0;
    for (; line[length]; ++length)
        tabs += line[length] == '\t';
    std::string tab = getTabString();
    char* expanded = static_cast<char*>(std::malloc(length - tabs + tabs * tab.size() + 1));
    if (!expanded)
        throw std::bad_alloc();
    char* out = expanded;
    for (const char* c = line; *c; ++c) {
        if (*c == '\t') {
            std::memcpy(out, tab.data(), tab.size());
            out += tab.size();
        } else {
            *out++ = *c;
        }
    }
    *out = '\0';
    return expanded;
}

std::string qelTextBuffer::getTabString() const
{
    return std::string(tabWidth > 0 ? static_cast<size_t>(tabWidth) : 0, ' ');
}

const char* qelTextBuffer::getLine(uint32_t index) const
{
    return index < lines.size() ? lines[index] : nullptr;
}

const char* qelTextBuffer::getLongestLine() const
{
    return getLine(longestIndex);
}

uint32_t qelTextBuffer::getMaxLineLength(uint32_t first, uint32_t last) const
{
    if (first >= lines.size() || last >= lines.size()) {
        std::printf("%s (%s, %d): error: wrong index (%d, %d)\n", "src/textbuffer.cpp",
                    "qelTextBuffer::getMaxLineLength", __LINE__, static_cast<int>(first),
                    static_cast<int>(last));
        return 0;
    }
    uint32_t longest = 0;
    for (size_t line = first; line <= last; ++line)
        longest = maxUnsigned(longest, info[line].length);
    return longest;
}

uint32_t qelTextBuffer::getMaxEndColumn(uint32_t line) const
{
    if (line >= lines.size()) {
        std::fprintf(stderr, "error: qelTextBuffer::getMaxEndColumn: wrong index\n");
        return 0;
    }
    return info[line].length - 1;
}

uint32_t qelTextBuffer::getMinStartColumn(uint32_t line) const
{
    if (line >= lines.size()) {
        std::fprintf(stderr, "error: qelTextBuffer::getMinStartColumn: wrong index\n");
        return 0;
    }
    return info[line].firstNonBlank;
}

void qelTextBuffer::clear()
{
    for (char* line : lines)
        std::free(line);
    lines.clear();
    info.clear();
    longestIndex = 0;
    longestLength = 0;
}
