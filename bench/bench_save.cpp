// What flushing costs a save: a visualisation of 300 units saved with their sources, each
// staged file flushed before the list that commits the set and the folder after the moves,
// against the same save with every flush turned into a call that returns at once (the
// anchor: what a save cost before it flushed). Both run by turns in the same rounds, each
// after everything written before it is on the disk; medians.
//
//   bench_save [units [headers [declarations [rounds]]]]   (default 300 20 100 7)
#include "benchdirectory.h"
#include "benchtiming.h"
#include "unit_generator.h"

#include "formats/structurereader.h"
#include "formats/visualizationsave.h"
#include "syntaxdata.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

bool flushesSkipped = false;
long flushes = 0; // calls, made or skipped

int flushUnlessSkipped(long call, int descriptor)
{
    ++flushes;
    return flushesSkipped ? 0 : static_cast<int>(syscall(call, descriptor));
}

} // namespace

// In place of the C library's: the program's own code calls these.
extern "C" int fsync(int descriptor)
{
    return flushUnlessSkipped(SYS_fsync, descriptor);
}

extern "C" int fdatasync(int descriptor)
{
    return flushUnlessSkipped(SYS_fdatasync, descriptor);
}

// The start of a flush, which the save makes as it writes each file.
extern "C" int sync_file_range(int descriptor, off64_t offset, off64_t bytes, unsigned int flags)
{
    return flushesSkipped
               ? 0
               : static_cast<int>(syscall(SYS_sync_file_range, descriptor, offset, bytes, flags));
}

namespace {

// Bytes of the files in the directory.
double megabytesIn(const std::string& directory)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return static_cast<double>(bytes) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const int units = argc > 1 ? std::atoi(argv[1]) : 300;
    const int headers = argc > 2 ? std::atoi(argv[2]) : 20;
    const int declarations = argc > 3 ? std::atoi(argv[3]) : 100;
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 7;
    BenchDirectory directory("bench_save");
    const std::string unit = writeGeneratedUnit(directory.path, headers, declarations);
    if (unit.empty()) {
        std::fprintf(stderr, "cannot write the unit\n");
        return 1;
    }
    // The units are one unit read again and again: each has its own trees and its own bundle.
    std::vector<std::unique_ptr<qelSyntaxData>> records;
    std::vector<qelSyntaxData*> parsedFiles;
    for (int i = 0; i < units; ++i) {
        records.emplace_back(qelStructureReader().read(nullptr, unit.c_str(), nullptr));
        if (!records.back()) {
            std::fprintf(stderr, "cannot read %s\n", unit.c_str());
            return 1;
        }
        parsedFiles.push_back(records.back().get());
    }
    std::filesystem::create_directory(directory.file("saved"));
    const std::string list = directory.file("saved/demo.vis");
    bool saved = true;
    // Each save starts with nothing of the one before waiting to be written: what the anchor
    // leaves to the system to write after it ends must not slow the next one.
    std::vector<double> times[2];
    for (int round = 0; round < rounds; ++round) {
        for (bool skipped : {false, true}) {
            sync();
            flushesSkipped = skipped;
            flushes = 0;
            times[skipped].push_back(secondsOf(
                [&] { saved = qelSaveVisualization(list, parsedFiles, true).empty() && saved; }));
        }
    }
    const double medians[] = {medianOf(times[0]), medianOf(times[1])};
    if (!saved) {
        std::fprintf(stderr, "a save failed\n");
        return 1;
    }
    std::printf("save of %d units with sources, %.1f MB, %ld flushes, medians of %d rounds\n",
                units, megabytesIn(directory.file("saved")), flushes, rounds);
    std::printf("anchor  without flushes  %.3f s\n", medians[1]);
    std::printf("save    flushed          %.3f s  = %.2f x anchor (%+.3f s)\n", medians[0],
                medians[0] / medians[1], medians[0] - medians[1]);
    return 0;
}
