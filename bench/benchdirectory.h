#ifndef RAVO_BENCH_BENCHDIRECTORY_H
#define RAVO_BENCH_BENCHDIRECTORY_H

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// A fresh directory under /tmp for a benchmark's files, removed with all it holds at the end.
// A benchmark cannot run without it: when it cannot be made, the program ends.
class BenchDirectory
{
public:
    explicit BenchDirectory(const std::string& name)
    {
        std::string pattern = "/tmp/" + name + "_XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path = pattern;
    }
    ~BenchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

#endif
