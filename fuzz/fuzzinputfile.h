#ifndef RAVO_FUZZ_FUZZINPUTFILE_H
#define RAVO_FUZZ_FUZZINPUTFILE_H

// A scratch file for fuzzing readers that take a path: created once per process, rewritten
// for every input, removed at exit.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

class FuzzInputFile
{
public:
    FuzzInputFile()
    {
        char name[] = "/tmp/ravo-fuzz-XXXXXX";
        int descriptor = mkstemp(name);
        if (descriptor < 0)
            abort();
        close(descriptor);
        path = name;
    }
    ~FuzzInputFile() { unlink(path.c_str()); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // Replaces the file's contents with the bytes and answers its path.
    const char* write(const uint8_t* data, size_t size)
    {
        FILE* file = fopen(path.c_str(), "wb");
        if (!file || fwrite(data, 1, size, file) != size || fclose(file) != 0)
            abort();
        return path.c_str();
    }

    const char* getPath() const { return path.c_str(); }

private:
    std::string path;
};

#endif
