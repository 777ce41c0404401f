// Reading and writing a large structure file, against `xmllint --stream --huge --noout` on the
// same file as the anchor. Budgets: reading at most 2.5 times the anchor's time with a peak
// resident size under 300 MB; writing at most as long as reading.
//
//   bench_structure [elements [files [directory]]]   (default 1000000 elements, 2000 files)
//
// The read and the write run in a fresh child process (this program again, in its measuring
// mode), so that the child's peak resident size is the reader's alone.
#include "structure_generator.h"

#include "formats/structurereader.h"
#include "syntaxdata.h"
#include "trees/xmlrep.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Measuring mode: reads the file, writes it back, prints both times in seconds.
int readAndWrite(const char* input, const char* output)
{
    auto start = Clock::now();
    qelSyntaxData* record = qelStructureReader().read(nullptr, input, nullptr);
    double read = secondsSince(start);
    if (!record)
        return 1;
    start = Clock::now();
    bool written = xml_write(record->getIncludeRoot(), record->getSyntaxRoot(), output, false,
                             nullptr, 0, false);
    double write = secondsSince(start);
    delete record;
    std::printf("%f %f\n", read, write);
    return written ? 0 : 1;
}

struct Run
{
    double seconds = 0;
    long peakKilobytes = 0;
    std::string output;
    bool ok = false;
};

// Runs a program, collecting its standard output, wall time and peak resident size.
Run runChild(const std::vector<std::string>& words)
{
    Run run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned == 0) {
        char buffer[256];
        ssize_t got;
        while ((got = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0)
            run.output.append(buffer, static_cast<size_t>(got));
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        run.seconds = secondsSince(start);
        run.peakKilobytes = usage.ru_maxrss;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(pipeEnds[0]);
    return run;
}

bool sameBytes(const std::string& a, const std::string& b)
{
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

long fileSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return static_cast<long>(in.tellg());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--read-write") == 0)
        return readAndWrite(argv[2], argv[3]);

    long elements = argc > 1 ? std::atol(argv[1]) : 1000000;
    int files = argc > 2 ? std::atoi(argv[2]) : 2000;
    std::string directory = argc > 3 ? argv[3] : "/tmp";
    std::string input = directory + "/bench_structure.xml";
    std::string output = directory + "/bench_structure.out.xml";

    long written = generateStructureFile(input, elements, files);
    if (written < 0) {
        std::fprintf(stderr, "cannot write %s\n", input.c_str());
        return 1;
    }
    std::printf("structure file: %ld syntax elements, %d source files, %.1f MB\n", written, files,
                fileSize(input) / 1e6);

    // Best of three for each, taken in turns so that both see the same machine load.
    const int rounds = 3;
    double anchor = 1e9, read = 1e9, write = 1e9;
    long peak = 0;
    for (int round = 0; round < rounds; ++round) {
        Run lint = runChild({"xmllint", "--stream", "--huge", "--noout", input});
        Run ours = runChild({"/proc/self/exe", "--read-write", input, output});
        double readSeconds = 0, writeSeconds = 0;
        if (!lint.ok || !ours.ok ||
            std::sscanf(ours.output.c_str(), "%lf %lf", &readSeconds, &writeSeconds) != 2) {
            std::fprintf(stderr, "a run failed (xmllint %d, reader %d)\n", lint.ok, ours.ok);
            return 1;
        }
        anchor = std::min(anchor, lint.seconds);
        read = std::min(read, readSeconds);
        write = std::min(write, writeSeconds);
        peak = std::max(peak, ours.peakKilobytes);
    }
    bool same = sameBytes(input, output);
    std::remove(output.c_str());
    std::remove(input.c_str());

    double readRatio = read / anchor;
    double writeRatio = write / read;
    double peakMegabytes = peak / 1024.0;
    bool within = readRatio <= 2.5 && writeRatio <= 1.0 && peakMegabytes < 300 && same;
    std::printf("anchor  xmllint --stream --huge --noout: %.3f s\n", anchor);
    std::printf("read    %.3f s  = %.2f x anchor    (budget 2.50 x)\n", read, readRatio);
    std::printf("write   %.3f s  = %.2f x read      (budget 1.00 x)\n", write, writeRatio);
    std::printf("peak    %.1f MB resident while reading and writing (budget 300 MB)\n",
                peakMegabytes);
    std::printf("written file %s the file read\n", same ? "equals" : "DIFFERS FROM");
    std::printf("%s\n", within ? "within budget" : "OVER BUDGET");
    return within ? 0 : 2;
}
