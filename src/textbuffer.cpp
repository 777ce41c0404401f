/*
 * Holds a text as one contiguous array of NUL-terminated lines with tabs expanded to blanks.
 * Beside it are per-line tables of start offsets and first non-blank columns, and a record of the
 * longest line. splitLines measures the whole input, reserves space, then appends each line
 * through appendLine, which addLine also uses. A line's length comes from the gap to the next
 * start offset, so the starts must stay in line order.
 */
#include "textbuffer.h"

#include "bytebuffer.h"
#include "fileutil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Calls line(bytes, size) for every line: LF, CR LF and a lone CR each end one, and a last
// line without terminator is kept.
template <typename Line> void forEachLine(const char* data, size_t size, Line line)
{
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\n' && data[i] != '\r')
            continue;
        line(data + start, i - start);
        // Only an LF directly after a CR is swallowed: the bytes a CR LF b give lines a and b,
        // while a CR CR b gives a, an empty line and b.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A terminator at the very end adds no empty last line, because start then equals size.
    if (start < size)
        line(data + start, size - start);
}

// A line's text ends at its first NUL.
size_t textSize(const char* bytes, size_t size)
{
    const void* nul = std::memchr(bytes, '\0', size);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : size;
}

size_t expandedSize(const char* bytes, size_t size, size_t tabSize)
{
    size_t tabs = static_cast<size_t>(std::count(bytes, bytes + size, '\t'));
    // Each tab grows from one byte to tabSize bytes: 3 bytes holding one tab with tabSize 4 expand
    // to 6.
    return size - tabs + tabs * tabSize;
}

// Writes the bytes with every tab replaced by tabSize blanks.
void copyExpanded(const char* bytes, size_t size, size_t tabSize, char* out)
{
    const char* end = bytes + size;
    while (bytes < end) {
        // Copies the run up to the next tab in one memcpy, then writes the blanks; a tab width of
        // 0 drops tabs entirely.
        const char* tab = static_cast<const char*>(std::memchr(bytes, '\t', end - bytes));
        size_t run = static_cast<size_t>((tab ? tab : end) - bytes);
        std::memcpy(out, bytes, run);
        out += run;
        if (!tab)
            return;
        std::memset(out, ' ', tabSize);
        out += tabSize;
        bytes = tab + 1;
    }
}

} // namespace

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
    // A failed read leaves the existing lines untouched; a successful one appends after them,
    // since splitLines never clears.
    if (!readWholeFile(path, bytes))
        return false;
    splitLines(bytes);
    bytes.free();
    return true;
}

bool qelTextBuffer::splitLines(const qelByteBuffer& bytes)
{
    // Measured first, so that the text and the per-line tables are allocated once at their
    // final size: growing them while adding would need half as much again.
    const size_t tabSize = getTabString().size();
    size_t lineCount = 0;
    size_t added = 0;
    forEachLine(bytes.getData(), bytes.getSize(), [&](const char* line, size_t size) {
        ++lineCount;
        // The plus one counts each line's NUL, and a line is measured only up to its first NUL,
        // just as appendLine will store it.
        added += expandedSize(line, textSize(line, size), tabSize) + 1;
    });
    text.reserve(text.size() + added);
    starts.reserve(starts.size() + lineCount);
    firstNonBlanks.reserve(firstNonBlanks.size() + lineCount);
    forEachLine(bytes.getData(), bytes.getSize(),
                [this](const char* line, size_t size) { appendLine(line, size); });
    return true;
}

void qelTextBuffer::addLine(char* raw)
{
    if (!raw)
        return;
    appendLine(raw, std::strlen(raw));
    // The line must come from malloc: it is copied and then released with free.
    std::free(raw);
}

void qelTextBuffer::appendLine(const char* bytes, size_t size)
{
    const size_t tabSize = getTabString().size();
    size = textSize(bytes, size);
    const size_t length = expandedSize(bytes, size, tabSize);
    const size_t start = text.size();
    text.resize(start + length + 1); // the NUL included
    copyExpanded(bytes, size, tabSize, text.data() + start);

    // Tabs are already blanks here, so this counts leading blanks; an all-blank or empty line
    // records 0 rather than its length.
    size_t first = std::strspn(text.data() + start, " \t");
    starts.push_back(start);
    firstNonBlanks.push_back(first == length ? 0 : static_cast<uint32_t>(first));
    // Only a strictly longer line replaces the record, so among equally long lines the first stays
    // the longest.
    if (length > longestLength) {
        longestLength = static_cast<uint32_t>(length);
        longestIndex = static_cast<uint32_t>(starts.size() - 1);
    }
}

char* qelTextBuffer::expandTabs(const char* line) const
{
    if (!line)
        return nullptr;
    const size_t tabSize = getTabString().size();
    const size_t size = std::strlen(line);
    const size_t length = expandedSize(line, size, tabSize);
    // The caller owns the result and frees it with free; a failed allocation throws as new would.
    char* expanded = static_cast<char*>(std::malloc(length + 1));
    if (!expanded)
        throw std::bad_alloc();
    copyExpanded(line, size, tabSize, expanded);
    expanded[length] = '\0';
    return expanded;
}

std::string qelTextBuffer::getTabString() const
{
    return std::string(tabWidth > 0 ? static_cast<size_t>(tabWidth) : 0, ' ');
}

uint32_t qelTextBuffer::lengthOf(size_t line) const
{
    // The last line ends at the array's end, and the minus one drops the line's NUL: a line stored
    // as abc plus NUL has length 3.
    size_t end = line + 1 < starts.size() ? starts[line + 1] : text.size();
    return static_cast<uint32_t>(end - starts[line] - 1);
}

const char* qelTextBuffer::getLine(uint32_t index) const
{
    return index < starts.size() ? text.data() + starts[index] : nullptr;
}

const char* qelTextBuffer::getLongestLine() const
{
    return getLine(longestIndex);
}

uint32_t qelTextBuffer::getMaxLineLength(uint32_t first, uint32_t last) const
{
    // Both bounds must be valid line indexes; a first greater than last gives 0 through an empty
    // loop.
    if (first >= starts.size() || last >= starts.size()) {
        std::printf("%s (%s, %d): error: wrong index (%d, %d)\n", "src/textbuffer.cpp",
                    "qelTextBuffer::getMaxLineLength", __LINE__, static_cast<int>(first),
                    static_cast<int>(last));
        return 0;
    }
    uint32_t longest = 0;
    for (size_t line = first; line <= last; ++line)
        longest = maxUnsigned(longest, lengthOf(line));
    return longest;
}

uint32_t qelTextBuffer::getMaxEndColumn(uint32_t line) const
{
    if (line >= starts.size()) {
        std::fprintf(stderr, "error: qelTextBuffer::getMaxEndColumn: wrong index\n");
        return 0;
    }
    return lengthOf(line) - 1;
}

uint32_t qelTextBuffer::getMinStartColumn(uint32_t line) const
{
    if (line >= starts.size()) {
        std::fprintf(stderr, "error: qelTextBuffer::getMinStartColumn: wrong index\n");
        return 0;
    }
    return firstNonBlanks[line];
}

void qelTextBuffer::clear()
{
    // Swapped with empty ones, so that the memory goes back too.
    std::vector<char>().swap(text);
    std::vector<size_t>().swap(starts);
    std::vector<uint32_t>().swap(firstNonBlanks);
    longestIndex = 0;
    longestLength = 0;
}
