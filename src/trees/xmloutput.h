#ifndef RAVO_TREES_XMLOUTPUT_H
#define RAVO_TREES_XMLOUTPUT_H

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

// Buffered output of the structure writer: one element costs a few memcpy calls instead of
// several fprintf calls. A full buffer is written to the file on a thread of its own while
// the next one fills, so that a large structure's text is made and written at once.
class XmlOutput
{
public:
    static constexpr size_t kBufferSize = size_t(1) << 20;

    explicit XmlOutput(std::FILE* file)
        : file(file), buffer(new char[kBufferSize]), spare(new char[kBufferSize])
    {
    }
    ~XmlOutput() { wait(); }

    void put(const char* text, size_t size)
    {
        if (used + size > kBufferSize) {
            handOff();
            if (size > kBufferSize) {
                wait();
                store(text, size);
                return;
            }
        }
        std::memcpy(buffer.get() + used, text, size);
        used += size;
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    void put(char c) { put(&c, 1); }

    // Room for size bytes (at most kBufferSize) to write in place; advance(end) keeps what
    // was written up to end.
    char* room(size_t size)
    {
        if (used + size > kBufferSize)
            handOff();
        return buffer.get() + used;
    }
    void advance(char* end) { used = static_cast<size_t>(end - buffer.get()); }

    // Writes value's decimal digits at 'at' and returns the end (at most 11 bytes).
    static char* putInt(char* at, int value)
    {
        // Unsigned arithmetic keeps INT_MIN negatable.
        unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : value;
        if (value < 0)
            *at++ = '-';
        // Two digits a step, from the table of the hundred pairs: positions are most of
        // a structure file, and this halves their divisions.
        static const char pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
        if (magnitude < 100) { // most columns
            if (magnitude < 10) {
                *at = static_cast<char>('0' + magnitude);
                return at + 1;
            }
            std::memcpy(at, pairs + 2 * magnitude, 2);
            return at + 2;
        }
        unsigned length = 3;
        for (unsigned bound = 1000; length < 10 && magnitude >= bound; bound *= 10)
            ++length;
        char* end = at + length;
        for (; magnitude >= 100; magnitude /= 100) {
            end -= 2;
            std::memcpy(end, pairs + 2 * (magnitude % 100), 2);
        }
        if (magnitude >= 10)
            std::memcpy(end - 2, pairs + 2 * magnitude, 2);
        else
            end[-1] = static_cast<char>('0' + magnitude);
        return at + length;
    }
    void putInt(int value) { advance(putInt(room(11), value)); }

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

    // Everything put so far is in the file when this returns.
    void flush()
    {
        wait();
        store(buffer.get(), used);
        used = 0;
    }
    // 0, or the error number of the first write that failed, whichever thread made it.
    int failure()
    {
        wait();
        return error;
    }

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
    // The system starts writing each part to disk as it comes: a large file written at once
    // and renamed over an older one would have all its blocks allocated and written out
    // inside the rename, on the thread that renames it (ext4 does so to keep the new
    // file's data).
    void store(const char* data, size_t size)
    {
        if (size && std::fwrite(data, 1, size, file) != size)
            fail();
        if (std::fflush(file) != 0)
            fail();
        else
            sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    void fail()
    {
        if (!error)
            error = errno ? errno : EIO;
    }
    // The full buffer goes to the writer thread (after the one before it is written), and
    // the spare one fills next.
    void handOff()
    {
        wait();
        buffer.swap(spare);
        size_t size = used;
        used = 0;
        try {
            writer = std::thread([this, size] { store(spare.get(), size); });
        } catch (const std::system_error&) {
            store(spare.get(), size); // no thread to be had: write here
        }
    }
    void wait()
    {
        if (writer.joinable())
            writer.join();
    }

    std::FILE* file;
    std::unique_ptr<char[]> buffer, spare;
    size_t used = 0;
    int error = 0;
    std::thread writer;
};

#endif
