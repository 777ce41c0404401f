#ifndef RAVO_TEXTBUFFER_H
#define RAVO_TEXTBUFFER_H

#include <cstdint>
#include <string>
#include <vector>

class qelByteBuffer;

// The source text of one file as lines without their terminators, tabs expanded. Bytes are
// kept as they are; a NUL byte ends its line's text. Filled once, then only read: adding
// lines may move the text, so pointers from getLine hold until the next line is added.
class qelTextBuffer
{
public:
    qelTextBuffer() = default;
    // Splits the bytes into lines; the caller keeps and frees the byte buffer.
    explicit qelTextBuffer(const qelByteBuffer& bytes);
    ~qelTextBuffer();
    qelTextBuffer(const qelTextBuffer&) = delete;
    qelTextBuffer& operator=(const qelTextBuffer&) = delete;

    // Appends the lines of the file; false, with the buffer unchanged, when it cannot be
    // opened or read whole.
    bool load(const char* path);
    // LF, CR LF and a lone CR each end a line; a last line without terminator is kept.
    bool splitLines(const qelByteBuffer& bytes);
    // Takes the malloc'ed raw line and appends its expanded copy; null is ignored.
    void addLine(char* line);
    // A new malloc'ed copy with every tab replaced by the tab string; null for null.
    char* expandTabs(const char* line) const;
    std::string getTabString() const;

    const char* getLine(uint32_t index) const;
    int getLineCount() const { return static_cast<int>(starts.size()); }
    const char* getLongestLine() const;
    // Greatest line length over the lines first to last inclusive.
    uint32_t getMaxLineLength(uint32_t first, uint32_t last) const;
    // Column of the line's last byte: its length - 1 (wraps for an empty line).
    uint32_t getMaxEndColumn(uint32_t line) const;
    // Column of the line's first byte that is neither blank nor tab; 0 when there is none.
    uint32_t getMinStartColumn(uint32_t line) const;
    void setTabWidth(int width) { tabWidth = width; }
    void clear();

private:
    // Appends the line's bytes up to the first NUL, tabs expanded.
    void appendLine(const char* bytes, size_t size);
    uint32_t lengthOf(size_t line) const;

    // Every line's expanded bytes and a NUL, line after line: one allocation for the whole
    // text instead of one per line, since sources hold millions of short lines.
    std::vector<char> text;
    std::vector<size_t> starts;           // where each line begins in text
    std::vector<uint32_t> firstNonBlanks; // per line, computed when it is added
    uint32_t longestIndex = 0;
    uint32_t longestLength = 0;
    int tabWidth = 1;
};

#endif
