#ifndef RAVO_TREES_XMLOUTPUT_H
#define RAVO_TREES_XMLOUTPUT_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Buffered output of the structure writer: one element costs a few memcpy calls instead of
// several fprintf calls.
class XmlOutput
{
public:
    explicit XmlOutput(std::FILE* file) : file(file), buffer(1 << 16) {}

    void put(const char* text, size_t size)
    {
        if (used + size > buffer.size()) {
            flush();
            if (size > buffer.size()) {
                store(text, size);
                return;
            }
        }
        std::memcpy(buffer.data() + used, text, size);
        used += size;
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    void put(char c) { put(&c, 1); }

    void putInt(int value)
    {
        char digits[12];
        char* end = digits + sizeof(digits);
        char* first = end;
        // Unsigned arithmetic keeps INT_MIN negatable.
        unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : value;
        do {
            *--first = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            *--first = '-';
        put(first, static_cast<size_t>(end - first));
    }

    // Attribute values: the five XML characters become entities, and tab and line ends
    // character references, so that reading back gives the same bytes.
    void putEscaped(const char* text)
    {
        const char* run = text;
        for (const char* c = text; *c; ++c) {
            const char* entity = entityOf(*c);
            if (!entity)
                continue;
            put(run, static_cast<size_t>(c - run));
            put(entity);
            run = c + 1;
        }
        put(run, std::strlen(run));
    }

    void putBlanks(int count)
    {
        static const char blanks[] = "                                ";
        for (; count > 0; count -= static_cast<int>(sizeof(blanks) - 1))
            put(blanks, static_cast<size_t>(std::min<int>(count, sizeof(blanks) - 1)));
    }

    void flush()
    {
        store(buffer.data(), used);
        used = 0;
    }
    bool failed() const { return error; }

private:
    static const char* entityOf(char c)
    {
        switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\'':
            return "&apos;";
        case '"':
            return "&quot;";
        case '\t':
            return "&#9;";
        case '\n':
            return "&#10;";
        case '\r':
            return "&#13;";
        default:
            return nullptr;
        }
    }
    void store(const char* data, size_t size)
    {
        if (size && std::fwrite(data, 1, size, file) != size)
            error = true;
    }

    std::FILE* file;
    std::vector<char> buffer;
    size_t used = 0;
    bool error = false;
};

#endif
